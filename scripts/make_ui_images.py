#!/usr/bin/env python3
"""Draws the UI's pictures into assets/ui/images, antialiased by 4x4 supersampling: the star of
the level complete panel and the padlock of the daily reward's locked days, white (the layouts
tint them), and the gold coin shown beside every coin count and price, in its own colours. Run it when the look changes and commit the result."""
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


def supersampled(colour_at):
    # RGBA rows of SIZE x SIZE pixels, each the mean of SAMPLES^2 (r, g, b, a) samples in 0..1.
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            samples = [colour_at((px + (i + 0.5) / SAMPLES) / SIZE, (py + (j + 0.5) / SAMPLES) / SIZE)
                       for i in range(SAMPLES) for j in range(SAMPLES)]
            a = sum(s[3] for s in samples)
            # Colour averaged over the covered samples, so edges do not darken; a clear pixel
            # keeps the colour beside it, so filtering does not bring in a fringe.
            weights = [s[3] for s in samples] if a else [1] * len(samples)
            rgb = [sum(s[c] * w for s, w in zip(samples, weights)) / sum(weights) for c in range(3)]
            row += bytes([round(255 * c) for c in rgb] + [round(255 * a / len(samples))])
        rows.append(bytes(row))
    return b"".join(rows)


def star_colour(x, y):
    return (1, 1, 1, 1 if inside_star(x, y) else 0)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


RIM = (0.78, 0.50, 0.06)
FACE = (1.0, 0.80, 0.16)
SHINE = (1.0, 0.93, 0.55)
EMBOSS = (0.86, 0.58, 0.08)


def coin_colour(x, y):
    # A gold coin seen face on: a darker rim, a face lit from the top left, a star struck in it.
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    if r > 0.48:
        return RIM + (0,)
    if r > 0.39:
        return RIM + (1,)
    light = max(0.0, min(1.0, 0.5 - (dx + dy) * 1.1))  # brighter toward the top left
    face = mix(FACE, SHINE, light * light)
    # The star at 55 % size, centred on the face.
    if inside_star(0.5 + (x - 0.5) / 0.55, 0.54 + (y - 0.5) / 0.55):
        face = mix(EMBOSS, face, 0.25)
    return face + (1,)


def lock_colour(x, y):
    # A padlock: a round shackle over a rounded body with a keyhole cut through it.
    def in_rounded_box(x0, y0, x1, y1, radius):
        cx, cy = min(max(x, x0 + radius), x1 - radius), min(max(y, y0 + radius), y1 - radius)
        return math.hypot(x - cx, y - cy) <= radius
    body = in_rounded_box(0.16, 0.44, 0.84, 0.94, 0.08)
    ring = math.hypot(x - 0.5, y - 0.42)
    shackle = 0.17 <= ring <= 0.27 and y <= 0.46
    keyhole = math.hypot(x - 0.5, y - 0.63) <= 0.075 or (abs(x - 0.5) <= 0.035 and 0.63 <= y <= 0.80)
    return (1, 1, 1, 1 if (body and not keyhole) or shackle else 0)


folder = pathlib.Path(__file__).resolve().parent.parent / "assets" / "ui" / "images"
for name, colour_at in (("star.png", star_colour), ("coin.png", coin_colour), ("lock.png", lock_colour)):
    out = folder / name
    out.write_bytes(png(SIZE, SIZE, supersampled(colour_at)))
    print(out)
