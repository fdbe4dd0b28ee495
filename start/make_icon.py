#!/usr/bin/env python3
"""Write varno-unify.ico: one 16x16 32-bit image, green rounded square with a white arrow."""

import os
import struct

SIZE = 16
RADIUS = 4.0          # large enough that the outermost corner pixel is fully clear
SAMPLES = 8           # supersampling per axis for the anti-aliased corners
GREEN = (0, 153, 76)
WHITE = (255, 255, 255)


def inside_rounded_square(x, y):
    # Distance test only matters near the corners; elsewhere the square is solid.
    cx = min(max(x, RADIUS), SIZE - RADIUS)
    cy = min(max(y, RADIUS), SIZE - RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= RADIUS ** 2


def coverage(px, py):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if inside_rounded_square(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def arrow_pixels():
    # Drawn on whole pixels so it stays crisp at 16 px: 2 px shaft, stepped 45 degree head.
    cells = set()
    for x in range(3, 8):
        cells.update({(x, 7), (x, 8)})
    for step, x in enumerate(range(8, 13)):
        for y in range(3 + step, 13 - step):
            cells.add((x, y))
    return cells


def build_image():
    arrow = arrow_pixels()
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            alpha = round(255 * coverage(x, y))
            colour = WHITE if (x, y) in arrow else GREEN
            row.append((colour, alpha))
        rows.append(row)
    return rows


def encode_ico(rows):
    xor = bytearray()
    for row in reversed(rows):  # DIB rows run bottom-up
        for (r, g, b), a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((SIZE + 31) // 32) * 4
    and_mask = bytes(mask_stride * SIZE)  # alpha carries transparency, so the mask is empty
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + bytes(xor) + and_mask
    icondir = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return icondir + entry + image


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'varno-unify.ico')
    with open(out, 'wb') as f:
        f.write(encode_ico(build_image()))


if __name__ == '__main__':
    main()
