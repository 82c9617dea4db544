#!/bin/sh
# Plays the porch yard in a window (under Xvfb when there is no display), which must exit with
# 0 and leave a picture, and again headless (fixed frames, so the boy surely ends under the
# porch), whose last frame must show the boy's blue through the faded porch: blended with the
# porch's brown at the porch's lowest alpha.
#   scenery_screenshot.sh TAVLIN DATA PERSISTENT PNG INPUT
tavlin=$1
data=$2
persistent=$3
png=$4
input=$5
sh "$(dirname "$0")/window_and_headless_shot.sh" scenery_screenshot.sh "$persistent" "$png" "$tavlin" \
    --frames 300 --scene 2 --checkpoint 7 --input "$input" --data "$data" || exit 1
python3 - "$png" "$(dirname "$0")" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
import png_pixels
# The boy (0.25, 0.4, 0.8) seen through the porch (0.55, 0.35, 0.2) at alpha 0.35.
want = [round(255 * (0.35 * p + 0.65 * b)) for p, b in zip((0.55, 0.35, 0.2), (0.25, 0.4, 0.8))]
width, height, lines, bpp = png_pixels.rows(sys.argv[1])
blended = 0
for line in lines:
    for x in range(width):
        px = line[x * bpp:x * bpp + 3]
        blended += all(abs(px[k] - want[k]) <= 10 for k in range(3))
print("scenery_screenshot.sh: %d pixels of the boy through the porch (want %s)" % (blended, want))
if blended < 200:
    sys.exit("scenery_screenshot.sh: the boy does not show through the faded porch")
PY
