#!/bin/sh
# Plays the orders stretch up to the bystander's bubble in a window (under Xvfb when there is no
# display), which must exit with 0 and leave a picture, and again headless (fixed frames, so the
# bubble is surely up), whose last frame must show the bubble with its six pictograms, and the
# arrow, flipped in the bubble's layout, pointing left.
#   bubble_screenshot.sh TAVLIN DATA PERSISTENT PNG INPUT
tavlin=$1
data=$2
persistent=$3
png=$4
input=$5
here=$(dirname "$0")
sh "$here/window_and_headless_shot.sh" bubble_screenshot.sh "$persistent" "$png" "$tavlin" \
    --frames 500 --scene 2 --checkpoint 10 --input "$input" --data "$data" || exit 1
# The bubble's white over the sky, then each pictogram's colour (scripts/make_pictograms.py).
python3 "$here/png_expect.py" "$png" any=eef4f9 any=283c96 any=1e8c3c any=dc2828 any=e6961e any=6e5032 any=146e28 || exit 1
python3 - "$png" "$here" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[2])
import png_pixels
# The arrow's red: its head is the heavier half, so more of it lies on the side it points to.
width, height, lines, bpp = png_pixels.rows(sys.argv[1])
xs = [x for line in lines for x in range(width)
      if all(abs(line[x * bpp + k] - v) <= 12 for k, v in enumerate((0xdc, 0x28, 0x28)))]
if not xs:
    print("no arrow in the frame")
    sys.exit(1)
middle = (min(xs) + max(xs)) / 2
left = sum(1 for x in xs if x < middle)
right = len(xs) - left
print("arrow pixels: %d left of its middle, %d right" % (left, right))
sys.exit(0 if left > right * 1.2 else 1)
PY
