#!/usr/bin/env bash
# The smallest address-space limit (ulimit -v) at which each program opens its window, next to a
# bare Qt Widgets window and the same window with a line of text (bench/startup): each is started
# under limits from 80 to 160 MiB in 5-MiB steps, in a private Xvfb without a window manager, and
# counts as started when its window is mapped within 5 s and it is still running then. Prints one
# line per program: the limits at which it started and at which it did not (with how it ended).
#
# Usage: bench/memory_limit.sh [PROGRAM]   (build-release/src/rpn-calculator by default, built
# when missing). Not under the sanitizers, which reserve terabytes of address space.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/x11.sh

calculator=${1:-build-release/src/rpn-calculator}
if [ $# -eq 0 ] && [ ! -x "$calculator" ]; then
  cmake --preset build-release >/dev/null && cmake --build --preset build-release --target rpn-calculator >/dev/null
fi
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
names=(rpn-calculator) commands=("$calculator")
for floor in bare-qt-window=bare_window qt-text-window=text_window; do
  # shellcheck disable=SC2046
  c++ -O2 -std=c++17 -fPIC -o "$work/${floor%%=*}" "bench/startup/${floor#*=}.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets)
  names+=("${floor%%=*}") commands+=("$work/${floor%%=*}")
done

start_xvfb "$work" || exit 1
export XDG_RUNTIME_DIR=$work

window_of() { xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1; }

# Starts $2 under a limit of $1 MiB; prints "ok", or how it failed.
try_limit() {
  local pid status=0
  bash -c 'ulimit -v $(($0 * 1024)) && exec "$1"' "$1" "$2" >"$work/out" 2>&1 &
  pid=$!
  if wait_until 5 window_of "$pid"; then
    sleep 0.5
    if kill -0 "$pid" 2>/dev/null; then
      echo ok
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      return
    fi
  fi
  if kill -0 "$pid" 2>/dev/null; then
    echo "no-window"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    return
  fi
  wait "$pid" 2>/dev/null || status=$?
  echo "status-$status"
}

for i in "${!names[@]}"; do
  started=() failed=()
  for limit in $(seq 80 5 160); do
    result=$(try_limit "$limit" "${commands[$i]}")
    if [ "$result" = ok ]; then started+=("$limit"); else failed+=("$limit:$result"); fi
  done
  printf '%-16s started at %s MiB; not at %s\n' "${names[$i]}" "${started[*]:-none}" "${failed[*]:-none}"
done
