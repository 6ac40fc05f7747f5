#!/usr/bin/env bash
# Writes the installable packages into dist/.
#   scripts/package.sh          every package
#   scripts/package.sh deb      only the Debian package, dist/rpn-calculator_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# The Debian package (CPack, cmake/packaging.cmake) from a Release build of the program alone.
# Its Depends line comes from dpkg-shlibdeps, run on the binary.
package_deb() {
  local build=build-package
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRPN_WARNINGS_AS_ERRORS=ON -DRPN_BENCH=OFF
  cmake --build "$build" --target rpn-calculator -j "$(nproc)"
  rm -rf "$build/packages"
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/packages"
  local debs=("$build"/packages/*.deb)
  [ ${#debs[@]} -eq 1 ] || { echo "expected one .deb in $build/packages, found: ${debs[*]}" >&2; return 1; }
  mkdir -p dist
  cp "${debs[0]}" dist/
  echo "wrote dist/$(basename "${debs[0]}")"
}

bash scripts/setup.sh
for package in "${@:-deb}"; do
  case $package in
    deb) package_deb ;;
    *) echo "unknown package '$package' (known: deb)" >&2; exit 2 ;;
  esac
done
