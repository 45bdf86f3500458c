#!/usr/bin/env python3
"""Generates the card pictures: the outline, the back and the 52 faces.

    python3 tools/pictures/cards.py zank/screen/cards.pic

The faces are drawn on an 89 x 96 grid whose cell (0, 0) lands one pixel
inside the outline's corner; the inside of the outline is 89 x 98 cells, so
the face is laid out symmetrically about column 44 and row 48.5.
"""

import sys

import courts
import piclib
import suits

RANK_GLYPHS = {
    "A": """
..###..
..###..
.##.##.
.##.##.
##...##
##...##
#######
##...##
##...##
""",
    "2": """
.#####.
##...##
.....##
....##.
...##..
..##...
.##....
##.....
#######
""",
    "3": """
.#####.
##...##
.....##
....##.
..###..
....##.
.....##
##...##
.#####.
""",
    "4": """
....##.
...###.
..####.
.##.##.
##..##.
#######
....##.
....##.
....##.
""",
    "5": """
#######
##.....
##.....
######.
.....##
.....##
.....##
##...##
.#####.
""",
    "6": """
..####.
.##....
##.....
######.
##...##
##...##
##...##
##...##
.#####.
""",
    "7": """
#######
.....##
....##.
....##.
...##..
...##..
..##...
..##...
..##...
""",
    "8": """
.#####.
##...##
##...##
.##.##.
..###..
.##.##.
##...##
##...##
.#####.
""",
    "9": """
.#####.
##...##
##...##
##...##
.######
.....##
.....##
....##.
.####..
""",
    "10": """
.##..###..
###.##.##.
.##.##.##.
.##.##.##.
.##.##.##.
.##.##.##.
.##.##.##.
.##.##.##.
####.###..
""",
    "J": """
...####
....##.
....##.
....##.
....##.
....##.
##..##.
##..##.
.####..
""",
    "Q": """
.#####.
##...##
##...##
##...##
##...##
##.#.##
##..###
.######
......#
""",
    "K": """
##...##
##..##.
##.##..
####...
###....
####...
##.##..
##..##.
##...##
""",
}

RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
SUITS = ["S", "H", "C", "D"]          # card table order: entries 1, 14, 27, 40
SUIT_NAMES = {"S": "spades", "H": "hearts", "C": "clubs", "D": "diamonds"}
RANK_NAMES = {"A": "ace", "J": "jack", "Q": "queen", "K": "king"}

FACE_W, FACE_H = 89, 96
MID_X = 44          # the inside of the outline is columns 0..88
MID_Y2 = 97         # and rows 0..97: mirrored row = 97 - row

# Extents of every face: (width, height).
def face_extent(suit, rank):
    if suit in "SC":
        return (89, 96)
    if suit == "H":
        return (88, 97) if rank == "K" else (88, 96)
    return (88, 96) if rank in ("7", "10") else (87, 96)


def suit_colour(suit, court=False):
    if suit in "HD":
        return "C"
    return "0" if court else "*"


