#!/usr/bin/env python3
"""Writes the editor's 32x32 monochrome cursors (resources 101 to 105) into ../cursors."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def arrow(pixels, mirrored=False):
    for y in range(16):
        for x in range(y // 2 + 1 if y < 12 else 0):
            pixels.add((31 - x if mirrored else x, y))
    for y in range(12, 17):
        pixels.add((31 - (y - 8) if mirrored else y - 8, y))


def box(pixels, x0, y0, w, h):
    for x in range(x0, x0 + w):
        pixels.add((x, y0))
        pixels.add((x, y0 + h - 1))
    for y in range(y0, y0 + h):
        pixels.add((x0, y))
        pixels.add((x0 + w - 1, y))


def plus(pixels, cx, cy):
    for d in range(-3, 4):
        pixels.add((cx + d, cy))
        pixels.add((cx, cy + d))


def cross(pixels, x0, y0, n):
    for d in range(n):
        pixels.add((x0 + d, y0 + d))
        pixels.add((x0 + n - 1 - d, y0 + d))


def cursor(pixels, hot):
    xor = bytearray(128)
    mask = bytearray(b"\xff" * 128)
    for (x, y) in pixels:
        row = 31 - y  # bottom-up rows
        i = row * 4 + x // 8
        bit = 0x80 >> (x % 8)
        mask[i] &= ~bit & 0xFF  # black pixel: AND 0, XOR 0
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 256, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + bytes(xor) + bytes(mask)
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, hot[0], hot[1], len(image), 22) + image


def main():
    shapes = {}
    for number, inside, copy in ((101, True, False), (102, True, True), (103, False, False), (104, False, True)):
        p = set()
        arrow(p)
        box(p, 8, 18, 12, 9)
        if copy:
            plus(p, 14, 22)
        if not inside:
            cross(p, 22, 2, 7)
        shapes[number] = (p, (0, 0))
    p = set()
    arrow(p, mirrored=True)
    shapes[105] = (p, (31, 0))
    os.makedirs(os.path.join(HERE, "..", "cursors"), exist_ok=True)
    for number, (p, hot) in shapes.items():
        with open(os.path.join(HERE, "..", "cursors", f"cursor{number}.cur"), "wb") as f:
            f.write(cursor(p, hot))


if __name__ == "__main__":
    main()
