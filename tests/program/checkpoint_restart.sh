#!/bin/sh
# A stage played past its first checkpoint by a child, then started again at that checkpoint.
#   checkpoint_restart.sh TAVLIN DATA PERSISTENT
# Run 1 (data/input/stage_01_checkpoint.jsonl): the girl walks into the entry zone, which
# raises the blackboard's "entries" to 2, and on past checkpoint 1, which saves (its files
# appear). Run 2, with --checkpoint 1 and no input: the records come back before the stage
# starts: the actions' runs, the blackboard's value, and the children where and in the states
# they were saved (the girl steering, away from her start; the boy waiting). The start chain
# is not started again.
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "checkpoint_restart.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
input=$data/input/stage_01_checkpoint.jsonl

rm -rf "$persistent"
out=$("$tavlin" --headless --scene 2 --frames 240 --input "$input" --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the first run exited with $rc"
in_order first "$out" "girl state: State_FreeMove" "boy state: State_Wait" \
    "Performing action: trigger zone chain: a child came in" \
    "Changing blackboard variable: entries on BB: Stage1Vars Value 1" "Performing action: blackboard gate shut" \
    "Set the checkpoint: 1$" "girl ends at \(-5\.[0-9]{2}, -0\.40\) in State_FreeMove"
[ -f "$persistent/SAVES/stage_01_1_gameplayGenerated.save" ] || fail "checkpoint 1 wrote no run-time file"
[ -f "$persistent/PERSISTENT_SAVES/stage_01_1_gameplayGenerated.save" ] || fail "checkpoint 1 wrote no permanent file"

out=$("$tavlin" --headless --scene 2 --checkpoint 1 --frames 60 --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the second run exited with $rc"
in_order second "$out" "Restoring: 1$" "Restored action: start chain done, run 1 times$" \
    "Restored blackboard Stage1Vars: entries=2$" \
    "Restored action: trigger zone chain: a child came in, run 2 times$" \
    "Restored action: blackboard gate shut, run 1 times$" \
    "Restoring from generated params 1$" "Restoring from generated params 1$" \
    "girl ends at \(-4\.[78][0-9], -0\.40\) in State_FreeMove" "boy ends at \(3\.[67][0-9], -0\.40\) in State_Wait"
printf '%s\n' "$out" | grep -q "failed to restore state" && fail "a record failed to restore"
printf '%s\n' "$out" | grep -q "Performing action: stage_01 started" && fail "the start chain ran again at a checkpoint"
# The value read back stands: nothing changes the blackboard after it.
printf '%s\n' "$out" | sed -n '/Restored blackboard Stage1Vars/,$p' | grep -q "blackboard variable" &&
    fail "the blackboard changed after its restore"
exit 0
