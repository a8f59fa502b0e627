#!/usr/bin/env python3
"""Draws the splash picture (data/media/splash.png): the title in block letters on a coloured
card with a shovel and a bone under it. Plain shapes, written by a small PNG writer; the same
script writes the same bytes.

    python3 tools/gen_splash.py [output file]     (default: the repository's data/media/splash.png)
"""

import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 270, 480
SKY = (58, 111, 216)
CARD = (242, 186, 96)
CARD_EDGE = (128, 64, 32)
LETTER = (96, 48, 24)
BONE = (252, 250, 242)
HANDLE = (112, 80, 48)
BLADE = (150, 156, 166)
GROUND = (123, 160, 91)

# Five-by-seven block letters of the title.
GLYPHS = {
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
}


class Canvas:
    def __init__(self, width, height, color):
        self.width, self.height = width, height
        self.rows = [[color] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.rows[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = color

    def disc(self, cx, cy, r, color):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < self.width and 0 <= y < self.height:
                    self.rows[y][x] = color

    def text(self, word, x, y, cell, color):
        for letter in word:
            for r, line in enumerate(GLYPHS[letter]):
                for c, on in enumerate(line):
                    if on == "1":
                        self.rect(x + c * cell, y + r * cell, x + (c + 1) * cell, y + (r + 1) * cell, color)
            x += 6 * cell

    def png(self):
        raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)   # 8-bit RGB
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
            chunk(b"IEND", b"")


def draw():
    c = Canvas(WIDTH, HEIGHT, SKY)
    c.rect(0, 330, WIDTH, HEIGHT, GROUND)
    # The card with its edge.
    c.rect(15, 120, 255, 300, CARD_EDGE)
    c.rect(21, 126, 249, 294, CARD)
    # "SKARROW": seven letters, each five cells wide with one between, centred on the card.
    cell = 5
    word = "SKARROW"
    width = (len(word) * 6 - 1) * cell
    c.text(word, (WIDTH - width) // 2, 155, cell, LETTER)
    # A bone under the title: a bar with two knobs at each end.
    c.rect(80, 240, 190, 256, BONE)
    for x in (78, 192):
        c.disc(x, 240, 10, BONE)
        c.disc(x, 256, 10, BONE)
    # A shovel standing in the ground.
    c.rect(131, 340, 139, 420, HANDLE)
    c.rect(121, 334, 149, 342, HANDLE)
    c.rect(123, 420, 147, 450, BLADE)
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                                                              "media", "splash.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(draw().png())


if __name__ == "__main__":
    main()
