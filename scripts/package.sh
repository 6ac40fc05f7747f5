#!/usr/bin/env bash
# Writes the installable packages into dist/:
#   deb      dist/rpn-calculator_<version>_amd64.deb     (CPack, from a Release build)
#   windows  dist/rpn-calculator-<version>-win64.zip     (needs RPN_QT_WINDOWS, see below)
# Usage: package.sh [deb|windows|all]   (all by default; all skips the zip without RPN_QT_WINDOWS)
set -euo pipefail
[ -z "${RPN_QT_WINDOWS:-}" ] || RPN_QT_WINDOWS=$(realpath -m "$RPN_QT_WINDOWS")
cd "$(dirname "$0")/.."
root=$(pwd)
version=$(sed -n 's/^project(rpn_calculator VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }
mkdir -p dist
jobs=$(nproc)

# ---- Debian package ---------------------------------------------------------------------------
# CPack (cmake/packaging.cmake) from a Release build of the program alone; its Depends line comes
# from dpkg-shlibdeps, run on the binary.
deb() {
  local build=${RPN_DEB_BUILD_DIR:-build-package}
  bash scripts/setup.sh
  cmake --preset build-package -B "$build" >/dev/null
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

  zip="$root/dist/rpn-calculator-${version}-win64.zip"
  rm -f "$zip"
  (cd "$stage" && zip -q -9 -r "$zip" .)
  echo "wrote dist/rpn-calculator-${version}-win64.zip ($(stat -c %s "$zip") bytes):"
  unzip -l "$zip" | sed -n '4,$p' | head -n -2
}

case ${1:-all} in
  deb) deb ;;
  windows) windows_zip ;;
  all)
    deb
    if [ -n "${RPN_QT_WINDOWS:-}" ]; then windows_zip; else echo "RPN_QT_WINDOWS not set: no Windows zip"; fi
    ;;
  *) echo "usage: $0 [deb|windows|all]" >&2; exit 2 ;;
esac
