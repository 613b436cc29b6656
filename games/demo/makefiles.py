#!/usr/bin/env python3
"""Writes the demo game's pictures and font beside this script.

Run it again after changing a glyph; the files it writes are committed so that a build needs
no Python.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# A 5 x 7 pixel font: each glyph is seven rows of five pixels, "#" set. Lower-case letters use
# the capitals' glyphs.
GLYPHS = {
    " ": ["     "] * 7,
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "],
    '"': [" # # ", " # # ", "     ", "     ", "     ", "     ", "     "],
    "#": [" # # ", "#####", " # # ", " # # ", " # # ", "#####", " # # "],
    "%": ["##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"],
    "&": [" #   ", "# #  ", "# #  ", " #   ", "# # #", "#  # ", " ## #"],
    "'": ["  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "],
    "(": ["   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "],
    ")": [" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "],
    "*": ["     ", "  #  ", "# # #", " ### ", "# # #", "  #  ", "     "],
    "+": ["     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "],
    ",": ["     ", "     ", "     ", "     ", "  ## ", "   # ", "  #  "],
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    "/": ["     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    ":": ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    ";": ["     ", " ##  ", " ##  ", "     ", " ##  ", "  #  ", " #   "],
    "<": ["   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "],
    "=": ["     ", "     ", "#####", "     ", "#####", "     ", "     "],
    ">": [" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["###  ", "#  # ", "#   #", "#   #", "#   #", "#  # ", "###  "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "[": [" ### ", " #   ", " #   ", " #   ", " #   ", " #   ", " ### "],
    "]": [" ### ", "   # ", "   # ", "   # ", "   # ", "   # ", " ### "],
    "_": ["     ", "     ", "     ", "     ", "     ", "     ", "#####"],
}

CELL_W, CELL_H, SCALE, COLUMNS = 6, 9, 2, 16


def png(width, height, rgba_rows):
    """A PNG of 8-bit RGBA rows (each a bytes object of width * 4)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + row for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def font():
    """font.png (white glyphs on transparent) and its AngelCode BMFont XML description."""
    chars = list(GLYPHS)
    rows = (len(chars) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_W * SCALE, rows * CELL_H * SCALE
    pixels = [[0] * width for _ in range(height)]
    places = {}
    for n, ch in enumerate(chars):
        cx, cy = (n % COLUMNS) * CELL_W * SCALE, (n // COLUMNS) * CELL_H * SCALE
        places[ch] = (cx, cy)
        for y, line in enumerate(GLYPHS[ch]):
            for x, bit in enumerate(line):
                if bit == "#":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            pixels[cy + SCALE + y * SCALE + dy][cx + x * SCALE + dx] = 255
    rgba = [bytes(v for a in row for v in (255, 255, 255, a)) for row in pixels]
    entries = []
    codes = [(ord(c), places[c]) for c in chars]
    codes += [(ord(c.lower()), places[c]) for c in chars if c.isalpha()]
    for code, (x, y) in sorted(codes):
        entries.append(f'    <char id="{code}" x="{x}" y="{y}" width="{CELL_W * SCALE}" '
                       f'height="{CELL_H * SCALE}" xoffset="0" yoffset="0" '
                       f'xadvance="{CELL_W * SCALE}" page="0" chnl="15"/>')
    xml = "\n".join([
        '<?xml version="1.0"?>',
        "<font>",
        f'  <info face="demo5x7" size="{CELL_H * SCALE}" bold="0" italic="0" charset="" '
        'unicode="1" stretchH="100" smooth="0" aa="1" padding="0,0,0,0" spacing="0,0"/>',
        f'  <common lineHeight="{CELL_H * SCALE}" base="{8 * SCALE}" scaleW="{width}" '
        f'scaleH="{height}" pages="1" packed="0"/>',
        "  <pages>",
        '    <page id="0" file="font.png"/>',
        "  </pages>",
        f'  <chars count="{len(entries)}">',
        *entries,
        "  </chars>",
        "</font>",
        "",
    ])
    return png(width, height, rgba), xml


def hole(size=256):
    """A white disc on transparent: the shape of the hole transition."""
    r = size / 2
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            inside = (x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2 <= r * r
            row += bytes((255, 255, 255, 255 if inside else 0))
        rows.append(bytes(row))
    return png(size, size, rows)


def write(name, data, mode="wb"):
    with open(os.path.join(HERE, name), mode) as f:
        f.write(data)


def main():
    font_png, font_xml = font()
    write("font.png", font_png)
    write("font.xml", font_xml.encode("ascii"))
    write("hole.png", hole())
    write("game.nfo", b"Tavrik Demo\r\n480\r\n640\r\n")


if __name__ == "__main__":
    main()
