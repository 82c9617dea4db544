#!/bin/sh
# Runs a program, passes its output and exit code on, and fails when a line matching the
# pattern (an extended regular expression) does not come exactly once.
#   expect_once.sh PATTERN -- COMMAND [ARG...]
pattern=$1
shift
[ "$1" = "--" ] || { echo "expect_once.sh: missing -- before the command" >&2; exit 2; }
shift
out=$("$@" 2>&1)
rc=$?
printf '%s\n' "$out"
n=$(printf '%s\n' "$out" | grep -c -E -- "$pattern")
if [ "$n" -ne 1 ]; then
    echo "expect_once.sh: '$pattern' came $n times, not once" >&2
    exit 1
fi
exit "$rc"
