#!/bin/sh
# The title screen drives a new game: Return on the selected button (new game, there is no
# progress) loads the first stage through the loading screen; without the press the title
# stays and nothing loads.
#   title_new_game.sh TAVLIN DATA PERSISTENT INPUT
tavlin=$1
data=$2
persistent=$3
input=$4
fail() {
    echo "title_new_game.sh: $1" >&2
    exit 1
}
rm -rf "$persistent"
out=$("$tavlin" --headless --frames 200 --input "$input" --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the run exited with $rc"
rest=$out
for p in "Readiness gate: start open, gameplay shut" \
         "Loading stage 2 at checkpoint 0 (run-time saves deleted)" \
         "After 0.9 loading" \
         "Load end event" \
         "Performing action: stage_01 started"; do
    line=$(printf '%s\n' "$rest" | grep -n -F -m1 -- "$p" | cut -d: -f1)
    [ -n "$line" ] || fail "no line '$p' (in order)"
    rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
done
printf '%s\n' "$out" | grep -q "\[error\] Button" && fail "a menu button has no handler"
grep -q '"lastStage":2' "$persistent/Rodaz.dat" || fail "progress file holds '$(cat "$persistent/Rodaz.dat")'"

rm -rf "$persistent"
out=$("$tavlin" --headless --frames 200 --data "$data" --persistent "$persistent" 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "the idle run exited with $rc"
printf '%s\n' "$out" | grep -q "Loading stage" && fail "the title started a stage without a press"
exit 0
