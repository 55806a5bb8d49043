#!/usr/bin/env python3
"""Draws the suite's two logos as PNG files: Ormixlogo.png (upright: a lattice mast sending
waves over a red-white-blue band) and Ormixkl.png (wide: the word QUAM beside a small mast).
The programs stretch them into boxes of about 7 by 8 and 14 by 4 text cells, so the pictures
are drawn in those proportions, in plain colours that survive a 256-colour screen."""

import argparse
import math
import struct
import zlib

from quamdata import write_file

BLUE_DARK = (16, 32, 96)
BLUE = (0, 64, 160)
ORANGE = (255, 128, 0)
YELLOW = (255, 224, 64)
WHITE = (255, 255, 255)
RED = (200, 16, 32)

GLYPHS = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.rows = [[colour] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.rows[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = colour

    def polygon(self, points, colour):
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        top = max(0, int(min(p[1] for p in points)))
        bottom = min(self.height, int(math.ceil(max(p[1] for p in points))))
        for y in range(top, bottom):
            cy = y + 0.5
            crossings = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= cy) != (yb <= cy):
                    crossings.append(xa + (cy - ya) * (xb - xa) / (yb - ya))
            crossings.sort()
            for left, right in zip(crossings[::2], crossings[1::2]):
                self.rect(int(math.ceil(left - 0.5)), y, int(math.floor(right - 0.5)) + 1,
                          y + 1, colour)

    def line(self, xa, ya, xb, yb, width, colour):
        length = math.hypot(xb - xa, yb - ya)
        nx, ny = -(yb - ya) / length * width / 2, (xb - xa) / length * width / 2
        self.polygon([(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny),
                      (xa - nx, ya - ny)], colour)

    def arc(self, cx, cy, r_in, r_out, start, end, colour):
        """A ring segment; angles in degrees, 0 to the right, counted towards the top."""
        for y in range(max(0, int(cy - r_out)), min(self.height, int(cy + r_out) + 1)):
            for x in range(max(0, int(cx - r_out)), min(self.width, int(cx + r_out) + 1)):
                dx, dy = x + 0.5 - cx, cy - (y + 0.5)
                if r_in <= math.hypot(dx, dy) <= r_out:
                    if start <= math.degrees(math.atan2(dy, dx)) <= end:
                        self.rows[y][x] = colour

    def text(self, word, x, y, scale, colour):
        for glyph in word:
            for gy, line in enumerate(GLYPHS[glyph]):
                for gx, cell in enumerate(line):
                    if cell == "#":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale,
                                  y + (gy + 1) * scale, colour)
            x += 6 * scale

    def png(self):
        raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in self.rows)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mast(canvas, cx, top, bottom, half_base, colour, bar):
    """A lattice mast: two legs, cross bracing, a tip with waves drawn by the caller."""
    half_top = max(2.0, half_base / 8)
    canvas.line(cx - half_base, bottom, cx - half_top, top, bar, colour)
    canvas.line(cx + half_base, bottom, cx + half_top, top, bar, colour)
    steps = 6
    for i in range(steps):
        ya = bottom - (bottom - top) * i / steps
        yb = bottom - (bottom - top) * (i + 1) / steps
        wa = half_base - (half_base - half_top) * i / steps
        wb = half_base - (half_base - half_top) * (i + 1) / steps
        canvas.line(cx - wa, ya, cx + wb, yb, bar * 0.6, colour)
        canvas.line(cx + wa, ya, cx - wb, yb, bar * 0.6, colour)
        canvas.line(cx - wb, yb, cx + wb, yb, bar * 0.6, colour)
    canvas.line(cx, top, cx, top - bar * 4, bar * 0.7, colour)


def waves(canvas, cx, cy, first, step, count, thickness, colour):
    for i in range(count):
        r = first + i * step
        canvas.arc(cx, cy, r, r + thickness, 20, 70, colour)
        canvas.arc(cx, cy, r, r + thickness, 110, 160, colour)


def flag_band(canvas, top, stripe):
    for i, colour in enumerate((RED, WHITE, BLUE)):
        canvas.rect(0, top + i * stripe, canvas.width, top + (i + 1) * stripe, colour)


def large_logo():
    c = Canvas(128, 288, BLUE_DARK)
    c.rect(0, 0, 128, 6, ORANGE)
    waves(c, 64, 58, 12, 14, 3, 5, YELLOW)
    mast(c, 64, 62, 196, 34, ORANGE, 5)
    c.rect(14, 196, 114, 200, ORANGE)
    c.text("QUAM", 17, 212, 4, WHITE)
    flag_band(c, 252, 12)
    return c


def small_logo():
    c = Canvas(336, 192, WHITE)
    c.rect(0, 0, 336, 10, ORANGE)
    c.rect(0, 10, 336, 162, BLUE_DARK)
    waves(c, 58, 52, 10, 11, 3, 4, YELLOW)
    mast(c, 58, 56, 150, 26, ORANGE, 5)
    c.text("QUAM", 112, 58, 8, WHITE)
    flag_band(c, 162, 10)
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the program folder")
    args = parser.parse_args()
    write_file(f"{args.out}/Ormixlogo.png", large_logo().png())
    write_file(f"{args.out}/Ormixkl.png", small_logo().png())


if __name__ == "__main__":
    main()
