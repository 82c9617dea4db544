#!/bin/sh
# The built-in game played from the title's New game to the credits
# (DATA/input/new_game_to_credits.jsonl): every stage loads, is played into its end zone, and
# the last one loads the credits (the last scene of build.json), whose prompt is dismissed too.
#   new_game_to_credits.sh TAVLIN DATA PERSISTENT
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "new_game_to_credits.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
credits=$(($(grep -o '"scenes/[^"]*"' "$data/build.json" | wc -l) - 1))
rm -rf "$persistent"
out=$("$tavlin" --headless --data "$data" --persistent "$persistent" --frames 5060 \
    --input "$data/input/new_game_to_credits.jsonl" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the run exited with $rc"
in_order "the run" "$out" "Loading stage 2 at checkpoint 0" "Load end event" "Performing action: stage_01 started" \
    "Performing action: stage_01 ends" "Loading stage 3 at checkpoint 0" \
    "Performing action: stage_02 started" "Performing action: stage_02 ends" "Loading stage $credits at checkpoint 0" "After 0.9 loading" \
    "No touch buttons for stage $credits checkpoint 0" "Readiness gate: start open"
[ "$(cat "$persistent/Rodaz.dat")" = "{\"lastStage\":$credits,\"lastCheckpoint\":0}" ] ||
    fail "progress file holds '$(cat "$persistent/Rodaz.dat")'"
exit 0
