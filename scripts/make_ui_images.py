#!/usr/bin/env python3
"""Draws the in-level panels' pictures into assets/ui/images: the star of the level complete
panel, white (the layouts tint it), antialiased by 4x4 supersampling. Run it when the look
changes and commit the result."""
import math
import pathlib

from png_file import png

SIZE = 128
SAMPLES = 4


def star_polygon(points=5, outer=0.48, inner=0.19):
    # Ten corners of a five-pointed star centred in the unit square, one point up.
    corners = []
    for k in range(2 * points):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / points
        corners.append((0.5 + r * math.sin(a), 0.54 - r * math.cos(a)))
    return corners


STAR = star_polygon()


def inside_star(x, y):
    # Even-odd rule against the star's outline.
    inside = False
    for (x1, y1), (x2, y2) in zip(STAR, STAR[1:] + STAR[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def star_pixels():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            hits = sum(inside_star((px + (i + 0.5) / SAMPLES) / SIZE, (py + (j + 0.5) / SAMPLES) / SIZE)
                       for i in range(SAMPLES) for j in range(SAMPLES))
            row += bytes([255, 255, 255, round(255 * hits / SAMPLES ** 2)])
        rows.append(bytes(row))
    return b"".join(rows)


out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "ui" / "images" / "star.png"
out.write_bytes(png(SIZE, SIZE, star_pixels()))
print(out)
