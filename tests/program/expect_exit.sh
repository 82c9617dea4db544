#!/usr/bin/env bash
# Runs a program and checks its exact exit code and, unless REGEX is "-", that its output
# (standard output and error together) matches the extended regular expression.
#   expect_exit.sh CODE REGEX program [arguments...]
# A sanitizer report changes the exit code, so it fails the test even when the output matches.
set -uo pipefail
expected=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
code=$?
printf '%s\n' "$output"
if [ "$code" -ne "$expected" ]; then
  echo "expect_exit: exit code $code, expected $expected" >&2
  exit 1
fi
if [ "$pattern" != "-" ] && ! grep -qE -- "$pattern" <<<"$output"; then
  echo "expect_exit: no line matches: $pattern" >&2
  exit 1
fi
