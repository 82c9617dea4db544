#!/usr/bin/env python3
"""Writes the chat bubbles' pictograms, 64x64 RGBA PNGs in data/textures/ (the same bytes on
every run). Each is a plain figure in a colour of its own on a clear ground; the arrow points
right, so a mirrored one shows which way it was turned.
    scripts/make_pictograms.py [DATA_DIR]"""
import os
import struct
import sys
import zlib

SIZE = 64


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def either(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def arrow(x, y):
    # A shaft on the left, a head whose point is at the right edge.
    return (6 <= x <= 34 and 26 <= y <= 37) or (34 <= x <= 60 and abs(y - 31.5) <= (60 - x) * 0.9)


# name: (figure, colour)
PICTOGRAMS = {
    "pict_guard": (either(disc(32, 18, 11), box(18, 30, 46, 60)), (40, 60, 150)),
    "pict_eye": (lambda x, y: ((x - 32) / 28.0) ** 2 + ((y - 32) / 14.0) ** 2 <= 1, (30, 140, 60)),
    "pict_arrow": (arrow, (220, 40, 40)),
    "pict_boy": (either(disc(32, 16, 10), box(22, 28, 42, 58)), (230, 150, 30)),
    "pict_girl": (either(disc(32, 16, 10), lambda x, y: 28 <= y <= 58 and abs(x - 32) <= (y - 28) * 0.5 + 4),
                  (200, 60, 170)),
    "pict_hide": (box(8, 20, 56, 56), (110, 80, 50)),
    "pict_tree": (either(disc(32, 22, 18), box(28, 38, 36, 60)), (20, 110, 40)),
    "pict_question": (either(box(26, 50, 38, 60), lambda x, y: 14 <= ((x - 32) ** 2 + (y - 20) ** 2) ** 0.5 <= 22 and
                             not (y > 20 and x < 32), box(28, 34, 36, 46)), (60, 60, 200)),
    "pict_heart": (lambda x, y: ((x - 32) / 26.0) ** 2 + ((30 - y) / 24.0 - ((abs(x - 32) / 26.0) ** 0.6) * 0.7) ** 2 <= 1,
                   (210, 30, 90)),
}


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    folder = os.path.join(data, "textures")
    os.makedirs(folder, exist_ok=True)
    for name, (figure, colour) in PICTOGRAMS.items():
        rows = []
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                row += list(colour) + [255] if figure(x, y) else [0, 0, 0, 0]
            rows.append(row)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
