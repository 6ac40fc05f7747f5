# shellcheck shell=bash
# Sourced by the test scripts and by the scripts that run them directly, not through ctest.
# A test that cannot run here calls skip and ends with status 77, which ctest counts as skipped.
# Run directly, 77 is no pass either: run_test says which test was skipped and why, and
# end_tests ends the script with status 77 when any was, so that only a run in which every test
# ran and passed ends with 0.

# skip WHY: ends the test, saying why it cannot run.
skip() {
  echo "skipped: $*"
  exit 77
}

skipped_tests=()

# stage NAME: marks the start of a stage of a long script; each stage's wall time is printed when
# the next one starts, and all of them by end_tests, for docs/testing.md and for CI's log.
stage_times=()
stage_name=""
stage_start=$SECONDS
stage() {
  [ -z "$stage_name" ] || stage_times+=("$(printf '%5d s  %s' $((SECONDS - stage_start)) "$stage_name")")
  stage_name=$1
  stage_start=$SECONDS
  [ -z "$stage_name" ] || echo "== $stage_name"
}

# run_test NAME COMMAND [ARG...]: runs one test script. A failure ends the calling script with the
# test's status; a skip is remembered with its reason.
run_test() {
  local name=$1 output status=0
  shift
  output=$(mktemp)
  "$@" | tee "$output" || status=${PIPESTATUS[0]}
  if [ "$status" -eq 77 ]; then
    skipped_tests+=("$name ($(sed -n 's/^skipped: //p' "$output" | tail -n1))")
  elif [ "$status" -ne 0 ]; then
    rm -f "$output"
    echo "FAILED: $name (status $status)" >&2
    exit "$status"
  fi
  rm -f "$output"
}

# end_tests WHAT: says that WHAT passed, or which tests were skipped and why, and ends the script
# with status 0, or 77 when any test was skipped.
end_tests() {
  stage ""
  [ ${#stage_times[@]} -eq 0 ] || printf 'stage time: %s\n' "${stage_times[@]}"
  if [ ${#skipped_tests[@]} -eq 0 ]; then
    echo "$1: all tests passed"
    exit 0
  fi
  echo "$1: no test failed, but these were skipped:" >&2
  printf '  skipped: %s\n' "${skipped_tests[@]}" >&2
  exit 77
}
