#!/usr/bin/env bash
# Release files can be rebuilt bit for bit: the sources are copied to another folder (a longer path,
# with a space in it) and packed again, later, by scripts/package.sh, and every file must equal the
# first build's: the .deb, or the Windows zip (and with it the .exe inside), the MSI and the setup
# program, each with the same line in SHA256SUMS. diffoscope shows what differs. The program is
# compiled afresh, without ccache; Qt for Windows, an input like the compilers, is reused as given.
# Usage: reproducible_test.sh deb|windows DIST_DIR   (DIST_DIR: the first build's packages; for
# windows, RPN_QT_WINDOWS names Qt for Windows as for scripts/package.sh, and RPN_WINDOWS_FIRST_BUILD
# may name the first build's folder, whose settings are then set beside the second's on a failure)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=scripts/lib/tests.sh
source "$root/scripts/lib/tests.sh"
usage="usage: $0 deb|windows DIST_DIR"
kind=${1:?$usage}
first=$(realpath "${2:?$usage}")
command -v diffoscope >/dev/null || skip "diffoscope is not installed (scripts/setup.sh --windows installs it)"
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH CCACHE_DISABLE=1
[ -z "${RPN_QT_WINDOWS:-}" ] || RPN_QT_WINDOWS=$(realpath "$RPN_QT_WINDOWS")
# The tracked files as they are now, without the first build's folders.
copy="$work/second build/rpn-calculator"
mkdir -p "$copy"
(cd "$root" && git ls-files -z | xargs -0 tar -cf - --) | tar -C "$copy" -xf -
echo "building again in $copy"
RPN_DIST_DIR="$work/dist" bash "$copy/scripts/package.sh" "$kind" >"$work/package.log" 2>&1 ||
  { tail -n 30 "$work/package.log" >&2; fail "the second build failed"; }

differ=0
files=$(cd "$work/dist" && ls)
for file in $files; do
  [ "$file" = SHA256SUMS ] && continue
  [ -f "$first/$file" ] || fail "the first build has no $file"
  if cmp -s "$first/$file" "$work/dist/$file"; then
    echo "identical: $file ($(stat -c %s "$work/dist/$file") bytes)"
  else
    echo "DIFFERENT: $file" >&2
    timeout 600 diffoscope --text - "$first/$file" "$work/dist/$file" | head -n 200 >&2 || true
    differ=1
  fi
done
while read -r line; do
  grep -qxF "$line" "$first/SHA256SUMS" || { echo "SHA256SUMS of the first build lacks: $line" >&2; differ=1; }
done <"$work/dist/SHA256SUMS"

# Last, where a run's output is cut to its end: which files in the Windows zip differ, how their
# sections' sizes differ, and what the two builds were configured and compiled with.
explain_windows_difference() {
  local zip member first_build=${RPN_WINDOWS_FIRST_BUILD:-}
  zip=$(cd "$work/dist" && ls ./*-win64.zip) || return 0
  mkdir -p "$work/zip1" "$work/zip2"
  unzip -q "$first/$zip" -d "$work/zip1" && unzip -q "$work/dist/$zip" -d "$work/zip2" || return 0
  for member in $(cd "$work/zip1" && find . -type f | sort); do
    cmp -s "$work/zip1/$member" "$work/zip2/$member" && continue
    echo "in the zip, $member differs; its sections, first build then second:" >&2
    diff <(x86_64-w64-mingw32-objdump -h "$work/zip1/$member" 2>&1 | tail -n +3) \
      <(x86_64-w64-mingw32-objdump -h "$work/zip2/$member" 2>&1 | tail -n +3) | head -n 20 >&2 || true
  done
  settings() { grep -E '^(CMAKE_[A-Z_]*FLAGS[A-Z_]*|CMAKE_BUILD_TYPE|CMAKE_[A-Z]*_COMPILER|RPN_[A-Z_]*):' "$1/CMakeCache.txt" | grep -v PATH; }
  if [ -n "$first_build" ] && [ -f "$first_build/CMakeCache.txt" ]; then
    echo "settings that differ, first build then second:" >&2
    diff <(settings "$first_build") <(settings "$copy/build-windows") >&2 || true
  fi
  echo "compiler variables here: CFLAGS=${CFLAGS:-} CXXFLAGS=${CXXFLAGS:-} LDFLAGS=${LDFLAGS:-} CCACHE_DIR=${CCACHE_DIR:-}" >&2
}
if [ "$differ" -ne 0 ]; then
  [ "$kind" != windows ] || explain_windows_difference
  fail "the second build differs from the first"
fi
echo "two builds, in $root and in $copy, gave identical files: $(echo "$files" | tr '\n' ' ')"
