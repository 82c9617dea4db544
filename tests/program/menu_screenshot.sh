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
PYTHONPATH=$(dirname "$0") python3 - "$png" <<'PY' || exit 1
import sys
import png_pixels
width, height, lines, bpp = png_pixels.rows(sys.argv[1])
colours = set()
for y, line in enumerate(lines):
    if y % 7 == 0:
        for x in range(0, width, 5): colours.add(bytes(line[x * bpp:x * bpp + 3]))
if len(colours) < 3:
    sys.exit("menu_screenshot.sh: the frame is blank (%d colours)" % len(colours))
PY
