#!/bin/sh
# Loads every scene of DATA/build.json by --scene, and a new game through the loading screen to
# the first stage, and fails on an exit code other than 0 or on any error or warning line that
# is not one the game logs by design (the list below), so that a lost registration or a broken
# scene shows at once.
#   every_scene.sh TAVLIN DATA PERSISTENT PROMPT_INPUT
tavlin=$1
data=$2
persistent=$3
prompt=$4
fail() {
    echo "every_scene.sh: $1" >&2
    exit 1
}
# Error and warning lines the game itself logs in a healthy run.
expected='Performing action: |Readdy to wait for load end$|Load end event$|after load end$|Init Joysticks: [0-9]+$|Selecting no button$|^\[error\] Not changing scale$'
# The intro movie's own trace lines.
expected="$expected|^\[error\] Prepare$|^\[error\] Play$|^\[error\] Stoped Playing in Interscene$|^\[error\] Stop$|^\[error\] skipText$|^\[error\] event$|^\[error\] mPlayer$|^\[error\] False$|^\[error\] TavlinGame.SetCutscene\(false\)$|^\[error\] MovieCanvas$|^\[error\] canvas.enabled = false;$|^\[error\] isPlaying = false;$|^\[error\] subs.StopSubtitle\(\);$|^\[error\] targetVideo.enabled = false$|^\[error\] Null$|^\[error\] 123$"
check() {  # check WHAT ARGS...: runs tavlin, fails on its exit code or an unexpected line
    what=$1
    shift
    rm -rf "$persistent"
    out=$("$tavlin" --headless --data "$data" --persistent "$persistent" "$@" 2>&1)
    rc=$?
    printf '%s\n' "$out"
    [ "$rc" -eq 0 ] || fail "$what exited with $rc"
    bad=$(printf '%s\n' "$out" | grep -E '^\[(error|warning)\]' | grep -v -E -- "$expected")
    [ -z "$bad" ] || fail "$what logged: $bad"
}
count=$(grep -o '"scenes/[^"]*"' "$data/build.json" | wc -l)
[ "$count" -gt 0 ] || fail "build.json lists no scene"
index=0
while [ "$index" -lt "$count" ]; do
    check "--scene $index" --scene "$index" --frames 90
    index=$((index + 1))
done
check "--new-game" --new-game --frames 180 --input "$prompt"
printf '%s\n' "$out" | grep -q "Performing action: stage_01 started" || fail "the new game did not reach the first stage"
exit 0
