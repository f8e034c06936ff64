#!/usr/bin/env python3
"""Draws the game's icon: a loop line with its stations and a train on the game's night-blue
ground. Deterministic; writes icon-SIZE.png for each size into the folder it is given: the home
screen's of the browser version (python3 scripts/make_icons.py web 192 512) and the desktop
menu's (python3 scripts/make_icons.py packaging/icons 64 128 256)."""
import math
import struct
import sys
import zlib
from pathlib import Path

GROUND = (18, 21, 32)
LINE = (236, 72, 88)
LINE_INNER = (255, 214, 64)
STATION = (255, 255, 255)
TRAIN = (64, 196, 255)
SAMPLES = 4  # per axis, for smooth edges


def colour_at(x, y):
    """The icon at a point of the unit square (0..1, y down)."""
    cx, cy = x - 0.5, y - 0.5
    r = math.hypot(cx, cy)
    angle = math.atan2(cy, cx)
    # Stations on the ring, then the train on it: drawn over the line.
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        sx, sy = 0.31 * math.cos(a), 0.31 * math.sin(a)
        if math.hypot(cx - sx, cy - sy) < 0.055:
            return STATION
    ta = math.radians(18)
    tx, ty = 0.31 * math.cos(ta), 0.31 * math.sin(ta)
    # The train: a short capsule along the ring's tangent.
    ux, uy = -math.sin(ta), math.cos(ta)
    along = (cx - tx) * ux + (cy - ty) * uy
    across = (cx - tx) * math.cos(ta) + (cy - ty) * math.sin(ta)
    if abs(across) < 0.05 and abs(along) < 0.11:
        return TRAIN
    if abs(r - 0.31) < 0.06:
        return LINE if abs(r - 0.31) > 0.02 or math.sin(angle * 20) > 0 else LINE_INNER
    return GROUND


def pixels(size):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            acc = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size,
                                  (py + (sy + 0.5) / SAMPLES) / size)
                    for i in range(3):
                        acc[i] += c[i]
            row += bytes(round(v / SAMPLES**2) for v in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels(size), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3 or not all(a.isdigit() and 0 < int(a) <= 1024 for a in sys.argv[2:]):
        sys.exit("usage: make_icons.py FOLDER SIZE...")
    folder = Path(sys.argv[1])
    for size in map(int, sys.argv[2:]):
        (folder / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
