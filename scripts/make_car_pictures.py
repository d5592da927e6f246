#!/usr/bin/env python3
"""Draws each car's picture for the menus (the purchase prompt, the daily reward's car) from the
car's own model: the boxes, wedges and cylinders of assets/vehicles/<car>.json, seen from the
front right and a little above, flat-shaded under one sun, on a clear background, antialiased by
supersampling. Writes assets/ui/images/cars/<car>.png. Run it when a car's look changes and
commit the result.

    scripts/make_car_pictures.py
"""
import json
import math
import pathlib

from png_file import png

ROOT = pathlib.Path(__file__).resolve().parent.parent
CARS = ["rocket_car_red", "rocket_car_green", "monster_truck", "school_bus"]
WIDTH, HEIGHT, SAMPLES = 480, 240, 3
SEGMENTS = 20
SUN = (0.45, 0.8, 0.4)   # towards the light, normalised below
VIEW_YAW, VIEW_PITCH = 28.0, 16.0  # degrees: nose turned towards the viewer, seen from above


def normalise(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / n for c in v)


SUN = normalise(SUN)


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def rotation(degrees):
    # As the engine's Euler(): Ry * Rx * Rz.
    x, y, z = (math.radians(d) for d in degrees)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    return mat_mul(ry, mat_mul(rx, rz))


IDENTITY = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]


def colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))


def unit_shape(shape):
    """Triangles of a unit shape centred on the origin, as the renderer builds them."""
    h = 0.5
    quads = []
    if shape == "Box":
        for axis in range(3):
            for side in (-1, 1):
                def corner(a, b):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = side * h
                    p[(axis + 1) % 3] = a * h
                    p[(axis + 2) % 3] = b * h
                    return tuple(p)
                quads.append([corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)])
    elif shape == "Wedge":
        quads += [[(-h, -h, -h), (h, -h, -h), (h, -h, h), (-h, -h, h)],
                  [(-h, -h, h), (h, -h, h), (h, h, h), (-h, h, h)],
                  [(-h, -h, -h), (h, -h, -h), (h, h, h), (-h, h, h)]]
        for x in (-h, h):
            quads.append([(x, -h, -h), (x, -h, h), (x, h, h)])
    elif shape in ("Cylinder", "Cone", "Sphere"):
        top = 0.0 if shape == "Cone" else 1.0
        for i in range(SEGMENTS):
            a0, a1 = 2 * math.pi * i / SEGMENTS, 2 * math.pi * (i + 1) / SEGMENTS
            d0, d1 = (math.cos(a0) * h, math.sin(a0) * h), (math.cos(a1) * h, math.sin(a1) * h)
            quads.append([(d0[0], -h, d0[1]), (d1[0], -h, d1[1]),
                          (d1[0] * top, h, d1[1] * top), (d0[0] * top, h, d0[1] * top)])
            quads.append([(0, -h, 0), (d0[0], -h, d0[1]), (d1[0], -h, d1[1])])
            if top:
                quads.append([(0, h, 0), (d0[0], h, d0[1]), (d1[0], h, d1[1])])
    triangles = []
    for q in quads:
        triangles.append((q[0], q[1], q[2]))
        if len(q) == 4:
            triangles.append((q[0], q[2], q[3]))
    return triangles


def renderer_triangles(renderer, place):
    """World triangles with their colours of one MeshRenderer; `place` maps local to world."""
    base = renderer.get("color", "#FFFFFF")
    parts = list(renderer.get("parts", []))
    if renderer.get("drawMainShape", True) and "shape" in renderer:
        parts.insert(0, {"shape": renderer["shape"], "size": renderer.get("size", [1, 1, 1]),
                         "rotation": renderer.get("rotation", [0, 0, 0]), "color": base})
    out = []
    for part in parts:
        size = part.get("size", [1, 1, 1])
        turn = rotation(part.get("rotation", [0, 0, 0]))
        centre = part.get("center", [0, 0, 0])
        tint = colour(part.get("color", base))
        for tri in unit_shape(part["shape"]):
            world = tuple(place(tuple(c + o for c, o in zip(
                apply(turn, tuple(v * s for v, s in zip(p, size))), centre))) for p in tri)
            out.append((world, tint, part.get("emissive", False)))
    return out


