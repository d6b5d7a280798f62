#!/usr/bin/env python3
"""Draws the application icon (a white "T" on a teal rounded square) as PNG and as a
six-image ICO. Run from this folder; the outputs are kept in the tree."""
import struct
import zlib

TEAL = (15, 118, 110)


def pixel(x, y, n):
    r = n * 0.18
    cx = min(max(x, r), n - 1 - r)
    cy = min(max(y, r), n - 1 - r)
    inside = (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if not inside:
        return (0, 0, 0, 0)
    bar = n * 0.56
    stem = n * 0.16
    top = n * 0.24
    in_bar = (n - bar) / 2 <= x < (n + bar) / 2 and top <= y < top + stem
    in_stem = (n - stem) / 2 <= x < (n + stem) / 2 and top <= y < n * 0.78
    return (255, 255, 255, 255) if in_bar or in_stem else TEAL + (255,)


def png(n):
    rows = b"".join(b"\0" + bytes(c for x in range(n) for c in pixel(x, y, n)) for y in range(n))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


sizes = [16, 24, 32, 48, 64, 256]
images = [png(n) for n in sizes]
with open("app_icon.png", "wb") as f:
    f.write(images[-1])
with open("app_icon.ico", "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for n, data in zip(sizes, images):
        f.write(struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset))
        offset += len(data)
    for data in images:
        f.write(data)
