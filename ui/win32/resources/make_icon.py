#!/usr/bin/env python3
"""Writes pelvar.ico: images of 16, 20, 24, 32, 40, 48 and 256 pixels (32-bit
colour with alpha), one for each size a display scale from 100 % to 200 % asks for.

The picture: a blue disk drive body with a yellow arrow pointing into it.
Run it again after changing the drawing; the .ico is kept in the repository.
"""
import struct
import sys


def pixel(x, y, size):
    """RGBA of one pixel, drawn on a 32x32 grid and scaled for smaller sizes."""
    s = 32.0 / size
    gx, gy = (x + 0.5) * s, (y + 0.5) * s
    # Yellow arrow, pointing down into the drive.
    if 13 <= gx <= 19 and 2 <= gy <= 10:
        return (250, 210, 30, 255)
    if 10 <= gy <= 16 and abs(gx - 16) <= (16 - gy) + 0.5:
        return (250, 210, 30, 255)
    # Drive body: dark outline, blue face, a light slot and a green lamp.
    if 4 <= gx <= 28 and 16 <= gy <= 29:
        if gx < 5.5 or gx > 26.5 or gy < 17.5 or gy > 27.5:
            return (20, 30, 70, 255)
        if 8 <= gx <= 20 and 21 <= gy <= 23:
            return (200, 210, 230, 255)
        if 23 <= gx <= 25 and 21 <= gy <= 23:
            return (40, 220, 60, 255)
        return (40, 90, 200, 255)
    return (0, 0, 0, 0)


def image(size):
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        for x in range(size):
            r, g, b, a = pixel(x, y, size)
            rows.append(struct.pack("<BBBB", b, g, r, a))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            if pixel(x, y, size)[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + bytes(and_mask)


def main(path):
    sizes = (16, 20, 24, 32, 40, 48, 256)
    images = [image(size) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        # The directory writes 256 as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "pelvar.ico")
