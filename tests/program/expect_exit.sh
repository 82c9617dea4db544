#!/usr/bin/env bash
# Runs a program and checks its exact exit code and, unless REGEX is "-", that its output
# (standard output and error together) matches the extended regular expression.
#   expect_exit.sh CODE REGEX program [arguments...]
# Sanitizers end with their own exit code (99 here, not their default 1, which is also ours
# for bad data), and any report fails the test even when the code and the output match.
set -uo pipefail
expected=$1 pattern=$2
shift 2
export ASAN_OPTIONS="exitcode=99:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="exitcode=99:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="exitcode=99:suppressions=$(dirname "$0")/lsan.supp:${LSAN_OPTIONS:-}"
output=$("$@" 2>&1)
code=$?
printf '%s\n' "$output"
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" <<<"$output"; then
  echo "expect_exit: sanitizer report" >&2
  exit 1
fi
if [ "$code" -ne "$expected" ]; then
  echo "expect_exit: exit code $code, expected $expected" >&2
  exit 1
fi
if [ "$pattern" != "-" ] && ! grep -qE -- "$pattern" <<<"$output"; then
  echo "expect_exit: no line matches: $pattern" >&2
  exit 1
fi
