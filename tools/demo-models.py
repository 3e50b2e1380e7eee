#!/usr/bin/env python3
"""Writes the two models whose imported figures the README and doc/models-and-pictures.md show,
as binary STL files: plate.stl, a plate with a hole as a CAD program gives it (z up, every face
cut into triangles), and knot.stl, a trefoil knot tube of 100 000 triangles (more than a figure
holds).
Usage: tools/demo-models.py FOLDER"""
import math
import os
import struct
import sys


def write_stl(path, triangles):
    with open(path, "wb") as f:
        f.write(b"demo model".ljust(80, b" "))
        f.write(struct.pack("<I", len(triangles)))
        for a, b, c in triangles:
            f.write(struct.pack("<3f", 0, 0, 0))
            for v in (a, b, c):
                f.write(struct.pack("<3f", *v))
            f.write(b"\0\0")


def quad(a, b, c, d):
    return [(a, b, c), (a, c, d)]


def plate(width=60.0, depth=40.0, height=8.0, hole=10.0, steps=48):
    # The angles of the hole's points, and the plate's corners among them, so that the rays from
    # the centre meet the outline at its corners.
    corners = [math.atan2(sy * depth / 2, sx * width / 2) % (2 * math.pi)
               for sx, sy in ((1, 1), (-1, 1), (-1, -1), (1, -1))]
    angles = sorted(set([2 * math.pi * i / steps for i in range(steps)] + corners))

    def outline(t):
        dx, dy = math.cos(t), math.sin(t)
        s = min(width / 2 / abs(dx) if dx else math.inf, depth / 2 / abs(dy) if dy else math.inf)
        return (dx * s, dy * s)

    inner = [(hole * math.cos(t), hole * math.sin(t)) for t in angles]
    outer = [outline(t) for t in angles]
    tris = []
    n = len(angles)
    for i in range(n):
        j = (i + 1) % n
        for z, up in ((height, True), (0.0, False)):
            a, b = inner[i] + (z,), inner[j] + (z,)
            c, d = outer[j] + (z,), outer[i] + (z,)
            tris += quad(a, d, c, b) if up else quad(a, b, c, d)
        tris += quad(inner[i] + (0.0,), inner[i] + (height,), inner[j] + (height,), inner[j] + (0.0,))
        tris += quad(outer[i] + (0.0,), outer[j] + (0.0,), outer[j] + (height,), outer[i] + (height,))
    return tris


def knot(rings=500, tubes=100, tube=0.35):
    def centre(t):
        return (math.sin(t) + 2 * math.sin(2 * t), math.cos(t) - 2 * math.cos(2 * t), -math.sin(3 * t))

    def sub(a, b):
        return tuple(x - y for x, y in zip(a, b))

    def cross(a, b):
        return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])

    def unit(a):
        length = math.sqrt(sum(x * x for x in a))
        return tuple(x / length for x in a)

    grid = []
    for i in range(rings):
        t = 2 * math.pi * i / rings
        p = centre(t)
        tangent = unit(sub(centre(t + 1e-4), centre(t - 1e-4)))
        normal = unit(cross(tangent, (0, 0, 1)))
        binormal = cross(tangent, normal)
        ring = []
        for j in range(tubes):
            v = 2 * math.pi * j / tubes
            ring.append(tuple(p[k] + tube * (math.cos(v) * normal[k] + math.sin(v) * binormal[k])
                              for k in range(3)))
        grid.append(ring)
    tris = []
    for i in range(rings):
        for j in range(tubes):
            a, b = grid[i][j], grid[(i + 1) % rings][j]
            c, d = grid[(i + 1) % rings][(j + 1) % tubes], grid[i][(j + 1) % tubes]
            tris += quad(a, b, c, d)
    return tris


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write_stl(os.path.join(folder, "plate.stl"), plate())
    write_stl(os.path.join(folder, "knot.stl"), knot())
