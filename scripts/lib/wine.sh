# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine.

# use_wine_prefix PREFIX: exports WINEPREFIX=PREFIX with Wine's messages and its .NET and HTML
# installers turned off, and sets the prefix up on its first use, with Wine's own fonts, without
# which Wine 8 draws every font as a serif. Programs running side by side (ctest -j) set it up once.
use_wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
  [ -f "$WINEPREFIX/.fonts-copied" ] && return 0
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wine_boot || wine_boot
    fi
    if [ ! -f "$WINEPREFIX/.fonts-copied" ]; then
      [ -d /usr/share/wine/fonts ] || { echo "no /usr/share/wine/fonts: install fonts-wine" >&2; exit 1; }
      mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
      cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
      touch "$WINEPREFIX/.fonts-copied"
    fi
  ) 9>"$WINEPREFIX/.setting-up"
}

# wine_boot: creates or updates the prefix, waiting for every process it starts. Its messages are
# kept, and shown with its status when it fails.
wine_boot() {
  local status=0
  wine wineboot -i >"$WINEPREFIX/wineboot.log" 2>&1 || status=$?
  wineserver -w || true
  [ "$status" -eq 0 ] && return 0
  echo "wineboot -i ended with status $status in $WINEPREFIX:" >&2
  tail -n 20 "$WINEPREFIX/wineboot.log" >&2
  return "$status"
}

# use_windows_runtime QT_BIN_DIR: exports WINEPATH so that Wine finds Qt's DLLs and the mingw-w64
# runtime's (libstdc++, libgcc, winpthreads) for programs of the Windows build.
use_windows_runtime() {
  local runtime
  runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)
  WINEPATH="$(windows_path "$1");$(windows_path "$(dirname "$runtime")");$(windows_path /usr/x86_64-w64-mingw32/lib)"
  export WINEPATH
}

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
