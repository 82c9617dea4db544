#!/bin/sh
# The first stage's camera boundaries and its checkpoint record; each run must exit 0.
#   camera_bounds.sh bounds TAVLIN DATA PERSISTENT   from checkpoint 7 the boy walks west as far
#       as he can (data/input/stage_01_bounds.jsonl): the camera's end line sits at the stage's
#       west limit (-90) plus half the 16:9 width of its view
#   camera_bounds.sh restore TAVLIN DATA PERSISTENT  the game over after checkpoint 1
#       (data/input/stage_01_game_over.jsonl): the run-time save holds the rig's leading camera
#       record, and after the restore the camera frames the boy
mode=$1 tavlin=$2 data=$3 persistent=$4
fail() {
    echo "camera_bounds.sh: $1" >&2
    exit 1
}
rm -rf "$persistent"
case $mode in
    bounds) set -- --checkpoint 7 --frames 150 --input "$data/input/stage_01_bounds.jsonl" ;;
    restore) set -- --frames 330 --input "$data/input/stage_01_game_over.jsonl" ;;
    *) fail "unknown mode $mode" ;;
esac
out=$("$tavlin" --headless --scene 2 "$@" --data "$data" --persistent "$persistent" 2>&1)
code=$?
printf '%s\n' "$out" | grep -E "ends at|Restoring"
[ $code -eq 0 ] || fail "the run exited with $code"
if [ "$mode" = restore ]; then
    printf '%s\n' "$out" | grep -q "Restoring: 1$" || fail "no restore of checkpoint 1"
    save=$persistent/SAVES/stage_01_1_gameplayGenerated.save
    [ -f "$save" ] || fail "no run-time save $save"
    python3 - "$save" <<'PY' || exit 1
import json, sys
data = json.load(open(sys.argv[1]))
records = [c for s in data.get("generatedParams", []) for c in s.get("cameraSaves", [])]
rig = [c for c in records if c.get("tripId", {}).get("t2") == "a80332cb-b55d-4eeb-b43b-ac4b6439779a"]
if not rig: sys.exit("camera_bounds.sh: the run-time save holds no record of the stage's rig")
r = rig[0]
if not r.get("leading") or not r.get("targets") or not r.get("overallOffsetSet"):
    sys.exit("camera_bounds.sh: the rig's record is not a leading camera with targets: %s" % json.dumps(r)[:300])
if r.get("currentBound", {}).get("t2") != "camera-stage-bounds-zone":
    sys.exit("camera_bounds.sh: the record's boundaries are not the stage bounds zone")
PY
fi
printf '%s\n' "$out" | python3 -c '
import re, sys
mode = sys.argv[1]
text = sys.stdin.read()
cam = re.search(r"Leading camera ends at \((-?[\d.]+), (-?[\d.]+)\), half-height ([\d.]+), target (\w+)", text)
boy = re.search(r"boy ends at \((-?[\d.]+), (-?[\d.]+)\)", text)
if not cam or not boy: sys.exit("camera_bounds.sh: no end lines for the camera and the boy")
cx, half, target = float(cam.group(1)), float(cam.group(3)), cam.group(4)
bx = float(boy.group(1))
width = 2 * half * 16 / 9
if mode == "bounds":
    if abs(cx - (-90 + width / 2)) > 0.02:
        sys.exit("camera_bounds.sh: the camera stops at %.2f, not at the west limit plus %.2f" % (cx, width / 2))
    if bx > cx - 1: sys.exit("camera_bounds.sh: the boy (%.2f) did not walk past the held camera" % bx)
    sys.exit(0)
if target != "Boy": sys.exit("camera_bounds.sh: the camera follows %s" % target)
if abs(bx - cx) > width / 4:
    sys.exit("camera_bounds.sh: the boy is %.2f from the camera x, more than a quarter of %.2f" % (abs(bx - cx), width))
' "$mode" || exit 1
exit 0
