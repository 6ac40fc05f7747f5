#!/usr/bin/env bash
# Writes the installable packages into dist/:
#   deb      dist/rpn-calculator_<version>_amd64.deb     (CPack, from a Release build)
#   windows  dist/rpn-calculator-<version>-win64.zip     (needs RPN_QT_WINDOWS, see below)
#            dist/rpn-calculator-<version>-win64.msi     (the same files, installed per user; silent
#                                                         and managed installs)
#            dist/rpn-calculator-<version>-win64-setup.exe (the same files, with pages to click through)
#   and      dist/SHA256SUMS                               (the checksums of this version's packages)
# Usage: package.sh [deb|windows|msi|setup|installers|all]   (all by default; all skips Windows without RPN_QT_WINDOWS)
# Every build of one commit gives the same bytes: times come from the last commit (SOURCE_DATE_EPOCH,
# when not set already), archives list their files sorted, and nothing records the build's folder.
# RPN_DIST_DIR writes the packages elsewhere. Signing (scripts/lib/sign.sh): with
# RPN_SIGN_PKCS12 (a PKCS#12 file) and RPN_SIGN_PASSWORD set, the program is signed before it is
# packed, and so are the installers; unsigned otherwise.
set -euo pipefail
[ -z "${RPN_QT_WINDOWS:-}" ] || RPN_QT_WINDOWS=$(realpath -m "$RPN_QT_WINDOWS")
[ -z "${RPN_DIST_DIR:-}" ] || RPN_DIST_DIR=$(realpath -m "$RPN_DIST_DIR")
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/lib/version.sh
version=$(project_version)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    { echo "no git history here: set SOURCE_DATE_EPOCH to the time of the sources" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH TZ=UTC
umask 022
dist=${RPN_DIST_DIR:-$root/dist}
mkdir -p "$dist"
jobs=$(nproc)
source scripts/lib/sign.sh

# stamp_tree DIR: every file and folder under DIR readable by all and dated SOURCE_DATE_EPOCH.
stamp_tree() {
  chmod -R u+rwX,go=rX "$1"
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# write_checksums: SHA256SUMS in the packages' folder, for this version's packages found there.
write_checksums() {
  (
    cd "$dist"
    local file files=()
    for file in rpn-calculator_"${version}"_*.deb rpn-calculator-"${version}"-win64.zip \
      rpn-calculator-"${version}"-win64.msi rpn-calculator-"${version}"-win64-setup.exe; do
      [ ! -f "$file" ] || files+=("$file")
    done
    sha256sum "${files[@]}" >SHA256SUMS
  )
  echo "wrote $dist/SHA256SUMS"
}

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
  cp "${debs[0]}" "$dist/"
  echo "wrote $dist/$(basename "${debs[0]}") ($(stat -c %s "${debs[0]}") bytes)"
}

# ---- Windows zip ------------------------------------------------------------------------------
# The stripped .exe (icon and version resource inside), the Qt DLLs it and the windows platform
# plugin load, platforms/qwindows.dll and the mingw runtime DLLs: nothing else. Qt for Windows
# comes from RPN_QT_WINDOWS (a folder holding lib/cmake/Qt6, or a .tar.xz of one).
windows_zip() {
  source scripts/lib/windows-qt.sh
  windows_configure "${RPN_WINDOWS_BUILD_DIR:-build-windows}"
  local build=$windows_build qt=$windows_qt stage zip runtime
  cmake --build "$build" -j "$jobs" --target rpn-calculator rpn_installer_helper

  stage=${RPN_WINDOWS_STAGE:-$build/zip-stage}
  rm -rf "$stage"
  mkdir -p "$stage/platforms"
  x86_64-w64-mingw32-strip -o "$stage/rpn-calculator.exe" "$build/src/rpn-calculator.exe"
  signing_wanted && sign_file "$stage/rpn-calculator.exe"
  # The installers' helper (packaging/windows/installer-helper) is staged with the files it goes
  # with, signed like them, but stays out of the zip and of the installed files.
  mkdir "$stage/installer-helper"
  x86_64-w64-mingw32-strip -o "$stage/installer-helper/rpn_installer_helper.dll" \
    "$build/packaging/windows/installer-helper/rpn_installer_helper.dll"
  signing_wanted && sign_file "$stage/installer-helper/rpn_installer_helper.dll"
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

  stamp_tree "$stage"

  # Sorted, without the extra fields that carry owners and exact times.
  zip="$dist/rpn-calculator-${version}-win64.zip"
  rm -f "$zip"
  (cd "$stage" && find . -type f ! -path './installer-helper/*' | sed 's|^\./||' | LC_ALL=C sort | zip -q -9 -X -D "$zip" -@)
  echo "wrote $zip ($(stat -c %s "$zip") bytes):"
  unzip -l "$zip" | sed -n '4,$p' | head -n -2
}

# ---- Windows installers -----------------------------------------------------------------------
# Both pack what the zip holds, bar its README.txt, from the files windows_zip staged.
# RPN_MSI_VERSION and RPN_MSI_OUTPUT give another version and file: the upgrade tests build a newer
# installer of the same files that way (RPN_SETUP_OUTPUT for the setup program).

# installer_stage WORK: a copy of the staged files without the README, in WORK/stage, and the
# installers' helper in WORK/installer-helper. They come from the zip's stage, BUILD/zip-stage or
# RPN_WINDOWS_STAGE (the tests pack another build's files so).
installer_stage() {
  local staged=${RPN_WINDOWS_STAGE:-${RPN_WINDOWS_BUILD_DIR:-build-windows}/zip-stage}
  [ -f "$staged/rpn-calculator.exe" ] || { echo "no staged program in $staged" >&2; return 1; }
  [ -f "$staged/installer-helper/rpn_installer_helper.dll" ] || { echo "no installer helper in $staged" >&2; return 1; }
  rm -rf "$1"
  mkdir -p "$1"
  cp -a "$staged" "$1/stage"
  rm "$1/stage/README.txt"
  mv "$1/stage/installer-helper" "$1/installer-helper"
  stamp_tree "$1"
}

# uuid_of TEXT: a UUID made from the hash of TEXT, so that the same text always gives the same one.
uuid_of() {
  local h
  h=$(printf '%s' "$1" | sha256sum)
  echo "${h:0:8}-${h:8:4}-5${h:13:3}-8${h:17:3}-${h:20:12}" | tr a-f A-F
}

# wixl packs a per-user MSI (packaging/windows/rpn-calculator.wxs), for silent and managed installs.
windows_msi() {
  local build=${RPN_WINDOWS_BUILD_DIR:-build-windows} msi_version=${RPN_MSI_VERSION:-$version} work msi publisher
  local digest major minor patch
  publisher=$(sed -n 's/^set(RPN_PUBLISHER "\(.*\)")$/\1/p' CMakeLists.txt)
  msi=$(realpath -m "${RPN_MSI_OUTPUT:-$dist/rpn-calculator-${msi_version}-win64.msi}")
  rm -f "$msi"
  work="$(cd "$build" && pwd)/msi"
  installer_stage "$work"
  # Every staged file but the program (which the installer source names itself) as a component.
  (cd "$work" && find stage -type f ! -path stage/rpn-calculator.exe | LC_ALL=C sort |
    wixl-heat --prefix stage/ --directory-ref INSTALLDIR --component-group StagedFiles --var var.Stage --win64) |
    # wixl-heat names folders at random: numbered in order instead.
    awk '{ while (match($0, /Directory Id="dir[0-9A-F]+"/)) $0 = substr($0, 1, RSTART - 1) "Directory Id=\"StagedDir" ++n "\"" substr($0, RSTART + RLENGTH) } 1' \
      >"$work/files.wxs"
  # wixl finds the icon and the helper only by a relative path.
  cp data/rpn-calculator.ico "$work/"
  cp "$work/installer-helper/rpn_installer_helper.dll" "$work/"
  # The product and package codes come from what is packed: a rebuild of the same files gives the
  # same installer, any other build of a version a new product, which replaces the installed build
  # of that version (the same-version upgrade in the installer source) instead of joining it.
  digest=$(
    echo "$msi_version $(wixl --version)"
    sha256sum packaging/windows/rpn-calculator.wxs data/rpn-calculator.ico "$work/installer-helper/rpn_installer_helper.dll" | cut -d' ' -f1
    cd "$work" && find stage -type f | LC_ALL=C sort | xargs -d '\n' sha256sum
  )
  IFS=. read -r major minor patch <<<"$msi_version"
  # wixl dates the package with the clock: stopped at the sources' time.
  (cd "$work" && faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" \
    wixl --arch x64 -D Version="$msi_version" -D NextVersion="$major.$minor.$((patch + 1))" \
    -D ProductCode="$(uuid_of "product $digest")" -D Publisher="$publisher" -D Stage=stage \
    -D Icon=rpn-calculator.ico -D Helper=rpn_installer_helper.dll -D Win64=yes -o "$msi" "$root/packaging/windows/rpn-calculator.wxs" files.wxs)
  [ -s "$msi" ] || { echo "wixl wrote no $msi" >&2; return 1; }
  # ... and gives it a random package code: one from the same hash instead.
  msibuild "$msi" -s "RPN Calculator $msi_version" "$publisher" "x64;1033" "{$(uuid_of "package $digest")}"
  signing_wanted && sign_file "$msi"
  echo "wrote $msi ($(stat -c %s "$msi") bytes)"
}

# The MSI's UpgradeCode, which the setup program looks for to find the product installed by the MSI.
msi_upgrade_code() { sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' packaging/windows/rpn-calculator.wxs; }

# makensis packs the setup program (packaging/windows/rpn-calculator.nsi) with its uninstaller.
windows_setup() {
  local build=${RPN_WINDOWS_BUILD_DIR:-build-windows} setup_version=${RPN_MSI_VERSION:-$version} work setup publisher
  local file dir sign_define=()
  publisher=$(sed -n 's/^set(RPN_PUBLISHER "\(.*\)")$/\1/p' CMakeLists.txt)
  setup=$(realpath -m "${RPN_SETUP_OUTPUT:-$dist/rpn-calculator-${setup_version}-win64-setup.exe}")
  work="$(cd "$build" && pwd)/setup"
  installer_stage "$work"
  # The files to install and to remove, one by one in a fixed order: an uninstaller removes only
  # what its installer put there.
  {
    echo '!macro INSTALL_FILES'
    (cd "$work/stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | while read -r file; do
      dir=$(dirname "$file")
      if [ "$dir" = . ]; then echo "  SetOutPath \"\$INSTDIR\""; else echo "  SetOutPath \"\$INSTDIR\\${dir//\//\\}\""; fi
      echo "  File \"$work/stage/$file\""
    done
    echo '!macroend'
    echo '!macro UNINSTALL_FILES'
    (cd "$work/stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | while read -r file; do
      echo "  Delete \"\$INSTDIR\\${file//\//\\}\""
    done
    (cd "$work/stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r) | while read -r dir; do
      echo "  RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
    echo '!macroend'
  } >"$work/files.nsh"
  # The uninstaller is signed as makensis writes it, the setup program once written.
  signing_wanted && sign_define=("-DSIGN=bash \"$root/scripts/lib/sign.sh\"")
  makensis -V2 -NOCD -INPUTCHARSET UTF8 "-DVERSION=$setup_version" "-DPUBLISHER=$publisher" \
    "-DICON=$root/data/rpn-calculator.ico" "-DLICENSE_FILE=$work/stage/LICENSE.txt" "-DFILES=$work/files.nsh" \
    "-DHELPER_DIR=$work/installer-helper" "-DMSI_UPGRADE_CODE=$(msi_upgrade_code)" \
    "-DOUTFILE=$setup" "${sign_define[@]}" packaging/windows/rpn-calculator.nsi
  signing_wanted && sign_file "$setup"
  echo "wrote $setup ($(stat -c %s "$setup") bytes)"
}

case ${1:-all} in
  deb) deb ;;
  windows)
    windows_zip
    windows_msi
    windows_setup
    ;;
  # Again from the files the last windows run staged.
  msi) windows_msi ;;
  setup) windows_setup ;;
  installers)
    windows_msi
    windows_setup
    ;;
  all)
    deb
    if [ -n "${RPN_QT_WINDOWS:-}" ]; then
      windows_zip
      windows_msi
      windows_setup
    else echo "RPN_QT_WINDOWS not set: no Windows zip or installer"
    fi
    ;;
  *) echo "usage: $0 [deb|windows|msi|setup|installers|all]" >&2; exit 2 ;;
esac
case ${1:-all} in deb | windows | all) write_checksums ;; esac
