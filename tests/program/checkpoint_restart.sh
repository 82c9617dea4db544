#!/bin/sh
# A stage played past its first checkpoint, then started again at that checkpoint.
#   checkpoint_restart.sh TAVLIN DATA PERSISTENT
# Run 1 must save checkpoint 1 (its files appear). Run 2, with --checkpoint 1, must restore
# it before the stage starts: the children's records are applied, and the start chain is not
# started again but its saved pending step comes back and finishes it.
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "checkpoint_restart.sh: $1" >&2
    exit 1
}
rm -rf "$persistent"
out=$("$tavlin" --headless --scene 2 --frames 90 --data "$data" --persistent "$persistent" 2>&1) || fail "the first run exited with $?"
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "Set the checkpoint: 1" || fail "the first run never reached checkpoint 1"
[ -f "$persistent/SAVES/stage_01_1_gameplayGenerated.save" ] || fail "checkpoint 1 wrote no run-time file"
[ -f "$persistent/PERSISTENT_SAVES/stage_01_1_gameplayGenerated.save" ] || fail "checkpoint 1 wrote no permanent file"

out=$("$tavlin" --headless --scene 2 --checkpoint 1 --frames 45 --data "$data" --persistent "$persistent" 2>&1) ||
    fail "the second run exited with $?"
printf '%s\n' "$out"
rest=$out
for p in "Restoring: 1" "Restoring from generated params 1" "Restoring from generated params 1" \
         "Performing action: start chain done"; do
    line=$(printf '%s\n' "$rest" | grep -n -F -m1 -- "$p" | cut -d: -f1)
    [ -n "$line" ] || fail "no line '$p' (in order) in the second run"
    rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
done
printf '%s\n' "$out" | grep -q "Performing action: stage_01 started" && fail "the start chain ran again at a checkpoint"
exit 0
