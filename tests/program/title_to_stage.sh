#!/bin/sh
# A new game from the title (scene 0) reaches the first stage through the full load: loading
# screen, the stage held at 90 percent while the progress file is written, activation, the
# press-anything prompt dismissed by a scripted tap, the load end, the stage's start chain.
#   title_to_stage.sh TAVLIN DATA PERSISTENT INPUT
tavlin=$1
data=$2
persistent=$3
input=$4
fail() {
    echo "title_to_stage.sh: $1" >&2
    exit 1
}
rm -rf "$persistent"
mkdir -p "$persistent/SAVES/old" "$persistent/PERSISTENT_SAVES"
echo '{}' > "$persistent/SAVES/stage_01_1_gameplayGenerated.save"
echo '{}' > "$persistent/PERSISTENT_SAVES/kept.save"
here=$(dirname "$0")
out=$(sh "$here/expect_output.sh" \
    "Loaded continue data from file stage:0, load0" \
    "Loading stage 2 at checkpoint 0 \(run-time saves deleted\)" \
    "Readiness gate: start shut, gameplay shut" \
    "After 0.9 loading" \
    "File saved. Current size: 34" \
    "Readdy to wait for load end" \
    "Load end event" \
    "after load end" \
    "Performing action: stage_01 started" \
    "Readiness gate: start open, gameplay open" \
    -- "$tavlin" --headless --new-game --frames 134 --input "$input" --data "$data" --persistent "$persistent" 2>&1) ||
    { printf '%s\n' "$out"; fail "the run failed (exit code or lines above)"; }
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -q "On load crapped with" && fail "a load-end subscriber failed"
[ "$(cat "$persistent/Rodaz.dat")" = '{"lastStage":2,"lastCheckpoint":0}' ] ||
    fail "progress file holds '$(cat "$persistent/Rodaz.dat")'"
[ -z "$(ls -A "$persistent/SAVES")" ] || fail "the new game left run-time checkpoint files: $(ls -A "$persistent/SAVES")"
[ -f "$persistent/PERSISTENT_SAVES/kept.save" ] || fail "the new game deleted the permanent checkpoint files"
exit 0
