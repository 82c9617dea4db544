#!/bin/sh
# Progress at a stage that cannot load (one from a bundle, with no bundle manager to fetch it):
# continue on the title logs why and goes back to the main menu, as for a missing stage; the
# title is usable again there (a second press continues again), and the run ends with 0.
#   continue_unloadable_stage.sh TAVLIN DATA PERSISTENT INPUT
tavlin=$1
data=$2
persistent=$3
input=$4
fail() {
    echo "continue_unloadable_stage.sh: $1" >&2
    exit 1
}
for stage in 7 2147483647; do
    rm -rf "$persistent"
    mkdir -p "$persistent"
    printf '{"lastStage":%s,"lastCheckpoint":0}' "$stage" >"$persistent/Rodaz.dat"
    out=$("$tavlin" --headless --frames 200 --input "$input" --data "$data" --persistent "$persistent" 2>&1)
    rc=$?
    printf '%s\n' "$out"
    [ "$rc" -eq 0 ] || fail "stage $stage: the run exited with $rc"
    rest=$out
    for p in "Loading stage $stage at checkpoint 0" \
             "No bundle manager: stage $stage cannot load; back to the main menu" \
             "Loading stage 0 at checkpoint 0" \
             "Readiness gate: start open, gameplay shut" \
             "Loading stage $stage at checkpoint 0" \
             "No bundle manager: stage $stage cannot load; back to the main menu"; do
        line=$(printf '%s\n' "$rest" | grep -n -F -m1 -- "$p" | cut -d: -f1)
        [ -n "$line" ] || fail "stage $stage: no line '$p' (in order)"
        rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
    done
    grep -q "\"lastStage\":$stage" "$persistent/Rodaz.dat" || fail "stage $stage: the progress changed"
done
exit 0
