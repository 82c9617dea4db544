#!/bin/sh
# The first stage's pair walk recorded twice with --record-audio: both runs exit 0, the two
# files are the same bytes, and each footstep the sound log shows is heard in the recording
# within two frames of its post (tests/program/wav_energy.py).
#   record_audio.sh TAVLIN DATA_DIR WORK_DIR INPUT
set -u
tavlin=$1 data=$2 work=$3 input=$4
rm -rf "$work"
mkdir -p "$work"
for run in 1 2; do
    # The menu music plays from the first frame; turned down, the stage's footsteps are all there is.
    mkdir -p "$work/persistent$run"
    echo '{"menu_volume_music":{"type":"float","value":0.0}}' >"$work/persistent$run/prefs.json"
    "$tavlin" --headless --frames 380 --scene 2 --log-sound --input "$input" --data "$data" \
        --persistent "$work/persistent$run" --record-audio "$work/run$run.wav" >"$work/log$run.txt" 2>&1
    rc=$?
    if [ "$rc" -ne 0 ]; then
        cat "$work/log$run.txt"
        echo "record_audio: run $run exited with $rc" >&2
        exit 1
    fi
done
grep -q "No audio device (headless run)" "$work/log1.txt" || { echo "record_audio: no word of running silent" >&2; exit 1; }
cmp "$work/run1.wav" "$work/run2.wav" || { echo "record_audio: the two recordings differ" >&2; exit 1; }
# A run started at a stage steps two frames of its own before the 380 asked for.
exec python3 "$(dirname "$0")/wav_energy.py" "$work/run1.wav" "$work/log1.txt" Play_footstep 382
