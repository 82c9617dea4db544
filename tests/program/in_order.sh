# Sourced by the program test scripts, which define fail MESSAGE first.
# in_order WHAT OUTPUT PATTERN...: every extended regular expression matches a line of OUTPUT,
# each after the line the one before it matched; otherwise fail names the first that does not.
in_order() {
    what=$1
    rest=$2
    shift 2
    for p in "$@"; do
        line=$(printf '%s\n' "$rest" | grep -n -E -m1 -- "$p" | cut -d: -f1)
        [ -n "$line" ] || fail "$what: no line matching '$p' (in order)"
        rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
    done
}
