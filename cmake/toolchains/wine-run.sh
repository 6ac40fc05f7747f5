#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: wine-run.sh QT_BIN_DIR PROGRAM [ARGS...].
# Wine finds Qt's and the mingw runtime's DLLs through WINEPATH; the prefix (WINEPREFIX, else
# Wine's default) is set up on first use. Wine hands no variable whose name starts with QT_ to
# the program, so each goes across renamed RPN_FORWARD_QT_...; the test main restores it.
set -euo pipefail
# shellcheck source=scripts/lib/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wine.sh"
qt_bin=$1
shift
use_windows_runtime "$qt_bin"
use_wine_prefix "${WINEPREFIX:-$HOME/.wine}"
while IFS='=' read -r -d '' name value; do
  case $name in QT_*) export "RPN_FORWARD_$name=$value" ;; esac
done < <(env -0)
# Wine starts its own background services with the first program; they would inherit our output
# and keep it open, so whoever reads it (ctest) would wait for them. The program writes to files
# instead, copied to our output once it has ended.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {
  wine "$@" >"$out/stdout" 2>"$out/stderr" </dev/null &
  program=$!
  trap 'kill "$program" 2>/dev/null' TERM INT
  status=0
  wait "$program" || status=$?
  # A signal interrupts the first wait; wait again for the program's own status.
  if kill -0 "$program" 2>/dev/null; then wait "$program" || status=$?; fi
}
run "$@"
# Now and then Wine fails to start a program at all, as its services come and go between runs:
# the program then failed without a word, and is started once more.
if [ "$status" -ne 0 ] && [ ! -s "$out/stdout" ] && [ ! -s "$out/stderr" ]; then run "$@"; fi
cat "$out/stdout"
cat "$out/stderr" >&2
exit "$status"
