#!/usr/bin/env python3
"""Checks colours of a PNG screenshot.
    png_expect.py FILE CHECK...
A check is X,Y=RRGGBB (the pixel there is that colour, each channel within 12) or X,Y!=RRGGBB
(it is not); X and Y are fractions of the width and height from the top left. The check
colours>=N holds when a grid of samples (every 5th pixel of every 7th row) finds at least N
colours: the frame is not blank. The check any=RRGGBB holds when some pixel of that grid is that
colour (within 12), wherever it is drawn. Prints what it reads; exits 1 when a check fails."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_pixels  # noqa: E402


def read_png(path):
    width, height, lines, bpp = png_pixels.rows(path)
    return width, height, bpp, [bytes(line) for line in lines]


def main():
    width, height, bpp, rows = read_png(sys.argv[1])
    failed = False
    for check in sys.argv[2:]:
        if check.startswith("colours>="):
            found = {rows[y][x * bpp:x * bpp + 3] for y in range(0, height, 7) for x in range(0, width, 5)}
            ok = len(found) >= int(check[len("colours>="):])
            print("%s: %d colours %s" % (check, len(found), "ok" if ok else "FAILED"))
            failed |= not ok
            continue
        if check.startswith("any="):
            want = tuple(int(check[4 + i:6 + i], 16) for i in (0, 2, 4))
            ok = any(all(abs(rows[y][x * bpp + k] - want[k]) <= 12 for k in range(3))
                     for y in range(0, height, 7) for x in range(0, width, 5))
            print("%s: %s" % (check, "found" if ok else "FAILED, nowhere in the frame"))
            failed |= not ok
            continue
        where, _, colour = check.replace("!=", "=").partition("=")
        negate = "!=" in check
        fx, fy = (float(v) for v in where.split(","))
        x, y = min(int(fx * width), width - 1), min(int(fy * height), height - 1)
        got = tuple(rows[y][x * bpp:x * bpp + 3])
        want = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        same = all(abs(g - w) <= 12 for g, w in zip(got, want))
        ok = same != negate
        print("%s: pixel (%d, %d) is %02x%02x%02x %s" % (check, x, y, *got, "ok" if ok else "FAILED"))
        failed |= not ok
    sys.exit(1 if failed else 0)


main()
