#!/bin/sh
# The first stage played into the game over (data/input/stage_01_game_over.jsonl): the boy walks
# left into the guard zone and is caught.
#   game_over.sh TAVLIN DATA PERSISTENT WORK
# Run 1, past checkpoint 1 (the boy crosses it; the courier walks off east of its yard's
# checkpoint and sets none): checkpoint 1 comes back in place, with the children where and in
# the states they were saved. Run 2, on a copy of the stage whose checkpoint 1 lies out of
# reach: the stage is loaded again from its start, saves kept.
tavlin=$1
data=$2
persistent=$3
work=$4
fail() {
    echo "game_over.sh: $1" >&2
    exit 1
}
in_order() {  # in_order OUTPUT PATTERN...
    rest=$1
    shift
    for p in "$@"; do
        line=$(printf '%s\n' "$rest" | grep -n -E -m1 -- "$p" | cut -d: -f1)
        [ -n "$line" ] || fail "no line matching '$p' (in order)"
        rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
    done
}
input=$data/input/stage_01_game_over.jsonl

rm -rf "$persistent"
out=$("$tavlin" --headless --scene 2 --frames 330 --log-sound --input "$input" --data "$data" --persistent "$persistent" 2>&1) ||
    fail "the first run exited with $?"
printf '%s\n' "$out"
in_order "$out" "Set the checkpoint: 1$" "girl state: State_Blocked" \
    "boy state: State_ResponsibleForGameEnd" "Restoring: 1$" "post Stop_music_global object=Boy" \
    "girl ends at \(-1\.20, -0\.40\) in State_Wait" "boy ends at \(-4\.[0-9]{2}, -0\.40\) in State_FreeMove"
printf '%s\n' "$out" | grep -q "Loading stage" && fail "the first run reloaded the stage"
printf '%s\n' "$out" | grep "Set the checkpoint: " | grep -v -q "Set the checkpoint: 1$" &&
    fail "the first run set a checkpoint the children never reached"

rm -rf "$work" "$persistent"
mkdir -p "$work"
cp -R "$data" "$work/data"
sed -e '/"name": "Checkpoint1"/,/"rotation"/ s/-4.5,/-400,/' \
    "$data/scenes/stage_01.json" >"$work/data/scenes/stage_01.json"
# The reload with no checkpoint set plays the stage's intro again before the stage loads.
out=$("$tavlin" --headless --scene 2 --frames 390 --log-sound --input "$input" --data "$work/data" --persistent "$persistent" 2>&1) ||
    fail "the second run exited with $?"
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "Set the checkpoint" && fail "the second run reached a checkpoint"
in_order "$out" "boy state: State_ResponsibleForGameEnd" "Loading stage 2 at checkpoint 0$" "post Stop_music_global object=Boy" \
    "Boy registered as the boy" "boy ends at \(1\.20, -0\.40\) in State_FreeMove"
exit 0
