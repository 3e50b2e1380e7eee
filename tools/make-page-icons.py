#!/usr/bin/python3
"""Draws the page's icons from the program's own screen: the view of the sample cube, as
`trimensa render` makes it, cut to the figure (the legends left out), enlarged by whole pixels
and centred on the screen's background in squares of 192 and 512 pixels.

Usage: make-page-icons.py PATH/TO/trimensa OUTPUT_FOLDER
Writes icon-192.png and icon-512.png (frontends/web/page/ holds the ones the page uses).
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
LEGEND_TOP = 184  # the view's two rows of key legends begin here
SIZES = (192, 512)


def read_png(path):
    """An 8-bit RGB PNG as `trimensa render` writes it: width, height, rows of (r, g, b)."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour != 2:
                raise SystemExit(f"{path}: not 8-bit RGB")
        elif kind == b"IDAT":
            idat += chunk
    raw, stride, rows, previous = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up, corner = previous[i], previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                best = min((abs(p - left), 0, left), (abs(p - up), 1, up),
                           (abs(p - corner), 2, corner))[2]
                line[i] = (line[i] + best) & 255
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(
            ">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    binary, folder = sys.argv[1:]
    with tempfile.TemporaryDirectory() as scratch:
        screen = os.path.join(scratch, "cube.png")
        subprocess.run([binary, "render", os.path.join(SOURCE, "data", "CUBE.FIG"), "-o", screen,
                        "--rotate", "Y:30", "--rotate", "X:-20", "--scale", "2.5",
                        "--background", "1"], check=True)
        width, _, rows = read_png(screen)
    background = rows[0][0]
    drawn = [(x, y) for y in range(LEGEND_TOP) for x in range(width) if rows[y][x] != background]
    left, right = min(x for x, _ in drawn), max(x for x, _ in drawn)
    top, bottom = min(y for _, y in drawn), max(y for _, y in drawn)
    side = max(right - left, bottom - top) + 9
    x0, y0 = (left + right - side) // 2 + 1, (top + bottom - side) // 2 + 1
    for size in SIZES:
        scale = max(int(size * 0.8) // side, 1)  # the figure within the icon's safe circle
        margin = (size - side * scale) // 2
        icon = [[background] * size for _ in range(size)]
        for y in range(side * scale):
            for x in range(side * scale):
                sx, sy = x0 + x // scale, y0 + y // scale
                if 0 <= sy < LEGEND_TOP and 0 <= sx < width:
                    icon[margin + y][margin + x] = rows[sy][sx]
        write_png(os.path.join(folder, f"icon-{size}.png"), icon)
    return 0


if __name__ == "__main__":
    sys.exit(main())
