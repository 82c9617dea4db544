#!/bin/sh
# Draws a menu in a window (under Xvfb when there is no display) and checks the picture: the
# run exits with 0 and the frame holds the screen's colours, not one flat colour.
#   menu_screenshot.sh TAVLIN DATA PERSISTENT PNG FRAMES [INPUT]
tavlin=$1
data=$2
persistent=$3
png=$4
frames=$5
input=$6
rm -rf "$persistent" "$png"
set -- "$tavlin" --frames "$frames" --data "$data" --persistent "$persistent" --screenshot "$png"
[ -n "$input" ] && set -- "$@" --input "$input"
if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null; then set -- xvfb-run -a "$@"; fi
"$@" || { echo "menu_screenshot.sh: the run exited with $?" >&2; exit 1; }
python3 - "$png" <<'PY' || exit 1
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, width, height, depth, ctype = 8, b"", 0, 0, 0, 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR": width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
    if kind == b"IDAT": idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
bpp = {2: 3, 6: 4}[ctype]
stride = width * bpp
colours, prev, pos = set(), bytearray(stride), 0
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
    if y % 7 == 0:
        for x in range(0, width, 5): colours.add(bytes(line[x * bpp:x * bpp + 3]))
    prev = line
if len(colours) < 3:
    sys.exit("menu_screenshot.sh: the frame is blank (%d colours)" % len(colours))
PY
