#!/usr/bin/env python3
"""Checks colours of a PNG screenshot.
    png_expect.py FILE CHECK...
A check is X,Y=RRGGBB (the pixel there is that colour, each channel within 12) or X,Y!=RRGGBB
(it is not); X and Y are fractions of the width and height from the top left. The check
colours>=N holds when a grid of samples (every 5th pixel of every 7th row) finds at least N
colours: the frame is not blank. Prints what it reads; exits 1 when a check fails."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("png_expect.py: %s is not a PNG" % path)
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, _, ctype = struct.unpack(">IIBB", body[:10])
        if kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    bpp = {2: 3, 6: 4}[ctype]
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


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
