#!/bin/sh
# The baseline saves written by `tavlin --save-baseline`, on a copy of the data folder.
#   baseline_saves.sh TAVLIN DATA WORK
# Every stage of build.json writes one file per checkpoint, equal to the one shipped in
# DATA/StreamingAssets/SAVES/ (so the shipped files are current); each holds the two children
# posed at their checkpoint. One checkpoint alone writes only its file; a checkpoint the stage
# does not have exits 1 and writes nothing.
tavlin=$1
data=$2
work=$3
fail() {
    echo "baseline_saves.sh: $1" >&2
    exit 1
}
rm -rf "$work"
mkdir -p "$work"
cp -R "$data" "$work/data"
rm -rf "$work/data/StreamingAssets/SAVES"
index=0
stages=0
for scene in $(grep -o '"scenes/[^"]*"' "$data/build.json" | tr -d '"'); do
    case $(basename "$scene") in
    stage_*)
        out=$("$tavlin" --headless --data "$work/data" --persistent "$work/persistent" --scene "$index" --save-baseline 2>&1)
        rc=$?
        printf '%s\n' "$out"
        [ "$rc" -eq 0 ] || fail "--save-baseline --scene $index exited with $rc"
        stages=$((stages + 1))
        ;;
    esac
    index=$((index + 1))
done
[ "$stages" -gt 0 ] || fail "build.json lists no stage"
saves="$work/data/StreamingAssets/SAVES"
for shipped in "$data"/StreamingAssets/SAVES/*.save; do
    [ -f "$saves/$(basename "$shipped")" ] || fail "no new $(basename "$shipped") was written"
done
for written in "$saves"/*.save; do
    name=$(basename "$written")
    cmp -s "$written" "$data/StreamingAssets/SAVES/$name" ||
        fail "$name differs from the shipped one: run scripts/baselines.sh and commit the files"
done
grep -q '"characters":\[{' "$saves/stage_01_1.save" || fail "stage_01_1.save holds no child"
grep -q '"position":{"x":-38.6,"y":-0.4' "$saves/stage_01_8.save" || fail "the girl is not posed at checkpoint 8"

rm -rf "$saves"
out=$("$tavlin" --headless --data "$work/data" --persistent "$work/persistent" --scene 2 --checkpoint 2 --save-baseline 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "--checkpoint 2 --save-baseline exited with $rc"
[ -f "$saves/stage_01_2.save" ] || fail "checkpoint 2 wrote no file"
[ -f "$saves/stage_01_3.save" ] && fail "checkpoint 2 alone also wrote checkpoint 3"

out=$("$tavlin" --headless --data "$work/data" --persistent "$work/persistent" --scene 2 --checkpoint 99 --save-baseline 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 1 ] || fail "a checkpoint the stage does not have exited with $rc, not 1"
printf '%s\n' "$out" | grep -q "Baseline saves: the stage has no checkpoint 99" || fail "no message for checkpoint 99"
exit 0
