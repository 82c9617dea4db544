#!/bin/sh
# The first stage's camera, played from data/input/stage_01_camera.jsonl; the run must exit 0.
#   camera_walk.sh zone GOAL TAVLIN DATA PERSISTENT INPUT   stopped in the zoom zone: the leading
#                                                          camera's half-height is GOAL (0.01)
#   camera_walk.sh end TAVLIN DATA PERSISTENT INPUT        at the end: the girl stands at least 2
#                                                          units inside the view, within a quarter
#                                                          of its width from the camera's x
#   camera_walk.sh shot TAVLIN DATA PERSISTENT INPUT PNG   a window's last frame (under Xvfb when
#                                                          there is no display) shows the girl's
#                                                          colour in its middle half
mode=$1
shift
if [ "$mode" = zone ]; then goal=$1; shift; fi
tavlin=$1 data=$2 persistent=$3 input=$4 png=$5
rm -rf "$persistent"
case $mode in
    zone) set -- "$tavlin" --headless --frames 180 ;;
    end) set -- "$tavlin" --headless --frames 300 ;;
    shot)
        rm -f "$png"
        set -- "$tavlin" --frames 300 --screenshot "$png"
        if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null; then set -- xvfb-run -a "$@"; fi ;;
    *) echo "camera_walk.sh: unknown mode $mode" >&2; exit 2 ;;
esac
out=$("$@" --scene 2 --input "$input" --data "$data" --persistent "$persistent" 2>&1)
code=$?
echo "$out" | grep -E "ends at"
[ $code -eq 0 ] || { echo "camera_walk.sh: the run exited with $code" >&2; exit 1; }
case $mode in
    zone|end)
        echo "$out" | python3 -c '
import re, sys
mode, goal = sys.argv[1], sys.argv[2]
text = sys.stdin.read()
cam = re.search(r"Leading camera ends at \((-?[\d.]+), (-?[\d.]+)\), half-height ([\d.]+), target (\w+)", text)
girl = re.search(r"girl ends at \((-?[\d.]+), (-?[\d.]+)\)", text)
if not cam or not girl: sys.exit("camera_walk.sh: no end lines for the camera and the girl")
cx, half, target = float(cam.group(1)), float(cam.group(3)), cam.group(4)
if mode == "zone":
    if abs(half - float(goal)) > 0.01: sys.exit("camera_walk.sh: half-height %.2f, not the zone goal %s" % (half, goal))
    sys.exit(0)
width = 2 * half * 16 / 9
gap = abs(float(girl.group(1)) - cx)
if target != "Girl": sys.exit("camera_walk.sh: the camera follows %s" % target)
if gap > width / 4: sys.exit("camera_walk.sh: the girl is %.2f from the camera x, more than a quarter of %.2f" % (gap, width))
if gap > width / 2 - 2: sys.exit("camera_walk.sh: the girl is less than 2 units inside the view")
' "$mode" "${goal:-0}" ;;
    shot)
        python3 - "$png" <<'PY' ;;
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, width, height, ctype = 8, b"", 0, 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR": width, height, _, ctype = struct.unpack(">IIBB", body[:10])
    if kind == b"IDAT": idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
bpp = {2: 3, 6: 4}[ctype]
stride = width * bpp
prev, pos, inside, outside = bytearray(stride), 0, 0, 0
for y in range(height):
    kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
    pos += 1 + stride
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(0, width, 2):
        r, g, b = line[x * bpp:x * bpp + 3]
        # The girl's red-pink fill (0.85, 0.3, 0.35), lightly blended with the sky behind it.
        if r > 170 and g < 120 and b < 140 and r - g > 80:
            if width // 4 <= x < 3 * width // 4: inside += 1
            else: outside += 1
    prev = line
if inside < 200:
    sys.exit("camera_walk.sh: the girl's colour is not in the middle half (%d pixels there, %d outside)" % (inside, outside))
PY
esac
