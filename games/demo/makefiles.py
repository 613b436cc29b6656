#!/usr/bin/env python3
"""Writes the demo game's description folder beside this script, for makegame to turn into a
data folder: the pictures (gfx/), the sounds and voices (sfx/), the music (music/), the game
font (fonts/demo/), game.001 and game.002 (whose fixed-size blocks are too long to keep by
hand), game.nfo and the loose files font.png, font.xml, hole.png and loading.png. game.003,
the scripts, is written by hand.

Everything is drawn from simple shapes, and sounded from plain tones, with the standard library
only. Run it again after a change; what it writes is committed so that a build needs no Python.
"""
import math
import os
import struct
import unicodedata
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 640, 480
CELL = HEIGHT // 24  # the walk-map cell of a 480-pixel game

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


# ---------------------------------------------------------------------------------------------
# Pictures

def png(width, height, rgba_rows):
    """A PNG of 8-bit RGBA rows (each a bytes object of width * 4)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\x00" + row for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgba(colour):
    return bytes(colour) if len(colour) == 4 else bytes(colour) + b"\xff"


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Canvas:
    """RGBA pixels with the few shapes the demo is drawn from; everything is clipped."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.px = bytearray(rgba(fill) * (width * height))

    def span(self, y, x0, x1, colour):
        """Pixels x0 <= x < x1 of row y."""
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        if 0 <= y < self.h and x0 < x1:
            i = (y * self.w + x0) * 4
            self.px[i:i + (x1 - x0) * 4] = rgba(colour) * (x1 - x0)

    def rect(self, x0, y0, x1, y1, colour):
        x0, y0, x1, y1 = (round(v) for v in (x0, y0, x1, y1))
        for y in range(max(0, y0), min(self.h, y1)):
            self.span(y, x0, x1, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(max(0, math.floor(cy - ry)), min(self.h, math.ceil(cy + ry) + 1)):
            d = 1 - ((y + 0.5 - cy) / ry) ** 2
            if d >= 0:
                half = rx * math.sqrt(d)
                self.span(y, round(cx - half), round(cx + half), colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def polygon(self, points, colour):
        """Even-odd scan-line fill through the pixel centres."""
        ys = [p[1] for p in points]
        for y in range(max(0, math.floor(min(ys))), min(self.h, math.ceil(max(ys)) + 1)):
            yc, xs = y + 0.5, []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                self.span(y, round(a), round(b), colour)

    def bands(self, y0, y1, top, bottom, steps):
        """A vertical gradient in flat bands, the look of the whole demo."""
        for k in range(steps):
            a = y0 + (y1 - y0) * k // steps
            b = y0 + (y1 - y0) * (k + 1) // steps
            self.rect(0, a, self.w, b, mix(top, bottom, k / max(1, steps - 1)))

    def text(self, x, y, words, scale, colour):
        for n, ch in enumerate(words.upper()):
            for row, line in enumerate(GLYPHS.get(ch, GLYPHS[" "])):
                for col, bit in enumerate(line):
                    if bit == "#":
                        px = x + (n * 6 + col) * scale
                        self.rect(px, y + row * scale, px + scale, y + (row + 1) * scale, colour)

    def alpha(self, x, y):
        return self.px[(y * self.w + x) * 4 + 3] if 0 <= x < self.w and 0 <= y < self.h else 0

    def outline(self, colour=(40, 28, 30)):
        """A one-pixel dark rim around every opaque shape, so sprites read on any background."""
        edge = [(x, y) for y in range(self.h) for x in range(self.w)
                if self.alpha(x, y) == 0 and any(self.alpha(x + dx, y + dy)
                                                 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
        for x, y in edge:
            self.span(y, x, x + 1, colour)
        return self

    def mirrored(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                i, j = (y * self.w + x) * 4, (y * self.w + self.w - 1 - x) * 4
                out.px[j:j + 4] = self.px[i:i + 4]
        return out

    def png(self):
        stride = self.w * 4
        return png(self.w, self.h, [bytes(self.px[y * stride:(y + 1) * stride])
                                    for y in range(self.h)])


# ---------------------------------------------------------------------------------------------
# Rooms: two 640 x 480 main pictures, each over a parallax picture wider than the room that the
# engine draws first, at half the room's speed: the garden's sky is open onto distant hills,
# and the cottage's window looks out onto the meadow. The objects that change (doors, key,
# chest) and the things Mira walks behind or in front of are separate pictures.

SKY_TOP, SKY_LOW = (96, 160, 222), (200, 228, 246)
GRASS_FAR, GRASS_NEAR = (132, 190, 96), (74, 138, 62)
WALL, ROOF, WOOD, DARK = (238, 224, 190), (168, 78, 58), (134, 88, 52), (58, 38, 30)
LEAF, LEAF_DARK, LEAF_LIGHT = (62, 128, 70), (44, 100, 56), (96, 160, 88)
CLEAR = (0, 0, 0, 0)
PARALLAX_WIDTH = 800  # wider than the rooms: the parallax layer lies behind all of each room


def tree(c, x, ground, scale=1.0, apples=True):
    def s(v):
        return v * scale
    c.rect(x - s(9), ground - s(130), x + s(9), ground, WOOD)
    c.rect(x - s(9), ground - s(130), x - s(3), ground, (110, 70, 42))
    for dx, dy, r, colour in ((0, -170, 52, LEAF), (-38, -140, 40, (56, 118, 64)),
                              (36, -136, 42, (56, 118, 64)), (6, -192, 34, (78, 146, 80))):
        c.circle(x + s(dx), ground + s(dy), s(r), colour)
    if apples:
        for dx, dy in ((-20, -160), (24, -150), (-4, -196), (30, -190)):
            c.circle(x + s(dx), ground + s(dy), s(5), (208, 64, 60))


def cloud(c, x, y, s, colour=(250, 252, 255)):
    for dx, dy, r in ((0, 0, 26), (-26, 8, 18), (26, 8, 20), (10, -12, 18)):
        c.ellipse(x + dx * s, y + dy * s, r * s * 1.3, r * s, colour)


def hills(c, base, amplitude, waves, colour):
    """A ridge across the whole picture, filled down to its bottom edge."""
    def top(x):
        return base + sum(a * math.sin(x / w + p) for a, w, p in zip(amplitude, *waves))
    c.polygon([(x, top(x)) for x in range(0, c.w + 8, 8)] + [(c.w, c.h), (0, c.h)], colour)


def sky(c, y1):
    c.bands(0, y1, SKY_TOP, SKY_LOW, 10)


def countryside(c, horizon, church):
    """Far blue hills, then nearer green ones with a few round trees and a little church."""
    hills(c, horizon - 30, (16, 9), ((120, 47), (0.3, 2.0)), (150, 176, 196))
    hills(c, horizon - 4, (12, 6), ((95, 38), (1.6, 0.4)), (150, 196, 132))
    for x, y in ((90, horizon - 14), (130, horizon - 10), (520, horizon - 12),
                 (700, horizon - 20), (742, horizon - 16)):
        c.rect(x - 2, y, x + 2, y + 12, (110, 86, 60))
        c.circle(x, y - 4, 10, (96, 150, 96))
    c.rect(church, horizon - 36, church + 26, horizon - 10, (226, 220, 206))
    c.polygon([(church - 3, horizon - 36), (church + 29, horizon - 36), (church + 13, horizon - 50)],
              (170, 110, 96))
    c.rect(church + 26, horizon - 56, church + 38, horizon - 10, (226, 220, 206))
    c.polygon([(church + 24, horizon - 56), (church + 40, horizon - 56), (church + 32, horizon - 76)],
              (170, 110, 96))
    hills(c, horizon + 18, (8, 5), ((70, 29), (0.9, 1.3)), (140, 188, 118))


def garden_far():
    """The garden's parallax layer: sky, sun, clouds and the countryside beyond the garden."""
    c = Canvas(PARALLAX_WIDTH, HEIGHT)
    sky(c, 320)
    c.rect(0, 320, c.w, c.h, (140, 188, 118))
    c.circle(110, 78, 46, (252, 236, 170))
    c.circle(110, 78, 34, (255, 224, 120))
    for x, y, s in ((260, 60, 1.0), (430, 40, 0.8), (570, 90, 0.6), (720, 56, 0.9)):
        cloud(c, x, y, s)
    countryside(c, 282, 372)
    return c


def meadow(c, base, amplitude, colours):
    """The garden's own ground: a gently rolling top edge, banded down to the bottom."""
    def top(x):
        return base + amplitude * math.sin(x / 70) + amplitude / 2 * math.sin(x / 23 + 1)
    c.polygon([(x, top(x)) for x in range(0, c.w + 4, 4)] + [(c.w, c.h), (0, c.h)], colours[0])
    steps = len(colours) - 1
    for k in range(1, len(colours)):
        y = base + amplitude + (c.h - base - amplitude) * k // (steps + 1)
        c.rect(0, y, c.w, c.h, colours[k])


def fence(c, x0, x1, ground):
    c.rect(x0, ground - 26, x1, ground - 22, (236, 226, 204))
    c.rect(x0, ground - 12, x1, ground - 8, (236, 226, 204))
    for x in range(x0, x1, 14):
        c.polygon([(x, ground), (x, ground - 34), (x + 4, ground - 39), (x + 8, ground - 34),
                   (x + 8, ground)], (246, 240, 224))


def cottage(c):
    c.rect(430, 170, 600, 330, WALL)
    c.rect(430, 318, 600, 330, (210, 192, 156))
    c.polygon([(408, 178), (622, 178), (515, 92)], ROOF)
    c.polygon([(430, 178), (600, 178), (515, 110)], (186, 96, 70))
    c.rect(560, 100, 582, 150, (150, 70, 52))
    c.rect(556, 96, 586, 104, (120, 56, 44))
    for x in (448, 556):  # windows with a cross and a sill
        c.rect(x, 206, x + 32, 246, (96, 150, 196))
        c.rect(x, 206, x + 32, 212, (160, 204, 232))
        c.rect(x + 15, 206, x + 17, 246, WOOD)
        c.rect(x, 225, x + 32, 227, WOOD)
        c.rect(x - 4, 246, x + 36, 251, WOOD)
    c.rect(486, 246, 544, 330, DARK)  # the doorway behind the door object
    c.rect(482, 242, 548, 248, WOOD)


def garden():
    """The garden's main picture; its sky is clear, so the parallax layer shows there."""
    c = Canvas(WIDTH, HEIGHT, CLEAR)
    meadow(c, 282, 6, [(138, 194, 102), GRASS_FAR, (110, 170, 84), (96, 158, 76), (84, 148, 68),
                       GRASS_NEAR])
    c.polygon([(470, 330), (560, 330), (640, 420), (640, 480), (300, 480)], (214, 190, 140))
    c.polygon([(486, 330), (544, 330), (600, 420), (360, 480), (330, 480)], (226, 204, 156))
    fence(c, 140, 404, 318)
    tree(c, 70, 330)
    cottage(c)
    flowers = [(30, 400), (95, 440), (170, 372), (250, 455), (210, 420), (120, 352), (280, 380),
               (610, 350), (420, 360), (395, 440), (20, 460), (330, 352)]
    for n, (x, y) in enumerate(flowers):
        colour = ((236, 92, 110), (250, 220, 90), (240, 240, 255))[n % 3]
        c.rect(x, y, x + 2, y + 8, (60, 120, 50))
        c.circle(x + 1, y, 4, colour)
        c.circle(x + 1, y, 1.5, (250, 200, 60))
    return c


WINDOW = (250, 70, 390, 190)  # the cottage's window, open onto its parallax layer


def cottage_far():
    """What the cottage's window looks out on: the meadow, the apple tree and the hills."""
    c = Canvas(PARALLAX_WIDTH, HEIGHT)
    sky(c, 180)
    c.rect(0, 180, c.w, c.h, (132, 190, 100))
    for x, y, s in ((290, 92, 0.7), (520, 70, 0.8), (90, 60, 0.9)):
        cloud(c, x, y, s)
    countryside(c, 160, 272)
    fence(c, 0, c.w, 204)
    tree(c, 368, 214, 0.6)
    for x, y in ((276, 110), (286, 104), (296, 112)):  # birds
        c.polygon([(x, y), (x + 5, y - 3), (x + 10, y), (x + 5, y - 1)], (60, 60, 80))
    return c


def cottage_inside():
    c = Canvas(WIDTH, HEIGHT)
    c.bands(0, 300, (196, 152, 108), (176, 130, 88), 5)
    for x in range(0, WIDTH, 40):
        c.rect(x, 0, x + 2, 300, (150, 108, 72))
    c.rect(0, 250, WIDTH, 300, (146, 96, 62))
    c.rect(0, 248, WIDTH, 252, (110, 70, 44))
    c.bands(300, HEIGHT, (164, 112, 70), (124, 80, 48), 6)
    for y, x0 in ((330, 0), (366, 60), (408, 20), (456, 90)):
        c.rect(0, y, WIDTH, y + 2, (100, 64, 40))
        for x in range(x0, WIDTH, 180):
            c.rect(x, y - 30, x + 2, y, (110, 72, 44))
    # the window: clear panes onto the parallax layer, a frame, curtains
    x0, y0, x1, y1 = WINDOW
    c.rect(x0, y0, x1, y1, CLEAR)
    c.rect(x0, y0, x1, y0 + 6, WOOD)
    c.rect(x0, y1 - 4, x1, y1 + 2, WOOD)
    c.rect(x0, y0, x0 + 4, y1, WOOD)
    c.rect(x1 - 4, y0, x1, y1, WOOD)
    c.rect(318, y0, 322, y1, WOOD)
    c.rect(x0, 128, x1, 132, WOOD)
    c.rect(x0 - 8, y1 + 2, x1 + 8, y1 + 8, (150, 100, 60))  # the sill
    c.polygon([(236, 62), (268, 62), (252, 200), (232, 200)], (190, 60, 70))
    c.polygon([(372, 62), (404, 62), (408, 200), (388, 200)], (190, 60, 70))
    c.rect(228, 58, 412, 64, DARK)
    # a picture of the cottage on the wall, a shelf with pots
    c.rect(466, 90, 546, 150, (120, 84, 50))
    c.rect(472, 96, 540, 144, (200, 224, 240))
    c.polygon([(486, 124), (526, 124), (506, 104)], ROOF)
    c.rect(490, 124, 522, 144, WALL)
    c.rect(100, 150, 200, 156, WOOD)
    for x, colour in ((110, (80, 110, 160)), (140, (200, 150, 70)), (170, (120, 150, 90))):
        c.rect(x, 126, x + 20, 150, colour)
    # table and rug
    c.ellipse(330, 410, 170, 44, (150, 52, 60))
    c.ellipse(330, 410, 140, 32, (186, 80, 76))
    c.rect(250, 286, 410, 300, (150, 100, 60))
    c.rect(262, 300, 272, 350, (120, 80, 48))
    c.rect(388, 300, 398, 350, (120, 80, 48))
    c.circle(330, 276, 12, (240, 240, 236))
    c.rect(326, 262, 334, 276, (236, 210, 120))
    return c


def loading_picture():
    c = Canvas(WIDTH, HEIGHT)
    c.bands(0, HEIGHT, (20, 26, 58), (58, 52, 96), 8)
    for y in range(70, 151):  # a crescent: the moon's disc less a disc beside it
        moon, shade = 40 ** 2 - (y - 110) ** 2, 36 ** 2 - (y - 100) ** 2
        if moon > 0:
            left, right = 520 - math.sqrt(moon), 520 + math.sqrt(moon)
            if shade > 0:
                right = min(right, 536 - math.sqrt(shade))
            c.span(y, round(left), round(right), (240, 236, 210))
    for x, y in ((80, 60), (200, 120), (330, 50), (420, 170), (600, 220), (140, 220), (40, 300)):
        c.rect(x, y, x + 3, y + 3, (250, 250, 220))
    c.polygon([(0, 400), (180, 340), (360, 390), (520, 330), (640, 370), (640, 480), (0, 480)],
              (24, 40, 36))
    title = "MIRA AND THE COTTAGE"
    c.text((WIDTH - len(title) * 6 * 5) // 2, 195, title, 5, (250, 230, 170))
    return c


# ---------------------------------------------------------------------------------------------
# Objects, the item, the cursors

def door(open_):
    c = Canvas(58, 84)
    if open_:
        c.rect(0, 0, 58, 84, DARK)
        c.polygon([(0, 0), (14, 6), (14, 80), (0, 84)], (150, 100, 60))
        c.rect(0, 0, 4, 84, WOOD)
    else:
        c.rect(0, 0, 58, 84, (150, 100, 60))
        for x in (14, 28, 42):
            c.rect(x, 0, x + 2, 84, (122, 80, 46))
        c.rect(4, 18, 54, 22, (110, 70, 42))
        c.rect(4, 62, 54, 66, (110, 70, 42))
        c.circle(48, 46, 3, (230, 196, 90))
    return c


def key(scale):
    """The brass key, drawn on a grid of scale-pixel units: lying in the grass at 1, in the
    inventory at 2."""
    c = Canvas(24 * scale + 2, 12 * scale + 2)
    gold, light = (232, 192, 78), (250, 226, 140)

    def unit_rect(x0, y0, x1, y1, colour):
        c.rect(*(round(1 + v * scale) for v in (x0, y0, x1, y1)), colour)
    c.circle(1 + 5 * scale, 1 + 6 * scale, 5 * scale, gold)
    c.circle(1 + 5 * scale, 1 + 6 * scale, 2 * scale, (0, 0, 0, 0))
    unit_rect(9, 5, 23, 7, gold)
    unit_rect(9, 5, 23, 5.5, light)
    unit_rect(16, 7, 18, 10, gold)
    unit_rect(20, 7, 22, 11, gold)
    return c.outline()


def signpost():
    c = Canvas(64, 96)
    c.rect(28, 20, 36, 96, WOOD)
    c.polygon([(2, 10), (50, 10), (62, 24), (50, 38), (2, 38)], (196, 150, 96))
    c.rect(8, 22, 46, 25, DARK)
    c.polygon([(46, 17), (54, 24), (46, 31)], DARK)
    return c.outline()


def chest(open_):
    c = Canvas(92, 76)
    body, band = (150, 96, 52), (90, 80, 76)
    if open_:
        c.polygon([(4, 2), (88, 2), (86, 30), (6, 30)], (120, 76, 42))
        c.rect(6, 30, 86, 40, (60, 40, 28))
        c.rect(20, 26, 44, 36, (244, 238, 220))  # the letters inside
        c.rect(40, 24, 64, 34, (236, 228, 204))
    else:
        c.ellipse(46, 34, 42, 22, body)
        c.rect(4, 34, 88, 40, body)
    c.rect(4, 38, 88, 76, body)
    for x in (16, 72):
        c.rect(x, 16 if not open_ else 38, x + 6, 76, band)
    c.rect(40, 44, 52, 56, (226, 190, 80))
    return c.outline()


def exit_door():
    c = Canvas(76, 154)
    c.rect(0, 0, 76, 154, (110, 70, 42))
    c.rect(8, 8, 68, 154, (150, 196, 132))  # the garden seen through it
    c.rect(8, 8, 68, 60, (160, 206, 236))
    c.polygon([(8, 8), (30, 18), (30, 150), (8, 154)], (150, 100, 60))
    return c


def rosebush():
    """A rose bush in the garden; Mira walks behind it."""
    c = Canvas(96, 64)
    for dx, dy, r, colour in ((22, 40, 22, LEAF_DARK), (48, 34, 28, LEAF), (74, 40, 22, LEAF_DARK),
                              (34, 24, 18, LEAF), (60, 22, 18, (72, 140, 78)),
                              (48, 48, 20, LEAF_DARK)):
        c.circle(dx, dy, r, colour)
    c.rect(6, 56, 90, 64, LEAF_DARK)
    for x, y, k in ((22, 30, 0), (44, 16, 1), (66, 26, 0), (34, 46, 1), (60, 44, 0), (80, 40, 1),
                    (50, 32, 0)):
        petal, heart = (((232, 84, 104), (176, 40, 66)), ((248, 156, 176), (214, 90, 120)))[k]
        c.circle(x, y, 6, petal)
        c.circle(x, y, 2.5, heart)
    for x, y in ((14, 44), (40, 56), (86, 50), (28, 18), (72, 16)):  # leaves catching the light
        c.ellipse(x, y, 4, 2.5, LEAF_LIGHT)
    return c.outline()


SMOKE_FRAMES = 4


def smoke(phase):
    """Frame `phase` of the smoke over the cottage's chimney: puffs rise, grow and thin out, so
    the frames follow one another in a loop."""
    c = Canvas(48, 72)
    for k in range(3):
        t = (k + phase / SMOKE_FRAMES) / 3  # 0 at the chimney's mouth, 1 at the top
        x = 24 + 7 * math.sin(t * 5 + 1)
        y = 66 - t * 56
        alpha = round(230 * (1 - t * 0.8))
        c.circle(x, y, 6 + t * 10, (132, 132, 142, alpha))
        c.circle(x - 2, y - 2, 3 + t * 6, (176, 176, 186, alpha))
    return c


def tallgrass():
    """Tall grass and cornflowers close to the eye, in front of everything in the garden."""
    c = Canvas(120, 96)
    blades = [(6, 10, 40), (18, 30, 8), (28, 12, 30), (40, 52, 4), (52, 40, 22), (62, 70, 12),
              (74, 64, 34), (86, 96, 6), (96, 90, 30), (108, 118, 16), (12, -4, 52), (46, 30, 44)]
    for n, (x, tip, top) in enumerate(blades):
        colour = (LEAF_DARK, (70, 132, 60), (90, 150, 70))[n % 3]
        c.polygon([(x - 4, 96), (x + 4, 96), (tip, top)], colour)
    for x, y in ((30, 32), (70, 16), (100, 36)):
        c.rect(x - 1, y, x + 1, y + 40, (60, 110, 50))
        for a in range(6):
            c.circle(x + 4 * math.cos(a * math.pi / 3), y + 4 * math.sin(a * math.pi / 3), 3,
                     (90, 120, 220))
        c.circle(x, y, 2, (50, 60, 140))
    return c.outline((30, 52, 34))


def armchair():
    """Grandma's armchair; Mira can stand behind it."""
    c = Canvas(96, 96)
    fabric, shade, light = (86, 120, 150), (64, 94, 122), (112, 146, 176)
    c.ellipse(48, 22, 40, 22, fabric)  # the back
    c.rect(8, 22, 88, 64, fabric)
    c.rect(14, 14, 82, 18, light)
    for x in (30, 48, 66):  # buttons
        c.circle(x, 36, 2, shade)
    c.rect(18, 56, 78, 72, light)  # the cushion
    c.rect(18, 70, 78, 74, shade)
    for x in (0, 76):  # the arms
        c.rect(x, 44, x + 20, 82, fabric)
        c.ellipse(x + 10, 44, 10, 7, light)
        c.rect(x, 78, x + 20, 82, shade)
    c.rect(6, 82, 90, 88, shade)
    for x in (8, 80):  # turned legs
        c.rect(x, 88, x + 8, 96, WOOD)
    return c.outline()


def pottedplant():
    """A big fern in a pot near the eye, in front of everything in the cottage."""
    c = Canvas(100, 112)
    for angle, length, colour in ((-150, 70, LEAF_DARK), (-120, 80, LEAF), (-95, 86, LEAF_DARK),
                                  (-70, 82, LEAF), (-40, 70, LEAF_DARK), (-165, 52, LEAF),
                                  (-15, 54, LEAF), (-105, 60, LEAF_LIGHT), (-78, 58, LEAF_LIGHT)):
        a = math.radians(angle)
        bx, by = 50, 70
        tx, ty = bx + length * math.cos(a), by + length * math.sin(a)
        nx, ny = -math.sin(a) * 9, math.cos(a) * 9
        mx, my = bx + 0.5 * (tx - bx), by + 0.5 * (ty - by)
        c.polygon([(bx, by), (mx + nx, my + ny), (tx, ty), (mx - nx, my - ny)], colour)
    c.polygon([(24, 74), (76, 74), (68, 112), (32, 112)], (196, 104, 70))  # the pot
    c.rect(20, 70, 80, 80, (214, 122, 84))
    c.rect(30, 90, 70, 93, (170, 86, 58))
    return c.outline()


def falling_leaf(colour, vein):
    """One leaf the garden's particle emitter lets fall: a pointed oval with its midrib."""
    c = Canvas(18, 12)
    c.polygon([(1, 6), (6, 1), (13, 2), (17, 6), (13, 10), (6, 11)], colour)
    c.rect(2, 6, 16, 7, vein)
    c.rect(0, 5, 2, 7, vein)  # the stalk
    return c.outline()


def cursor_arrow():
    c = Canvas(32, 32)
    c.polygon([(1, 1), (1, 24), (7, 18), (12, 28), (16, 26), (11, 17), (19, 17)], (255, 255, 255))
    return c.outline((20, 20, 20))


def cursor_look():
    c = Canvas(32, 32)
    c.ellipse(16, 16, 14, 9, (255, 255, 255))
    c.circle(16, 16, 6, (60, 120, 190))
    c.circle(16, 16, 3, (16, 16, 20))
    c.rect(17, 13, 19, 15, (255, 255, 255))
    return c.outline((20, 20, 20))


def cursor_use():
    c = Canvas(32, 32)
    for a in range(8):
        x, y = 16 + 11 * math.cos(a * math.pi / 4), 16 + 11 * math.sin(a * math.pi / 4)
        c.circle(x, y, 3.5, (200, 204, 214))
    c.circle(16, 16, 10, (200, 204, 214))
    c.circle(16, 16, 4, (0, 0, 0, 0))
    return c.outline((20, 20, 20))


def cursor_take():
    c = Canvas(32, 32)
    skin = (246, 214, 176)
    c.rect(8, 14, 24, 28, skin)
    for n, top in enumerate((6, 4, 5, 8)):
        c.rect(8 + n * 4, top, 11 + n * 4, 16, skin)
    c.polygon([(8, 18), (2, 12), (4, 10), (10, 15)], skin)
    return c.outline((20, 20, 20))


# ---------------------------------------------------------------------------------------------
# Mira, the player character: 48 x 100 frames, her feet at (24, 98). She faces down, up and
# right, and left as drawn mirror images, so the engine need not mirror her.

SKIN, HAIR, TUNIC, SCARF = (242, 202, 166), (150, 72, 42), (44, 132, 140), (238, 190, 64)
TROUSERS, BOOTS, EYES = (70, 62, 90), (70, 44, 34), (36, 30, 40)
FOOT = (24, 98)


def legs_front(c, step, bob):
    lift = {1: (5, 0), 3: (0, 5)}.get(step, (0, 0))
    for x, up in ((17, lift[0]), (25, lift[1])):
        c.rect(x, 66 - bob, x + 7, 92 - up, TROUSERS)
        c.rect(x - 1, 90 - up, x + 8, 98 - up, BOOTS)


def legs_side(c, step, bob):
    spread = {1: 7, 3: -7}.get(step, 0)
    for dx, colour in ((-spread, (58, 50, 76)), (spread, TROUSERS)):
        c.polygon([(21, 66 - bob), (29, 66 - bob), (29 + dx, 92), (21 + dx, 92)], colour)
        c.rect(20 + dx, 90, 32 + dx, 98, BOOTS)


def body_front(c, bob, arms, swing):
    c.polygon([(14, 34 - bob), (34, 34 - bob), (37, 70 - bob), (11, 70 - bob)], TUNIC)
    c.rect(12, 52 - bob, 36, 56 - bob, WOOD)
    left_up = {"wave": -28, "reach": 8}.get(arms, swing)
    for x, dy in ((8, -swing if arms == "down" else 0), (35, left_up)):
        c.rect(x, 36 - bob + min(0, dy), x + 5, 62 - bob + max(0, dy) // 2, TUNIC)
        c.circle(x + 2.5, 64 - bob + dy, 3.5, SKIN)
    c.rect(15, 30 - bob, 33, 36 - bob, SCARF)


def head_front(c, bob, facing, mouth):
    c.circle(24, 20 - bob, 11, SKIN if facing == "front" else HAIR)
    c.ellipse(24, 13 - bob, 12, 7, HAIR)
    c.rect(12, 12 - bob, 15, 26 - bob, HAIR)
    c.rect(33, 12 - bob, 36, 26 - bob, HAIR)
    if facing == "front":
        c.rect(19, 19 - bob, 21, 22 - bob, EYES)
        c.rect(27, 19 - bob, 29, 22 - bob, EYES)
        c.rect(21, 26 - bob, 27, 27 + (2 if mouth else 0) - bob, (170, 70, 70))


def mira_front(facing="front", step=0, mouth=False, arms="down"):
    c = Canvas(48, 100)
    bob = 1 if step in (2, 4) else 0
    swing = {1: 4, 3: -4}.get(step, 0)
    legs_front(c, step, bob)
    body_front(c, bob, arms, swing)
    head_front(c, bob, facing, mouth)
    return c.outline()


def mira_right(step=0, mouth=False, arms="down"):
    c = Canvas(48, 100)
    bob = 1 if step in (2, 4) else 0
    legs_side(c, step, bob)
    c.polygon([(17, 34 - bob), (31, 34 - bob), (33, 70 - bob), (15, 70 - bob)], TUNIC)
    c.rect(15, 52 - bob, 33, 56 - bob, WOOD)
    c.rect(17, 30 - bob, 31, 36 - bob, SCARF)
    c.circle(25, 20 - bob, 11, SKIN)
    c.ellipse(22, 14 - bob, 11, 8, HAIR)
    c.rect(14, 12 - bob, 20, 30 - bob, HAIR)
    c.rect(30, 18 - bob, 32, 21 - bob, EYES)
    c.rect(35, 21 - bob, 37, 23 - bob, SKIN)
    c.rect(30, 26 - bob, 34, 27 + (2 if mouth else 0) - bob, (170, 70, 70))
    hand = {1: 6, 3: -6}.get(step, 0) if arms == "down" else 12
    c.polygon([(21, 36 - bob), (27, 36 - bob), (27 + hand // 2, 60 - bob),
               (21 + hand // 2, 60 - bob)], (36, 112, 120))
    c.circle(24 + hand // 2, 62 - bob + (6 if arms == "reach" else 0), 3.5, SKIN)
    return c.outline()


def cursor_wait():
    c = Canvas(32, 32)
    c.rect(8, 2, 24, 5, WOOD)
    c.rect(8, 27, 24, 30, WOOD)
    c.polygon([(10, 5), (22, 5), (16, 16)], (250, 236, 190))
    c.polygon([(16, 16), (22, 27), (10, 27)], (250, 236, 190))
    c.polygon([(13, 22), (19, 22), (21, 27), (11, 27)], (226, 186, 90))
    return c.outline((20, 20, 20))


def mira_frames():
    """Mira's pictures by name, the left-facing ones mirrored from the right-facing ones."""
    frames = {"mira_front_stand": mira_front(), "mira_front_talk": mira_front(mouth=True),
              "mira_back_stand": mira_front("back"), "mira_right_stand": mira_right(),
              "mira_right_talk": mira_right(mouth=True),
              "mira_front_wave1": mira_front(arms="wave"),
              "mira_front_wave2": mira_front(mouth=True, arms="wave"),
              "mira_front_pick": mira_front(arms="reach"),
              "mira_right_pick": mira_right(arms="reach")}
    for step in range(1, 5):
        frames[f"mira_front_walk{step}"] = mira_front(step=step)
        frames[f"mira_back_walk{step}"] = mira_front("back", step=step)
        frames[f"mira_right_walk{step}"] = mira_right(step=step)
    for name in [n for n in frames if n.startswith("mira_right")]:
        frames[name.replace("right", "left")] = frames[name].mirrored()
    return frames


def walk(side):
    return [f"mira_{side}_walk{n}" for n in range(1, 5)]


# Mira's animations: number -> (frame names, ticks per frame). 1..3 stand, 4..6 walk, 7..9 and
# 10..12 talk standing and walking, 15 and 16 pick up, 17 her extra animation "wave", 33..36
# the left-facing stand, walk and talk set.
MIRA_ANIMATIONS = {
    1: (["mira_front_stand"], 10), 2: (["mira_back_stand"], 10), 3: (["mira_right_stand"], 10),
    4: (walk("front"), 6), 5: (walk("back"), 6), 6: (walk("right"), 6),
    7: (["mira_front_stand", "mira_front_talk"], 8), 8: (["mira_back_stand"], 8),
    9: (["mira_right_stand", "mira_right_talk"], 8),
    10: (walk("front"), 6), 11: (walk("back"), 6), 12: (walk("right"), 6),
    15: (["mira_front_pick"], 12), 16: (["mira_right_pick"], 12),
    17: (["mira_front_wave1", "mira_front_wave2"] * 3, 9),
    33: (["mira_left_stand"], 10), 34: (walk("left"), 6),
    35: (["mira_left_stand", "mira_left_talk"], 8), 36: (walk("left"), 6),
}
MIRA_EXTRA_NAMES = ["wave"]
MIRA_SIZE, MIRA_FOOT = (48, 100), FOOT

# Object definitions: name -> (pictures of states 1, 2, ...). All are still pictures.
OBJECTS = {
    "cottagedoor": ["door_closed", "door_open"],
    "brasskey": ["key_grass"],
    "signpost": ["sign"],
    "chest": ["chest_closed", "chest_open"],
    "exitdoor": ["cottage_exit"],
    "rosebush": ["roses"],
    "tallgrass": ["grass_near"],
    "armchair": ["chair"],
    "pottedplant": ["fern"],
}
# Animated objects: name -> (the frames of state 1, ticks a frame).
ANIMATED_OBJECTS = {
    "chimneysmoke": ([f"smoke{k}" for k in range(1, SMOKE_FRAMES + 1)], 8),
}


# The particle emitter's leaves: an object definition only, placed in no room; its states are
# the leaf colours a falling leaf can take.
OBJECTS["fallingleaf"] = ["leaf_green", "leaf_gold", "leaf_red"]
LEAF_PICTURES = {"leaf_green": ((118, 172, 70), (70, 120, 44)),
                 "leaf_gold": ((226, 176, 64), (170, 120, 40)),
                 "leaf_red": ((200, 92, 52), (140, 56, 36))}


def pictures():
    """Every picture of the game by its pool name (the gfx file is the name plus ".png")."""
    pics = {"garden": garden(), "garden_far": garden_far(),
            "cottage": cottage_inside(), "cottage_far": cottage_far(),
            "roses": rosebush(), "grass_near": tallgrass(), "chair": armchair(),
            "fern": pottedplant(),
            "door_closed": door(False), "door_open": door(True), "key_grass": key(1),
            "sign": signpost(), "chest_closed": chest(False), "chest_open": chest(True),
            "cottage_exit": exit_door(), "key_inv": key(2),
            "cursor_arrow": cursor_arrow(), "cursor_look": cursor_look(),
            "cursor_use": cursor_use(), "cursor_take": cursor_take(),
            "cursor_wait": cursor_wait()}
    pics.update(mira_frames())
    pics.update({name: falling_leaf(*colours) for name, colours in LEAF_PICTURES.items()})
    pics.update({f"smoke{k}": smoke(k - 1) for k in range(1, SMOKE_FRAMES + 1)})
    return pics


# ---------------------------------------------------------------------------------------------
# The game font: one page of 16 x 14 cells for the codes 32..255, white glyphs with a dark rim
# (speech is tinted by multiplying, so the rim stays dark on every background).

FONT_CELL_W, FONT_CELL_H, FONT_COLUMNS, FONT_ROWS = 14, 20, 16, 14
FONT_FADE_MS = 200


def glyph_for(code):
    """The 5 x 7 glyph of a Latin-1 code: capitals for small letters, the base letter for
    accented ones; None when the font has nothing for it."""
    ch = unicodedata.normalize("NFD", bytes([code]).decode("latin-1"))[:1].upper()
    return GLYPHS.get(ch) if ch else None


def game_font():
    """The page picture and the 224 advance widths."""
    page = Canvas(FONT_COLUMNS * FONT_CELL_W, FONT_ROWS * FONT_CELL_H)
    widths = []
    for k in range(224):
        glyph = glyph_for(32 + k)
        used = [col for line in glyph or [] for col, bit in enumerate(line) if bit == "#"]
        if not used:
            widths.append(8)
            continue
        cx, cy = (k % FONT_COLUMNS) * FONT_CELL_W, (k // FONT_COLUMNS) * FONT_CELL_H
        left, right = min(used), max(used)
        for row, line in enumerate(glyph):
            for col, bit in enumerate(line):
                if bit == "#":  # glyphs start one pixel into their cell, then the rim
                    x, y = cx + 2 + (col - left) * 2, cy + 3 + row * 2
                    page.rect(x, y, x + 2, y + 2, (255, 255, 255))
        widths.append((right - left + 1) * 2 + 3)
    return page.outline((24, 20, 24)), widths


def fontdata(widths):
    return [1, FONT_CELL_W, FONT_CELL_H, FONT_COLUMNS, FONT_ROWS] + widths


# The system font (font.png, font.xml) and the hole shape of the transitions.

# Cells 8 x 12: the console writes its lines 14 pixels apart, and the built-in menu's rows are the
# font's height plus 2 (14), so its ten save slots end well above the text-speed band. The 5 x 7
# glyphs are drawn 1.25 times as wide and 1.5 times as high, each pixel as opaque as the glyph
# covers it, from the cell's top: the bottom row stays clear for the line under a menu slot. Eight
# pixels a character keep "Really?" inside the yes/no box and the text speed inside the panel.
CELL_W, CELL_H, GLYPH_SCALE_X, GLYPH_SCALE_Y, COLUMNS = 8, 12, 1.25, 1.5, 16


def overlap(a0, a1, b0, b1):
    return max(0.0, min(a1, b1) - max(a0, b0))


def scaled_glyph(page, x, y, ch, sx, sy):
    """One glyph of GLYPHS at scales that need not be whole, anti-aliased by its coverage."""
    art = GLYPHS.get(ch, GLYPHS[" "])
    for py in range(math.ceil(len(art) * sy)):
        for px in range(math.ceil(len(art[0]) * sx)):
            cover = 0.0
            for row, line in enumerate(art):
                dy = overlap(py, py + 1, row * sy, (row + 1) * sy)
                for col, bit in enumerate(line):
                    if bit == "#" and dy > 0:
                        cover += dy * overlap(px, px + 1, col * sx, (col + 1) * sx)
            if cover > 0:
                page.span(y + py, x + px, x + px + 1, (255, 255, 255, round(255 * min(1.0, cover))))


def system_font():
    """font.png (white glyphs on transparent) and its AngelCode BMFont XML description."""
    chars = list(GLYPHS)
    rows = (len(chars) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL_W, rows * CELL_H
    page = Canvas(width, height)
    places = {}
    for n, ch in enumerate(chars):
        cx, cy = (n % COLUMNS) * CELL_W, (n // COLUMNS) * CELL_H
        places[ch] = (cx, cy)
        scaled_glyph(page, cx, cy, ch, GLYPH_SCALE_X, GLYPH_SCALE_Y)
    codes = [(ord(c), places[c]) for c in chars]
    codes += [(ord(c.lower()), places[c]) for c in chars if c.isalpha()]
    entries = [f'    <char id="{code}" x="{x}" y="{y}" width="{CELL_W}" '
               f'height="{CELL_H}" xoffset="0" yoffset="0" '
               f'xadvance="{CELL_W}" page="0" chnl="15"/>'
               for code, (x, y) in sorted(codes)]
    xml = "\n".join([
        '<?xml version="1.0"?>',
        "<font>",
        f'  <info face="demo5x7" size="{CELL_H}" bold="0" italic="0" charset="" '
        'unicode="1" stretchH="100" smooth="0" aa="1" padding="0,0,0,0" spacing="0,0"/>',
        f'  <common lineHeight="{CELL_H}" base="{CELL_H}" scaleW="{width}" '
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
    return page.png(), xml


def hole(size=512):
    """The hole transition's mask: opaque black round a clear disc. The transition stretches its
    512-pixel square over the opening and draws it as it is, so the room shows only through the
    disc."""
    c = Canvas(size, size, fill=(0, 0, 0, 255))
    c.circle(size / 2, size / 2, size / 2, (0, 0, 0, 0))
    return c.png()


# ---------------------------------------------------------------------------------------------
# game.001 and game.002

def bgr(r, g, b):
    """A colour as the game files store it: red in the low byte."""
    return r + 256 * g + 65536 * b


def at(label, p, value):
    """A labelled line whose value starts at character p."""
    assert len(label) < p
    return label.ljust(p - 1) + str(value)


VERBS = [("look", "Look at"), ("use", "Use"), ("take", "Pick up")]
BOOLEANS = ["dooropen", "chestopen", "seencottage"]  # all start false


def settings_lines():
    """S1..S49 of game.001, for a game without taskbar, verb coin or menu room."""
    return ["Tavrik demo", "0", "0", "0", "0", "0", "0", "0",
            "0", "",                                  # S9, S10: no dialogue background
            at("Start scene:", 15, "intro"),          # S11
            "", "",                                   # S12 main script, S13 "any" room
            at("Fade style:", 16, 1),                 # S14 fade through black
            at("Flags:", 10, "11100000"),             # S15 text option, item on cursor, action line
            "0", "0", "",                             # S16..S18
            at("Taskbar:", 14, " 80"), at("Taskbar:", 12, ""), at("Mode:", 13, 0),  # S19..S21
            "mode;;0", "0",                           # S22 cursor mode, S23 wheel
            "300", "300", "25", "0",                  # S24..S27 fades, menu transparency
            at("Menu hover:", 15, bgr(255, 224, 140)),  # S28
            at("Menu colour:", 19, bgr(40, 36, 64)),    # S29
            at("Menu text:", 13, bgr(240, 236, 220)),   # S30
            at("Text colours:", 16, f"{bgr(250, 250, 250)};{bgr(255, 240, 200)}"),  # S31
            "1", "1", str(bgr(90, 70, 50)), str(bgr(40, 36, 64)),                    # S32..S35
            str(bgr(255, 224, 140)), str(bgr(240, 236, 220)),                        # S36, S37
            "0", "0", "0", "0", "", "40", "0", "0",   # S38..S45: no verb coin
            at("Link:", 12, "with"), at("Give:", 12, "to"), at("Walk:", 12, "Walk to"),
            "0"]


def game001(picture_names):
    lines = ["3.3 Mira and the Cottage", "Mira and the Cottage", "480", "640",
             f"GameFont;Demo;14;0;0;0;0;0;{FONT_FADE_MS}"]
    lines += settings_lines()
    lines += [name + "0" for name in BOOLEANS]
    lines += ["Commands :"] + [line for verb in VERBS for line in verb]
    lines += ["Mediapool :", "Gamepool :", "Images :"]
    lines += [line for name in picture_names for line in (name, name + ".png")]
    lines += ["Sounds :"] + pool_lines(sounds())
    lines += ["Music :"] + pool_lines(name + ".wav" for name in MUSIC)
    lines += ["Movie :"]
    # The intro video before the start cutscene (movie/intro.avi, committed).
    lines += ["intro", "intro.avi"]
    return lines


CURSORS = [("cursor_arrow", 1, (1, 1)), ("cursor_look", 3, (16, 16)),
           ("cursor_use", 4, (16, 16)), ("cursor_take", 5, (16, 16))]


def cursor_lines():
    """Ten cursors: walking, the three verbs, and the busy cursor as the tenth."""
    cursors = CURSORS + [("", 0, (0, 0))] * 5 + [("cursor_wait", 0, (16, 16))]
    lines = []
    for picture, command, (x, y) in cursors:
        lines += [picture] + [""] * 24 + [str(command), "8", str(x), str(y)]
    return lines


def frame_lines(pictures):
    """30 frames of three lines: picture, second picture, offsets and script line."""
    lines = []
    for f in range(30):
        lines += [pictures[f] if f < len(pictures) else "", "", "0;0;0;0;"]
    return lines


def item_lines(name, picture):
    lines = ["//Item " + name]
    for state in range(10):
        lines += [(picture if state == 0 and f == 0 else "") + ";" for f in range(25)] + ["5"]
    return lines


def object_lines(name, states, pics):
    width, height = max((pics[p].w, pics[p].h) for p in states)
    lines = ["//Object " + name, str(width), str(height), "0"]
    for state in range(10):
        lines += frame_lines([states[state]] if state < len(states) else []) + ["10"]
    return lines


def animated_object_lines(name, frames, speed, pics):
    width, height = max((pics[p].w, pics[p].h) for p in frames)
    lines = ["//Object " + name, str(width), str(height), "0"]
    for state in range(10):
        lines += frame_lines(frames if state == 0 else []) + [str(speed if state == 0 else 10)]
    return lines


def character_lines():
    names = MIRA_EXTRA_NAMES + [""] * (20 - len(MIRA_EXTRA_NAMES))
    lines = ["//Character mira", str(bgr(255, 224, 140)), "10", "0", "-1", "0", "0", "",
             ";".join(names), "1", "100"]
    for a in range(1, 37):
        pictures, speed = MIRA_ANIMATIONS.get(a, ([], 10))
        lines += [str(MIRA_SIZE[0]), str(MIRA_SIZE[1]), str(MIRA_FOOT[0]), str(MIRA_FOOT[1])]
        lines += frame_lines(pictures) + [str(speed)]
    return lines


def instance_lines(name, room, foot, direction):
    """A character instance; the engine adds the animation's foot point to the position."""
    x, y = foot[0] - MIRA_FOOT[0], foot[1] - MIRA_FOOT[1]
    return ["//Rcharacter " + name, "mira", room, str(x), str(y), str(direction), "-1", "0"]


# Rooms: walk-map cells are 20 pixels; a 640 x 480 room uses columns 1..32 and rows 1..24 of
# the 96 x 48 map. Walkable and blocked areas are inclusive cell rectangles (x0, y0, x1, y1).
# Room objects are drawn in one of three view styles: BACK right after the room's pictures,
# DEPTH among the characters by the walk-map row of the object's foot line (its viewpoint), and
# FRONT after everything else. Mira starts in the garden between the signpost behind her and
# the rose bush in front of her; the cells under the depth objects' feet are blocked.
BACK, DEPTH, FRONT = 0, 1, 2
# The cottage's polished floorboards mirror whoever stands on them: an effect shape of style 0
# (floor reflection) over the floor, in room pixels, drawn at strength 96 of 255.
FLOOR_REFLECTION = {"style": 0, "strength": 96,
                    "corners": [(0, 300), (640, 300), (640, 480), (0, 480)]}
ROOMS = [
    {"name": "garden", "picture": "garden", "parallax": "garden_far", "depth": (15, 24),
     "walkable": [(1, 18, 32, 23), (24, 17, 29, 17)],
     "blocked": [(16, 18, 17, 18), (5, 23, 9, 23)],
     "objects": [("door", "cottagedoor", 486, 246, BACK), ("sign", "signpost", 300, 250, DEPTH),
                 ("brasskey", "brasskey", 200, 420, BACK),
                 ("roses", "rosebush", 84, 392, DEPTH), ("grass", "tallgrass", 522, 384, FRONT),
                 ("smoke", "chimneysmoke", 547, 30, BACK)]},
    {"name": "cottage", "picture": "cottage", "parallax": "cottage_far", "depth": (14, 24),
     "walkable": [(1, 17, 32, 23)],
     "blocked": [(13, 17, 20, 17), (24, 17, 28, 17), (27, 22, 32, 23)],
     "objects": [("exit", "exitdoor", 20, 146, BACK), ("chest", "chest", 470, 262, DEPTH),
                 ("armchair", "armchair", 530, 352, DEPTH),
                 ("fern", "pottedplant", 0, 368, FRONT)],
     "fxshapes": [FLOOR_REFLECTION]},
]


def viewpoint(source, y, pics):
    """The walk-map row of a depth object's foot line: the row a character standing there has."""
    return round((y + pics[OBJECTS[source][0]].h) / CELL)


def inside(cell, rects):
    return any(x0 <= cell[0] <= x1 and y0 <= cell[1] <= y1 for x0, y0, x1, y1 in rects)


def walkmap_line(room):
    """96 columns of 48 rows, x outer: per cell "1" for blocked, then "0" for no cell script."""
    cells = []
    for x in range(1, 97):
        for y in range(1, 49):
            free = inside((x, y), room["walkable"]) and not inside((x, y), room["blocked"])
            cells.append("00" if free else "10")
    return "".join(cells)


def fxshape_lines(room, shape):
    """An active effect shape: flags, style, room, middle, mirror view x and y, strength, corners."""
    corners = ";".join(f"{x};{y}" for x, y in shape["corners"])
    return ["1;0", str(shape["style"]), room, "0", "0", "0", str(shape["strength"]), corners]


def room_lines(room, pics):
    lines = ["//Room " + room["name"], str(WIDTH), str(HEIGHT), "0", "0",
             str(room["depth"][0]), str(room["depth"][1]), "3", room["picture"],
             room["parallax"], "0", "255;255;255"]
    shapes = room.get("fxshapes", [])
    for k in range(3):  # three effect shapes; the ones not given are off
        if k < len(shapes):
            lines += fxshape_lines(room["name"], shapes[k])
        else:
            lines += ["0;", "0", "", "0", "0", "0", "1", "0;0;0;0;0;0;0;0"]
    lines += ["0", "0;0;0;0;;;", walkmap_line(room)]
    for instance, source, x, y, style in room["objects"]:
        point = viewpoint(source, y, pics) if style == DEPTH else 0
        lines += [";;Roomobject " + instance, source, str(x), str(y), "1", str(style), str(point),
                  "0"]
    return lines


def game002(pics):
    lines = ["Tavrik demo world", "3.3"] + cursor_lines()
    lines += item_lines("key", "key_inv")
    for name, states in OBJECTS.items():
        lines += object_lines(name, states, pics)
    for name, (frames, speed) in ANIMATED_OBJECTS.items():
        lines += animated_object_lines(name, frames, speed, pics)
    lines += character_lines()
    lines += instance_lines("mira", "garden", (150, 410), 3)
    for room in ROOMS:
        lines += room_lines(room, pics)
    return lines


# ---------------------------------------------------------------------------------------------
# Sounds: the rooms' music, Mira's footsteps and the voices of the start cutscene's lines, all
# made of plain tones. Mono 16-bit WAV at a low rate keeps the files small.

RATE = 11025


def wav(samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(v)))) for v in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def note_hz(semitones):
    return 440.0 * 2 ** (semitones / 12)


def tune(melody, bass, beat, loudness=7000):
    """A loop of notes (semitones from A4, None for a rest) over a bass line of the same length
    in beats. Each note swells and dies within its beat, so the loop's ends meet at silence."""
    n = int(beat * RATE)
    out = []
    for step, (high, low) in enumerate(zip(melody, bass)):
        for i in range(n):
            t = i / RATE
            env = math.sin(math.pi * i / n) ** 2
            v = 0.0
            if high is not None:
                v += math.sin(2 * math.pi * note_hz(high) * t) * env
            if low is not None:
                v += 0.6 * math.sin(2 * math.pi * note_hz(low) * t) * math.sin(math.pi * i / n)
            out.append(v * loudness)
    return out


def footsteps():
    """Two soft steps in half a second: short thumps of falling pitch."""
    seed = 12345
    out = []
    n = RATE // 4
    for _ in range(2):
        for i in range(n):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            noise = (seed / 0x7FFFFFFF) * 2 - 1
            t = i / RATE
            decay = math.exp(-t * 40)
            out.append((0.5 * noise + math.sin(2 * math.pi * (90 - 200 * t) * t)) * decay * 9000)
    return out


def voice(text, pitch):
    """A voice for a line: one gliding vowel-like tone per syllable of the text, 0.16 s each,
    with short gaps between the words."""
    out = []
    for word in text.split():
        syllables = max(1, sum(1 for a, b in zip(" " + word.lower(), word.lower())
                               if b in "aeiouy" and a not in "aeiouy"))
        for k in range(syllables):
            n = int(0.16 * RATE)
            f0 = pitch * (1.08 if k % 2 == 0 else 0.94)
            for i in range(n):
                t = i / RATE
                f = f0 * (1 - 0.15 * i / n)
                env = math.sin(math.pi * i / n)
                v = sum(math.sin(2 * math.pi * f * h * t) / h for h in (1, 2, 3))
                out.append(v * env * 6000)
        out += [0.0] * int(0.06 * RATE)
    return out


# The rooms' music: a bright tune in major for the garden, a slow one in minor for the cottage.
MUSIC = {
    "gardentune": tune([3, 7, 10, 15, 12, 10, 7, 10], [-21, -21, -14, -14, -16, -16, -14, -14],
                       0.5),
    "cottagetune": tune([0, 3, 7, 3, 5, 3, 2, None], [-24, -24, -21, -21, -19, -19, -17, -17],
                        0.6),
}

# Lines spoken with a voice file in the start cutscene: sound name, text (as game.003 has it),
# pitch in Hz (the narrator lower than Mira).
VOICES = [
    ("narrator_intro", "Somewhere in this garden a key is waiting.", 140),
    ("mira_morning", "What a bright morning!", 260),
    ("mira_key", "Grandma said she left the key to her cottage somewhere in the garden.", 260),
]


def sounds():
    """The sound pool: file name and WAV of each sound."""
    files = {"footsteps.wav": wav(footsteps())}
    for name, line, pitch in VOICES:
        files[name + ".wav"] = wav(voice(line, pitch))
    return files


def pool_lines(files):
    return [line for file in sorted(files) for line in (file.rsplit(".", 1)[0], file)]


# ---------------------------------------------------------------------------------------------

def write(name, data):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data.encode("utf-8") if isinstance(data, str) else data)


def text(lines):
    return "".join(line + "\n" for line in lines)


def main():
    pics = pictures()
    for name, picture in pics.items():
        write(f"gfx/{name}.png", picture.png())
    page, widths = game_font()
    write("fonts/demo/font1.pn1", page.png())
    write("fonts/demo/fontdata.001", text(str(n) for n in fontdata(widths)))
    write("game.nfo", text(["Mira and the Cottage", str(HEIGHT), str(WIDTH)]))
    write("game.001", text(game001(sorted(pics))))
    write("game.002", text(game002(pics)))
    font_png, font_xml = system_font()
    write("font.png", font_png)
    write("font.xml", font_xml)
    write("hole.png", hole())
    write("loading.png", loading_picture().png())
    for file, data in sounds().items():
        write(f"sfx/{file}", data)
    for name, samples in MUSIC.items():
        write(f"music/{name}.wav", wav(samples))


if __name__ == "__main__":
    main()
