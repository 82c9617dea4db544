#!/bin/sh
# Runs a program and checks that it exits with 0 and that its output holds every expected line
# (extended regular expressions), in the given order.
#   expect_output.sh PATTERN... -- COMMAND [ARG...]
patterns=""
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    patterns="$patterns$1
"
    shift
done
[ "$1" = "--" ] || { echo "expect_output.sh: missing -- before the command" >&2; exit 2; }
shift
out=$("$@" 2>&1)
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne 0 ]; then
    echo "expect_output.sh: the program exited with $rc" >&2
    exit 1
fi
rest="$out"
printf '%s' "$patterns" | while IFS= read -r p; do
    [ -n "$p" ] || continue
    line=$(printf '%s\n' "$rest" | grep -n -E -m1 -- "$p" | cut -d: -f1)
    if [ -z "$line" ]; then
        echo "expect_output.sh: no line matching '$p' (in order)" >&2
        exit 1
    fi
    rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
done
