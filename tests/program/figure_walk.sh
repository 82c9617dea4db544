#!/bin/sh
# The children's figures in the first stage as they walk as a pair (data/input/stage_01_pair.jsonl):
# two headless runs to the same frame give the same picture, and a run a quarter of a walk cycle
# further shows each child's near leg elsewhere beside a torso of the same shape. The runs must
# exit with 0.
#   figure_walk.sh TAVLIN DATA PERSISTENT PNG INPUT FRAMES
tavlin=$1
data=$2
persistent=$3
png=$4
input=$5
frames=$6
later=$((frames + 8))  # 8 frames of 1/30 s: a quarter of a one-second walk cycle
for shot in "$png.a.png:$frames" "$png.b.png:$frames" "$png.c.png:$later"; do
    file=${shot%:*}
    count=${shot##*:}
    rm -rf "$persistent" "$file"
    "$tavlin" --headless --frames "$count" --scene 2 --input "$input" --data "$data" --persistent "$persistent" \
        --screenshot "$file" || { echo "figure_walk.sh: the run to frame $count exited with $?" >&2; exit 1; }
done
cmp -s "$png.a.png" "$png.b.png" || { echo "figure_walk.sh: two runs to frame $frames drew different pictures" >&2; exit 1; }
python3 - "$png.a.png" "$png.c.png" "$(dirname "$0")" <<'PY' || exit 1
import sys
sys.path.insert(0, sys.argv[3])
import png_pixels

# Shirt and near leg of each child, as the skeleton's skins colour them.
PARTS = {"girl": ((217, 77, 89), (140, 51, 128)), "boy": ((64, 102, 204), (38, 77, 89))}

def parts(path):
    """Per child and part, the (x, y) of every pixel of its colour near the child's torso."""
    width, height, lines, bpp = png_pixels.rows(path)
    found = {}
    for y, line in enumerate(lines):
        for x in range(width):
            px = tuple(line[x * bpp:x * bpp + 3])
            for child, colours in PARTS.items():
                for part, colour in zip(("torso", "leg"), colours):
                    if all(abs(px[k] - colour[k]) <= 2 for k in range(3)):
                        found.setdefault((child, part), []).append((x, y))
    # An arm in the shirt's colour may reach out (holding hands): keep what lies within a
    # torso's width or two of the middle of the shirt's pixels.
    for child in PARTS:
        torso = found.get((child, "torso"), [])
        if not torso:
            continue
        mid = sorted(x for x, _ in torso)[len(torso) // 2]
        for part in ("torso", "leg"):
            found[(child, part)] = [(x, y) for x, y in found.get((child, part), []) if abs(x - mid) <= 60]
    return found

def mean_x(points):
    return sum(x for x, _ in points) / len(points)

before, after = parts(sys.argv[1]), parts(sys.argv[2])
failed = False
for child in PARTS:
    if not all(before.get((child, p)) and after.get((child, p)) for p in ("torso", "leg")):
        print("figure_walk.sh: the %s's shirt or leg is not in both pictures" % child)
        failed = True
        continue
    torso_a, torso_b = before[(child, "torso")], after[(child, "torso")]
    leg_a, leg_b = before[(child, "leg")], after[(child, "leg")]
    # Where the leg is, measured from the torso, so the camera and the walk do not count.
    leg_moved = abs((mean_x(leg_b) - mean_x(torso_b)) - (mean_x(leg_a) - mean_x(torso_a)))
    torso_size = len(torso_b) / len(torso_a)
    print("figure_walk.sh: %s: leg moved %.1f px against the torso; torso %d -> %d pixels, leg %d -> %d"
          % (child, leg_moved, len(torso_a), len(torso_b), len(leg_a), len(leg_b)))
    if leg_moved < 3:
        print("figure_walk.sh: the %s's leg stays in place" % child)
        failed = True
    if not 0.9 <= torso_size <= 1.1:
        print("figure_walk.sh: the %s's torso changed its size" % child)
        failed = True
sys.exit(1 if failed else 0)
PY
