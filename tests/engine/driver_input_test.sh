#!/usr/bin/env bash
# The engine driver refuses malformed input, read errors and write errors with one plain-text line
# on standard error and exit status 1, and applies every well-formed line, keys or not.
# Usage: driver_input_test.sh path/to/engine_driver
set -uo pipefail
driver=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

complain() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# rejects MESSAGE INPUT [MODE]: INPUT (a printf format) makes the driver exit 1 with MESSAGE.
rejects() {
    local message=$1 input=$2 mode=${3:-keys}
    # shellcheck disable=SC2059 # the input is written as a printf format, escapes and all
    printf "$input" >"$work/in"
    "$driver" "$mode" <"$work/in" >"$work/out" 2>"$work/err"
    local status=$?
    [[ $status == 1 ]] || complain "$input: exit status $status, expected 1"
    grep -qF -- "$message" "$work/err" || complain "$input: expected '$message', got: $(cat "$work/err")"
    [[ $(wc -l <"$work/err") == 1 ]] || complain "$input: not one line on standard error"
    ! LC_ALL=C grep -q '[^[:print:]]' "$work/err" || complain "$input: unescaped bytes on standard error"
}

# accepts EXPECTED INPUT: the driver exits 0 and its output contains EXPECTED.
accepts() {
    local expected=$1 input=$2
    # shellcheck disable=SC2059 # as above
    printf "$input" >"$work/in"
    "$driver" keys <"$work/in" >"$work/out" 2>"$work/err"
    local status=$?
    [[ $status == 0 ]] || complain "$input: exit status $status, stderr: $(cat "$work/err")"
    grep -qF -- "$expected" "$work/out" || complain "$input: expected '$expected' in: $(cat "$work/out")"
}

# Line ends and control characters.
rejects 'line 1: line ends in CR (lines end in LF alone): "1 2 ENTER 3 +\r"' '1 2 ENTER 3 +\r\n'
rejects 'line ends in CR' '5\r'
rejects 'line 1: NUL byte at byte 2: "1\x002"' '1\x002\n'
rejects 'control character 0x09 at byte 2' '1\t2\n'
rejects 'control character 0x0d at byte 2' '1\r2\n'
rejects 'control character 0x7f at byte 1' '\x7f\n'
# Empty labels.
rejects 'empty label (a leading, trailing or doubled space) at byte 2' '1  2\n'
rejects 'empty label' ' 1\n'
rejects 'empty label' '1 \n'
rejects 'empty label' ' \n'
# Bytes that are not well-formed UTF-8, at the edges of each rule.
rejects 'not UTF-8 at byte 1: a continuation byte with no lead byte' '\x80\n'
rejects 'not UTF-8 at byte 3: an overlong encoding' '1 \xc0\xaf\n'
rejects 'an overlong encoding' '\xc1\xbf\n'
rejects 'an overlong encoding' '\xe0\x9f\xbf\n'
rejects 'an overlong encoding' '\xf0\x8f\xbf\xbf\n'
rejects 'a surrogate code point' '\xed\xa0\x80\n'
rejects 'a surrogate code point' '\xed\xbf\xbf\n'
rejects 'a code point above U+10FFFF' '\xf4\x90\x80\x80\n'
rejects 'a code point above U+10FFFF' '\xf5\x80\x80\x80\n'
rejects 'a code point above U+10FFFF' '\xf7\xbf\xbf\xbf\n'
rejects 'a byte that never occurs in UTF-8' '\xf8\n'
rejects 'a byte that never occurs in UTF-8' '\xff\n'
rejects 'a truncated sequence' '\xc2\n'
rejects 'a truncated sequence' '\xe2\x88 1\n'
# The message names the line, and the lines before it were answered.
rejects 'line 2: not UTF-8 at byte 3' '1 2\n3 \xff\n'
grep -qF 'entry=12' "$work/out" || complain "the line before a malformed one was not answered"
# At most the first 80 bytes are quoted.
zeros80=$(printf '0%.0s' {1..80})
rejects "\"$zeros80\"... (201 bytes)" "$(printf '0%.0s' {1..200})\xff\n"
# fmt mode.
rejects 'line 1: expected 16 hex digits: "3ff0000000000000\r"' '3ff0000000000000\r\n' fmt
rejects 'expected 16 hex digits' '3ff000000000000\n' fmt

# Well-formed lines are applied, labels that are no key included.
accepts 'lines=|||||||15' '1 2 ENTER 3 +\n'
accepts 'entry=-1.5' '1 \xc2\xb7 5 \xc2\xb1\n'
accepts 'entry=7' 'bogus enter 7\n'
accepts 'entry=-' '\n'
accepts 'entry=5' '5'
accepts 'entry=3' '\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf 3\n'

# Read and write errors.
"$driver" keys <"$work" >/dev/null 2>"$work/err"
{ [[ $? == 1 ]] && grep -qF 'cannot read the input: ' "$work/err"; } || complain "a directory as input: $(cat "$work/err")"
if [[ -w /dev/full ]]; then
    printf '1 2\n' | "$driver" keys >/dev/full 2>"$work/err"
    { [[ $? == 1 ]] && grep -qF 'cannot write the output: ' "$work/err"; } || complain "/dev/full: $(cat "$work/err")"
fi

((failures == 0)) || exit 1
echo "all cases passed"
