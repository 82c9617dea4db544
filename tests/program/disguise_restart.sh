#!/bin/sh
# The disguise section of the second stage, stopped once the disguise has crossed checkpoint 7
# and started again there.
#   disguise_restart.sh TAVLIN DATA PERSISTENT
# Run 1 (from checkpoint 6, data/input/stage_02_disguise.jsonl cut short): the pair puts the
# disguise on and walks it over checkpoint 7; the run stops before the gate. Run 2
# (--checkpoint 7, no input): the checkpoint brings the disguise back walking, with both
# children inside it, parked, and carried along.
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "disguise_restart.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"

rm -rf "$persistent"
out=$("$tavlin" --headless --scene 3 --checkpoint 6 --frames 312 --input "$data/input/stage_02_disguise.jsonl" \
    --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the first run exited with $rc"
in_order first "$out" "Restoring: 6$" "boy state: State_InDisguise" "Set the checkpoint: 7$"
printf '%s\n' "$out" | grep -q "Error saving for" && fail "the disguise was saved in a state without a record"

out=$("$tavlin" --headless --scene 3 --checkpoint 7 --frames 60 --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the second run exited with $rc"
in_order second "$out" "Restoring: 7$" "girl state: State_InDisguise" "boy state: State_InDisguise"
for child in girl boy; do
    in_order second "$out" "$child ends at \((109|11[01])\.[0-9]{2}, -0\.[34][0-9]\) in State_InDisguise"
done
printf '%s\n' "$out" | grep -q "failed to restore" && fail "a record failed to restore"
exit 0
