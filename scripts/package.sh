#!/usr/bin/env bash
# Writes the installable packages into dist/:
#   deb      dist/rpn-calculator_<version>_amd64.deb     (CPack, from a Release build)
#   windows  dist/rpn-calculator-<version>-win64.zip     (needs RPN_QT_WINDOWS, see below)
#            dist/rpn-calculator-<version>-win64.msi     (the same files, installed per user)
# Usage: package.sh [deb|windows|msi|all]   (all by default; all skips Windows without RPN_QT_WINDOWS)
set -euo pipefail
[ -z "${RPN_QT_WINDOWS:-}" ] || RPN_QT_WINDOWS=$(realpath -m "$RPN_QT_WINDOWS")
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/lib/version.sh
version=$(project_version)
mkdir -p dist
jobs=$(nproc)

# ---- Debian package ---------------------------------------------------------------------------
# CPack (cmake/packaging.cmake) from a Release build of the program alone; its Depends line comes
# from dpkg-shlibdeps, run on the binary.
deb() {
  local build=${RPN_DEB_BUILD_DIR:-build-release}
  bash scripts/setup.sh
  cmake --preset build-release -B "$build" >/dev/null
  cmake --build "$build" --target rpn-calculator -j "$jobs"
  rm -rf "$build/packages"
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/packages"
  local debs=("$build"/packages/*.deb)
  [ ${#debs[@]} -eq 1 ] || { echo "expected one .deb in $build/packages, found: ${debs[*]}" >&2; return 1; }
  cp "${debs[0]}" dist/
  echo "wrote dist/$(basename "${debs[0]}")"
}

# ---- Windows zip ------------------------------------------------------------------------------
# The stripped .exe (icon and version resource inside), the Qt DLLs it and the windows platform
# plugin load, platforms/qwindows.dll and the mingw runtime DLLs: nothing else. Qt for Windows
# comes from RPN_QT_WINDOWS (a folder holding lib/cmake/Qt6, or a .tar.xz of one).
windows_zip() {
  source scripts/lib/windows-qt.sh
  windows_configure "${RPN_WINDOWS_BUILD_DIR:-build-windows}"
  local build=$windows_build qt=$windows_qt stage zip runtime
  cmake --build "$build" -j "$jobs" --target rpn-calculator

  stage="$build/zip-stage"
  rm -rf "$stage"
  mkdir -p "$stage/platforms"
  x86_64-w64-mingw32-strip -o "$stage/rpn-calculator.exe" "$build/src/rpn-calculator.exe"
  cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
  runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  # Every DLL these import, followed transitively, that is Qt's or the mingw runtime's; the rest
  # are Windows' own.
  local queue=("$stage/rpn-calculator.exe" "$stage/platforms/qwindows.dll") file dll source
  while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
      [ -e "$stage/$dll" ] && continue
      source=""
      for dir in "$qt/bin" "$runtime" /usr/x86_64-w64-mingw32/lib; do
        [ -f "$dir/$dll" ] && { source="$dir/$dll"; break; }
      done
      [ -n "$source" ] || continue
      x86_64-w64-mingw32-strip --strip-unneeded -o "$stage/$dll" "$source"
      queue+=("$stage/$dll")
    done
  done

  # What the user reads: how to start and remove it, the program's licence, and the licence of
  # every component it ships with the notice on Qt's source (packaging/windows/).
  sed "s/@VERSION@/$version/" packaging/windows/README.txt >"$stage/README.txt"
  cp LICENSE "$stage/LICENSE.txt"
  cp -r packaging/windows/licenses "$stage/licenses"

  zip="$root/dist/rpn-calculator-${version}-win64.zip"
  rm -f "$zip"
  (cd "$stage" && zip -q -9 -r "$zip" .)
  echo "wrote dist/rpn-calculator-${version}-win64.zip ($(stat -c %s "$zip") bytes):"
  unzip -l "$zip" | sed -n '4,$p' | head -n -2
}

# ---- Windows installer ------------------------------------------------------------------------
# wixl packs what the zip holds, bar its README.txt, into a per-user MSI
# (packaging/windows/rpn-calculator.wxs). Runs after windows_zip, from its staged files.
# RPN_MSI_VERSION and RPN_MSI_OUTPUT give another version and file: the upgrade test builds a newer
# installer of the same files that way.
windows_msi() {
  local build=${RPN_WINDOWS_BUILD_DIR:-build-windows} msi_version=${RPN_MSI_VERSION:-$version} work msi publisher
  publisher=$(sed -n 's/^set(RPN_PUBLISHER "\(.*\)")$/\1/p' CMakeLists.txt)
  msi=${RPN_MSI_OUTPUT:-$root/dist/rpn-calculator-${msi_version}-win64.msi}
  build=$(cd "$build" && pwd)
  [ -f "$build/zip-stage/rpn-calculator.exe" ] || { echo "no staged program in $build/zip-stage" >&2; return 1; }
  work="$build/msi"
  rm -rf "$work"
  mkdir -p "$work"
  cp -r "$build/zip-stage" "$work/stage"
  rm "$work/stage/README.txt"
  # Every staged file but the program (which the installer source names itself) as a component.
  (cd "$work" && find stage -type f ! -path stage/rpn-calculator.exe | sort |
    wixl-heat --prefix stage/ --directory-ref INSTALLDIR --component-group StagedFiles --var var.Stage --win64) \
    >"$work/files.wxs"
  # wixl finds the icon only by a relative path.
  cp data/rpn-calculator.ico "$work/"
  (cd "$work" && wixl --arch x64 -D Version="$msi_version" -D Publisher="$publisher" -D Stage=stage \
    -D Icon=rpn-calculator.ico -D Win64=yes -o "$msi" "$root/packaging/windows/rpn-calculator.wxs" files.wxs)
  echo "wrote $msi ($(stat -c %s "$msi") bytes)"
}

case ${1:-all} in
  deb) deb ;;
  windows)
    windows_zip
    windows_msi
    ;;
  msi) windows_msi ;; # again from the files the last windows run staged
  all)
    deb
    if [ -n "${RPN_QT_WINDOWS:-}" ]; then
      windows_zip
      windows_msi
    else echo "RPN_QT_WINDOWS not set: no Windows zip or installer"
    fi
    ;;
  *) echo "usage: $0 [deb|windows|msi|all]" >&2; exit 2 ;;
esac
