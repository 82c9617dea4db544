#!/bin/sh
# The props stretch from its checkpoint (data/input/stage_01_props.jsonl): the run exits with 0;
# the lock sends the waiting girl running after the view; the doll's first entry starts as the
# stage starts and its second only after the camera has brought it into view; the water row wraps; and the
# girl ends inside the leading camera's last view (half its width: half-height x 16/9).
#   props_stretch.sh TAVLIN DATA PERSISTENT INPUT
tavlin=$1
data=$2
persistent=$3
input=$4
fail() {
    echo "props_stretch.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
rm -rf "$persistent"
out=$("$tavlin" --headless --frames 520 --scene 2 --checkpoint 6 --input "$input" --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the program exited with $rc"
in_order "doll" "$out" "Performing action: Doll entry 1 starts" "Restoring: 6$" "Skeleton PropsDoll animates: in view" \
    "Performing action: Doll entry 2 starts"
in_order "lock" "$out" "Performing action: children kept in view" "girl state: State_RunFromEdge" \
    "Performing action: children free of the view"
in_order "water" "$out" "Tile row Water: Water tile [1-4] wrapped to the left end"
# The doll's second entry waits for the view: the last word on the doll's skeleton before it is
# that it came into view.
last=$(printf '%s\n' "$out" | sed -n '/Performing action: Doll entry 2 starts/q;p' | grep "Skeleton PropsDoll" | tail -n 1)
case $last in
*"animates: in view") ;;
*) fail "the doll's second entry started while it was out of view ($last)" ;;
esac
girl=$(printf '%s\n' "$out" | grep "girl ends at" | tail -n 1 | sed -E 's/.*ends at \(([-0-9.]+),.*/\1/')
view=$(printf '%s\n' "$out" | grep "Leading camera ends at" | tail -n 1 |
    sed -E 's/.*ends at \(([-0-9.]+), [-0-9.]+\), half-height ([0-9.]+),.*/\1 \2/')
[ -n "$girl" ] && [ -n "$view" ] || fail "no end position of the girl or the camera"
echo "$girl $view" | awk '{ half = $3 * 16 / 9; exit !($1 >= $2 - half && $1 <= $2 + half) }' ||
    fail "the girl ends at $girl, outside the view $view"
exit 0
