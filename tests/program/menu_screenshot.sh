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
stride = width * bpp + 1
colours = set()
# Unfiltered rows suffice to count colours roughly; sample the filter-0 rows only.
for y in range(0, height, 7):
    row = raw[y * stride:(y + 1) * stride]
    if row[0] != 0: continue
    for x in range(0, width, 5): colours.add(row[1 + x * bpp:4 + x * bpp])
if len(colours) < 3:
    sys.exit("menu_screenshot.sh: the frame is blank (%d colours)" % len(colours))
PY
