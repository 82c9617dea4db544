#!/bin/sh
# The moves section of the second stage, stopped past its mid-glide checkpoint and started again
# there.
#   moves_restart.sh TAVLIN DATA PERSISTENT
# Run 1 (from checkpoint 12, data/input/stage_02_moves.jsonl cut short): the girl walks into the
# plank's zone, the plank's start action fires after its second, and she crosses checkpoint 13
# while the plank still glides; the run stops there. Run 2 (--checkpoint 13, no input): the glide
# comes back from the record and ends on the far side of the gap, which turns the gate open; the
# start action, spent before the checkpoint, does not fire again.
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "moves_restart.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
start_line="Performing action: the plank's start action"

rm -rf "$persistent"
out=$("$tavlin" --headless --scene 3 --checkpoint 12 --frames 100 --input "$data/input/stage_02_moves.jsonl" \
    --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the first run exited with $rc"
in_order first "$out" "Restoring: 12$" "Performing action: the plank glides" "$start_line" "Set the checkpoint: 13$"
printf '%s\n' "$out" | grep -q "arrived: Plank" && fail "the plank arrived before the first run stopped"
first_starts=$(printf '%s\n' "$out" | grep -c -F "$start_line")

out=$("$tavlin" --headless --scene 3 --checkpoint 13 --frames 240 --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the second run exited with $rc"
in_order second "$out" "Restoring: 13$" "Move Scripting: Plank chain arrived: Plank at \(208\.00, -0\.60\)" \
    "Performing action: the gate turns" "Turn Scripting: Plank chain: Gate turned to \(0\.0, 0\.0, 270\.0\)" \
    "Performing action: the gate is open"
printf '%s\n' "$out" | grep -q "failed to restore" && fail "a record failed to restore"
second_starts=$(printf '%s\n' "$out" | grep -c -F "$start_line")
[ "$((first_starts + second_starts))" -eq 1 ] ||
    fail "the start action fired $first_starts time(s) in the first run and $second_starts in the second"
exit 0