def collect(node, turn=IDENTITY, offset=(0, 0, 0), out=None):
    out = [] if out is None else out
    position = node.get("position", [0, 0, 0])
    here_turn = mat_mul(turn, rotation(node.get("rotation", [0, 0, 0])))
    here = tuple(o + c for o, c in zip(offset, apply(turn, position)))
    for component in node.get("components", []):
        if component.get("type") == "MeshRenderer":
            out += renderer_triangles(component, lambda p: tuple(
                h + c for h, c in zip(here, apply(here_turn, p))))
    for child in node.get("children", []):
        collect(child, here_turn, here, out)
    return out


def draw(triangles):
    view = mat_mul(rotation((VIEW_PITCH, 0, 0)), rotation((0, -VIEW_YAW, 0)))
    # The car's nose (+z) to the right of the picture, then turned and tilted towards the viewer
    # (+z of the view is towards the viewer).
    face_right = rotation((0, 90, 0))
    view = mat_mul(view, face_right)
    shaded = []
    for world, tint, emissive in triangles:
        a, b, c = world
        n = normalise(tuple(
            (b[(i + 1) % 3] - a[(i + 1) % 3]) * (c[(i + 2) % 3] - a[(i + 2) % 3]) -
            (b[(i + 2) % 3] - a[(i + 2) % 3]) * (c[(i + 1) % 3] - a[(i + 1) % 3]) for i in range(3)))
        projected = [apply(view, p) for p in world]
        facing = apply(view, n)[2]
        if facing < 0:  # seen from behind: the other side of the same face
            n = tuple(-x for x in n)
        light = 1.0 if emissive else 0.45 + 0.55 * max(0.0, sum(x * s for x, s in zip(n, SUN)))
        shaded.append((projected, tuple(min(1.0, t * light) for t in tint)))
    xs = [p[0] for tri, _ in shaded for p in tri]
    ys = [p[1] for tri, _ in shaded for p in tri]
    span = max((max(xs) - min(xs)) / WIDTH, (max(ys) - min(ys)) / HEIGHT) * 1.08
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    w, h = WIDTH * SAMPLES, HEIGHT * SAMPLES
    scale = SAMPLES / span
    depth = [[-1e9] * w for _ in range(h)]
    pixels = [[None] * w for _ in range(h)]
    for tri, tint in shaded:
        pts = [((p[0] - cx) * scale + w / 2, (cy - p[1]) * scale + h / 2, p[2]) for p in tri]
        (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = pts
        area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        if abs(area) < 1e-9:
            continue
        for py in range(max(0, int(min(y0, y1, y2))), min(h, int(max(y0, y1, y2)) + 1)):
            for px in range(max(0, int(min(x0, x1, x2))), min(w, int(max(x0, x1, x2)) + 1)):
                sx, sy = px + 0.5, py + 0.5
                w0 = ((x1 - sx) * (y2 - sy) - (x2 - sx) * (y1 - sy)) / area
                w1 = ((x2 - sx) * (y0 - sy) - (x0 - sx) * (y2 - sy)) / area
                w2 = 1 - w0 - w1
                if w0 < -1e-6 or w1 < -1e-6 or w2 < -1e-6:
                    continue
                z = w0 * z0 + w1 * z1 + w2 * z2
                if z > depth[py][px]:
                    depth[py][px] = z
                    pixels[py][px] = tint
    rows = []
    for y in range(HEIGHT):
        row = bytearray([0])
        for x in range(WIDTH):
            r = g = b = a = 0.0
            for j in range(SAMPLES):
                for i in range(SAMPLES):
                    p = pixels[y * SAMPLES + j][x * SAMPLES + i]
                    if p:
                        r, g, b, a = r + p[0], g + p[1], b + p[2], a + 1
            n = SAMPLES * SAMPLES
            row += bytes([round(255 * r / a) if a else 0, round(255 * g / a) if a else 0,
                          round(255 * b / a) if a else 0, round(255 * a / n)])
        rows.append(bytes(row))
    return b"".join(rows)


out_dir = ROOT / "assets" / "ui" / "images" / "cars"
out_dir.mkdir(parents=True, exist_ok=True)
for car in CARS:
    model = json.loads((ROOT / "assets" / "vehicles" / f"{car}.json").read_text())
    target = out_dir / f"{car}.png"
    target.write_bytes(png(WIDTH, HEIGHT, draw(collect(model))))
    print(target)