def index_sprite(suit, rank):
    """The rank over the small suit symbol, as one '#' sprite."""
    glyph = piclib.sprite(RANK_GLYPHS[rank], "#")
    sym = suits.small(suit)
    w = max(glyph.width, sym.width)
    g = piclib.Grid(w, glyph.height + 1 + sym.height)
    g.blit(glyph, 0, 0)
    g.blit(sym, (min(glyph.width, 7) - sym.width) // 2 if glyph.width <= 7 else 1, glyph.height + 1)
    return g


def put_indices(face, suit, rank, colour, extent):
    idx = index_sprite(suit, rank)
    face.blit(idx, 2, 2, colour)
    rot = idx.rotated()
    w, h = extent
    face.blit(rot, w - rot.width, h - rot.height, colour)


def pip_positions(rank):
    """Centres of the pips of a two-to-ten card as (column, fraction down)."""
    L, C, R = "L", "C", "R"
    table = {
        "2": [(C, 0), (C, 1)],
        "3": [(C, 0), (C, 0.5), (C, 1)],
        "4": [(L, 0), (R, 0), (L, 1), (R, 1)],
        "5": [(L, 0), (R, 0), (C, 0.5), (L, 1), (R, 1)],
        "6": [(L, 0), (R, 0), (L, 0.5), (R, 0.5), (L, 1), (R, 1)],
        "7": [(L, 0), (R, 0), (C, 0.25), (L, 0.5), (R, 0.5), (L, 1), (R, 1)],
        "8": [(L, 0), (R, 0), (C, 0.25), (L, 0.5), (R, 0.5), (C, 0.75), (L, 1), (R, 1)],
        "9": [(L, 0), (R, 0), (L, 1 / 3), (R, 1 / 3), (C, 0.5),
              (L, 2 / 3), (R, 2 / 3), (L, 1), (R, 1)],
        "10": [(L, 0), (R, 0), (C, 1 / 6), (L, 1 / 3), (R, 1 / 3),
               (L, 2 / 3), (R, 2 / 3), (C, 5 / 6), (L, 1), (R, 1)],
    }
    return table[rank]


PIP_X = {"L": 24, "C": MID_X, "R": 88 - 24}
PIP_TOP, PIP_BOTTOM = 14.5, MID_Y2 - 14.5


def place(face, spr, cx, cy, colour):
    """Places a sprite centred on (cx, cy); sprites in the lower half are
    turned over and put exactly where the upper one's mirror image falls."""
    if cy > MID_Y2 / 2:
        ux = int(round(88 - cx - (spr.width - 1) / 2))
        uy = int(round(MID_Y2 - cy - (spr.height - 1) / 2))
        face.blit(spr.rotated(), 88 - (ux + spr.width - 1), MID_Y2 - (uy + spr.height - 1), colour)
    else:
        x = int(round(cx - (spr.width - 1) / 2))
        y = int(round(cy - (spr.height - 1) / 2))
        face.blit(spr, x, y, colour)


def pip_face(suit, rank):
    ext = face_extent(suit, rank)
    face = piclib.Grid(FACE_W, FACE_H + 1)
    colour = suit_colour(suit)
    put_indices(face, suit, rank, colour, ext)
    if rank == "A":
        big = {"S": (41, 39), "H": (31, 27), "D": (25, 31), "C": (31, 29)}[suit]  # the ace of spades is the big one
        spr = suits.large(suit, *big)
        x = MID_X - spr.width // 2
        y = int(round(MID_Y2 / 2 - spr.height / 2))
        face.blit(spr, x, y, colour)
    else:
        spr = suits.medium(suit)
        for col, frac in pip_positions(rank):
            cy = PIP_TOP + (PIP_BOTTOM - PIP_TOP) * frac
            if abs(cy - MID_Y2 / 2) < 0.01:
                x = PIP_X[col] - spr.width // 2
                y = int(round(MID_Y2 / 2 - spr.height / 2))
                face.blit(spr, x, y, colour)
            else:
                place(face, spr, PIP_X[col], cy, colour)
    return face.cropped_to(*ext)


def outline():
    g = piclib.Grid(91, 100)
    g.fill_rect(1, 1, 89, 98, "F")
    g.hline(3, 87, 0, "0")
    g.hline(3, 87, 99, "0")
    g.vline(0, 3, 96, "0")
    g.vline(90, 3, 96, "0")
    # rounded corners
    corner = [(1, 1), (2, 1), (1, 2)]
    for cx, cy in corner:
        g.put(cx, cy, "0")
        g.put(90 - cx, cy, "0")
        g.put(cx, 99 - cy, "0")
        g.put(90 - cx, 99 - cy, "0")
    for cx, cy in [(0, 0), (1, 0), (2, 0), (0, 1), (0, 2)]:
        g.put(cx, cy, ".")
        g.put(90 - cx, cy, ".")
        g.put(cx, 99 - cy, ".")
        g.put(90 - cx, 99 - cy, ".")
    return g


def back():
    """A grey lattice back, inset from the card edge, drawn at the outline's
    own corner."""
    g = piclib.Grid(86, 96)
    x1, y1, x2, y2 = 4, 3, 85, 95
    g.fill_rect(x1, y1, x2, y2, "7")
    # rounded black border, a grey band and a thin inner line
    g.rect(x1, y1, x2, y2, "0")
    for (x, y) in [(x1, y1), (x2, y1), (x1, y2), (x2, y2)]:
        g.put(x, y, ".")
    g.rect(x1 + 2, y1 + 2, x2 - 2, y2 - 2, "8")
    g.rect(x1 + 3, y1 + 3, x2 - 3, y2 - 3, "8")
    ix1, iy1, ix2, iy2 = x1 + 5, y1 + 4, x2 - 5, y2 - 4
    g.rect(ix1, iy1, ix2, iy2, "0")
    # a lattice of diagonal lines, one dark grey and one black family, with
    # the crossing points lit
    for y in range(iy1 + 1, iy2):
        for x in range(ix1 + 1, ix2):
            u = (x - ix1) + (y - iy1)
            v = (x - ix1) - (y - iy1)
            if u % 6 == 0 and v % 6 == 0:
                g.put(x, y, "0")
            elif u % 6 == 0 or v % 6 == 0:
                g.put(x, y, "8")
    # a lozenge in the middle
    cx, cy = (x1 + x2) / 2 + 0.5, (y1 + y2) / 2 + 0.5
    for (rx, ry, c) in ((18, 16, "0"), (17, 15, "7"), (13, 11.5, "8"), (11.5, 10, "7"), (6, 5.2, "0")):
        g.fill_polygon([(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)], c)
    return g


# --- court cards -----------------------------------------------------------

def court_face(suit, rank):
    ext = face_extent(suit, rank)
    face = piclib.Grid(FACE_W, FACE_H + 1)
    colour = suit_colour(suit, court=True)
    put_indices(face, suit, rank, colour, ext)
    pic = courts.court_picture(suit, rank)
    # the picture box sits between the two indices
    face.blit(pic, MID_X - pic.width // 2, int(round(MID_Y2 / 2 - pic.height / 2)))
    return face.cropped_to(*ext)


def face(suit, rank):
    if rank in ("J", "Q", "K"):
        return court_face(suit, rank)
    return pip_face(suit, rank)


def all_pictures():
    pics = [("card_outline", outline(), "the blank card: white inside, black edge"),
            ("card_back", back(), "face-down cards and the deck, drawn at the outline's corner")]
    for s in SUITS:
        for r in RANKS:
            name = "card_%s_%s" % (RANK_NAMES.get(r, r), SUIT_NAMES[s])
            f = face(s, r)
            want = face_extent(s, r)
            if f.extent() != want:
                raise SystemExit("%s: extent %s, not %s" % (name, f.extent(), want))
            pics.append((name, f, None))
    return pics


HEADER = """
Card pictures, generated by tools/pictures/cards.py (do not edit by hand).
Faces are drawn one pixel inside the outline's corner.  Black pip cards use
the caller's colour (*), red ones colour 12; court cards fix their colours.
"""

if __name__ == "__main__":
    piclib.write_source(sys.argv[1], HEADER, all_pictures())
