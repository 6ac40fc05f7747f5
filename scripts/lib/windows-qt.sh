# shellcheck shell=bash
# Sourced by the Windows scripts. windows_qt_prefix SOURCE BUILD_DIR prints the folder of Qt for
# Windows (the one holding lib/cmake/Qt6): SOURCE itself when it is such a folder, or, when it
# is a .tar.xz of one, where it was unpacked under BUILD_DIR/qt (once per archive).
windows_qt_prefix() {
  local source=$1 build=$2 archive stamp found
  if [ -d "$source" ]; then
    found=$(cd "$source" && pwd)
  elif [ -f "$source" ]; then
    archive=$(cd "$(dirname "$source")" && pwd)/$(basename "$source")
    stamp="$build/qt/.unpacked-from"
    if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$archive $(stat -c %s:%Y "$archive")" ]; then
      rm -rf "$build/qt"
      mkdir -p "$build/qt"
      tar -C "$build/qt" -xJf "$archive" >&2
      echo "$archive $(stat -c %s:%Y "$archive")" >"$stamp"
    fi
    found=$(find "$build/qt" -maxdepth 4 -path '*/lib/cmake/Qt6' -type d | head -n1)
    found=${found%/lib/cmake/Qt6}
  else
    echo "RPN_QT_WINDOWS=$source is neither a folder nor a file" >&2
    return 1
  fi
  { [ -n "$found" ] && [ -d "$found/lib/cmake/Qt6" ]; } || { echo "no lib/cmake/Qt6 in $source" >&2; return 1; }
  echo "$found"
}

# windows_configure BUILD_DIR: configures the build-windows preset in BUILD_DIR with Qt for Windows
# from RPN_QT_WINDOWS; sets windows_build (BUILD_DIR made absolute) and windows_qt (Qt's folder).
windows_configure() {
  [ -n "${RPN_QT_WINDOWS:-}" ] || { windows_qt_missing; return 2; }
  mkdir -p "$1"
  windows_build=$(cd "$1" && pwd)
  windows_qt=$(windows_qt_prefix "$RPN_QT_WINDOWS" "$windows_build")
  echo "Qt for Windows: $windows_qt"
  RPN_QT_PREFIX=$windows_qt cmake --preset build-windows -B "$windows_build" -DRPN_QT_PREFIX="$windows_qt" >/dev/null
}

windows_qt_missing() {
  cat >&2 <<'EOF2'
RPN_QT_WINDOWS is not set: it names Qt 6 for Windows x64 built with mingw-w64 (a folder holding
lib/cmake/Qt6, or a .tar.xz of one). scripts/build-qt-windows.sh builds that archive from Debian's
qt6-base sources in about an hour; a prebuilt one is qt6.4.2-mingw-w64.tar.xz in the shared windows
folder beside this repository's clone (../shared/windows/). Then run, for example:
  RPN_QT_WINDOWS=../shared/windows/qt6.4.2-mingw-w64.tar.xz bash scripts/test-windows.sh
EOF2
}
