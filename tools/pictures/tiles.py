#!/usr/bin/env python3
"""Generates the tile pictures: the blank tile and the 42 oriental faces.

    python3 tools/pictures/tiles.py kestrin/screen/tiles.pic

Every face is a 21 x 23 picture drawn over the blank tile at the same corner;
its drawing stays inside the white face, columns 2..14 and rows 2..17 (from 0),
a box of 13 x 16 pixels.
"""

import sys

import piclib

BLANK = """
..8888888888888......
.8fffffffffffff8.8...
8fffffffffffffff878..
8fffffffffffffff8778.
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
8fffffffffffffff87778
88fffffffffffff877778
.88888888888888787778
..8777777777777778778
...87777777777777788.
....888888888888888..
"""

FX, FY = 2, 2           # corner of the drawing box on the face
FW, FH = 13, 16

# --- characters: blue numeral over the red character -------------------------

NUMERALS = {
    1: """
...........
...........
.#########.
...........
...........
""",
    2: """
..#######..
...........
...........
.#########.
...........
""",
    3: """
.#########.
...........
..#######..
...........
###########
""",
    4: """
###########
#..#...#..#
#..#...#..#
#.#....##.#
#.........#
###########
""",
    5: """
.#########.
....#......
..#######..
....#...#..
....#...#..
###########
""",
    6: """
.....#.....
......#....
###########
...#...#...
..#.....#..
.#.......#.
""",
    7: """
...#.......
...#....##.
.######....
...#.......
...#.....#.
....######.
""",
    8: """
....#.#....
....#.#....
...#...#...
..#.....#..
.#.......#.
#.........#
""",
    9: """
...#.......
######.....
...#.#.....
...#.#.....
..#..#...#.
##....####.
""",
}

WAN = """
..#.....#..
###########
..#.....#..
.#########.
.#...#...#.
.#########.
#####.#####
.#..#.#..#.
##.#...###.
"""

# --- winds and dragons ----------------------------------------------------------

WINDS = {
    "east": """
......#......
#############
......#......
.###########.
.#....#....#.
.###########.
.#....#....#.
.###########.
......#......
....#####....
...#..#..#...
..#...#...#..
.#....#....#.
#.....#.....#
""",
    "south": """
......#......
......#......
#############
......#......
.###########.
.#.#.....#.#.
.#..#...#..#.
.#.#######.#.
.#....#....#.
.#.#######.#.
.#....#....#.
.#....#....#.
.#.......###.
.#...........
""",
    "west": """
#############
....#...#....
....#...#....
.###########.
.#..#...#..#.
.#..#...#..#.
.#..#...#..#.
.#.#.....#.#.
.##.......##.
.#.........#.
.#.........#.
.###########.
.#.........#.
""",
    "north": """
....#...#....
....#...#....
....#...#..#.
....#...#.#..
.####...##...
....#...#....
....#...#....
....#...#....
....#...#....
...##...#....
.###....#...#
##......#...#
.........####
""",
}

RED_DRAGON = """
.....###.....
.....###.....
#############
##...###...##
##...###...##
##...###...##
##...###...##
##...###...##
#############
.....###.....
.....###.....
.....###.....
.....###.....
.....###.....
"""

GREEN_DRAGON = """
.#.#...#..#..
.##.#.#.##...
#...##.#..##.
......#......
.#####.#####.
.....#.#...#.
.#####.#####.
.#.....#.....
.#####.#####.
.....#.#...#.
.....#.#.#.#.
.#####.##..#.
....##.#...#.
"""

# --- bamboo ---------------------------------------------------------------------

STICK = """
A22
A22
A22
000
A22
A22
A22
"""

SHORT_STICK = """
A22
A22
000
A22
A22
"""

THIN_STICK = """
A2
A2
A2
00
A2
A2
A2
"""

BIRD = """
....44.......
...4F44......
...4444......
....22.......
...2222......
..22A222.....
.22AA2222....
.2AA22222....
..222222222..
...22222.22..
....2222..3.2
.....1.1..3.2
.....1.1...22
....11.11..2.
.............
.....4.4.....
"""

# --- circles ---------------------------------------------------------------------

BIG_CIRCLE = """
....22222....
..222...222..
.22.11111.22.
.2.1.....1.2.
2.1.44444.1.2
2.1.4.F.4.1.2
2.1.44444.1.2
.2.1.....1.2.
.22.11111.22.
..222...222..
....22222....
"""

DOT5 = """
.###.
##.##
##.##
.###.
"""

DOT4 = """
.##.
#..#
.##.
"""

# --- flowers and seasons ---------------------------------------------------------

SMALL_CHARS = [  # four small characters, one on each flower tile
    """
.#.#
####
.#.#
####
#..#
""",
    """
.#..
####
.##.
#..#
.##.
""",
    """
#.#.
####
#.#.
###.
#.##
""",
    """
.#..
####
#.#.
.#..
#.##
""",
]

SMALL_DIGITS = {
    1: """
.#.
##.
.#.
.#.
###
""",
    2: """
##.
..#
.#.
#..
###
""",
    3: """
##.
..#
.#.
..#
##.
""",
    4: """
#.#
#.#
###
..#
..#
""",
}

FLOWERS = [
    # plum: a crooked branch with blossoms
    """
.......44....
......4F4....
.......4..2..
......2..2...
.....2..2.44.
....2.22.4F4.
....2.2...4..
...2..2......
.44..2.......
4F4.2........
.4.2.........
..2..........
.2...........
""",
    # orchid: long leaves with a bud
    """
.........44..
........4F4..
.........4...
.......2.2...
......2..2...
.2....2..2...
..2..2..2....
..2..2..2..2.
...2.2.2..2..
...2.2.2.2...
....2222.....
.....22......
.....22......
""",
    # chrysanthemum: a round flower with leaves
    """
.....444.....
...4444444...
..44.444.44..
..444EEE444..
..44.444.44..
...4444444...
.....444.....
......2......
...22.2.22...
..2222222222.
...22.2.22...
......2......
......2......
""",
    # bamboo: leaves and a red bud
    """
..........44.
.........4F4.
..22......4..
.2222..2.....
..22..2222...
......22.....
...2..2......
..22222......
...2..2..22..
......2.2222.
......2..22..
......2......
......2......
""",
]

SEASON_PLANTS = [
    # spring: a budding twig
    """
.....44...
....4F4...
.....4.2..
.....2.2..
..2.2.2...
.222.2....
..2.2.....
...2......
..2.......
""",
    # summer: a lotus
    """
...4..4...
..44.44...
..444444..
...4444...
....22....
.2..22..2.
.22.22.22.
..222222..
....22....
""",
    # autumn: a maple twig
    """
..4...4...
.444.444..
..4.2.4...
....2.....
..2222....
....2..4..
....2.444.
....2..4..
....2.....
""",
    # winter: a pine with a red berry
    """
....2.....
...222....
..22222...
....2.....
..22222...
.2222222..
....2.....
....2..4..
....2.444.
""",
]


def face_grid():
    return piclib.Grid(21, 23)


def blit_in_box(g, spr, x, y, colour=None):
    g.blit(spr, FX + x, FY + y, colour)


def centred_x(spr):
    return (FW - spr.width) // 2


def character_tile(n):
    g = face_grid()
    num = piclib.sprite(NUMERALS[n], "1")
    blit_in_box(g, num, centred_x(num), 0)
    wan = piclib.sprite(WAN, "4")
    blit_in_box(g, wan, centred_x(wan), FH - wan.height)
    return g


def stick_tile(n):
    g = face_grid()
    if n == 1:
        blit_in_box(g, piclib.sprite(BIRD), 0, 0)
        return g
    s = piclib.sprite(STICK)
    short = piclib.sprite(SHORT_STICK)
    t = piclib.sprite(THIN_STICK)
    red = {"2": "4", "A": "C"}
    # (column x, row y, red?) of each stick inside the 13 x 16 box
    rows3 = (0, 6, 11)      # three rows of short sticks
    rows2 = (0, 9)
    layouts = {
        2: [(5, 0, False), (5, 9, False)],
        3: [(5, 0, False), (2, 9, False), (8, 9, False)],
        4: [(2, 0, False), (8, 0, False), (2, 9, False), (8, 9, False)],
        5: [(0, 0, False), (10, 0, False), (5, 4, True), (0, 9, False), (10, 9, False)],
        6: [(x, y, False) for y in rows2 for x in (0, 5, 10)],
        7: [(5, 0, True)] + [(x, y, False) for y in (6, 11) for x in (0, 5, 10)],
        8: [(x, y, False) for y in rows2 for x in (0, 3, 6, 9)],
        9: [(x, y, x == 5) for y in rows3 for x in (0, 5, 10)],
    }
    for x, y, is_red in layouts[n]:
        spr = t if n == 8 else (short if n in (7, 9) else s)
        if n == 8:
            x += 1
        blit_in_box(g, spr, x, y, red if is_red else None)
    return g


def circle_tile(n):
    g = face_grid()
    if n == 1:
        spr = piclib.sprite(BIG_CIRCLE)
        blit_in_box(g, spr, 0, (FH - spr.height) // 2)
        return g
    big = piclib.sprite(DOT5)
    small = piclib.sprite(DOT4)
    B, G, R = "1", "2", "4"
    layouts = {
        2: (big, [(4, 2, G), (4, 10, B)]),
        3: (big, [(0, 0, B), (4, 6, R), (8, 12, G)]),
        4: (big, [(1, 2, B), (7, 2, G), (1, 10, G), (7, 10, B)]),
        5: (big, [(1, 1, B), (7, 1, G), (4, 6, R), (1, 11, G), (7, 11, B)]),
        6: (big, [(1, 0, G), (7, 0, G), (1, 6, R), (7, 6, R), (1, 11, R), (7, 11, R)]),
        7: (small, [(0, 0, G), (4, 2, G), (8, 4, G), (2, 8, R), (7, 8, R), (2, 12, R), (7, 12, R)]),
        8: (small, [(2, y, B) for y in (0, 4, 8, 12)] + [(7, y, B) for y in (0, 4, 8, 12)]),
        9: (small, [(x, y, c) for (y, c) in ((1, B), (6, R), (11, G)) for x in (0, 4, 9)]),
    }
    spr, places = layouts[n]
    for x, y, c in places:
        blit_in_box(g, spr, x, y, c)
    return g


def glyph_tile(text, colour):
    g = face_grid()
    spr = piclib.sprite(text, colour)
    blit_in_box(g, spr, centred_x(spr), (FH - spr.height) // 2)
    return g


def frame_tile():
    g = face_grid()
    g.rect(FX + 1, FY + 0, FX + FW - 2, FY + FH - 1, "1")
    g.rect(FX + 3, FY + 2, FX + FW - 4, FY + FH - 3, "1")
    g.rect(FX + 2, FY + 1, FX + FW - 3, FY + FH - 2, "9")
    return g


def flower_tile(i):
    g = face_grid()
    blit_in_box(g, piclib.sprite(SMALL_CHARS[i], "1"), 0, 0)
    plant = piclib.sprite(FLOWERS[i])
    blit_in_box(g, plant, FW - plant.width, FH - plant.height)
    return g


def season_tile(i):
    g = face_grid()
    blit_in_box(g, piclib.sprite(SMALL_DIGITS[i + 1], "1"), 0, 0)
    plant = piclib.sprite(SEASON_PLANTS[i])
    blit_in_box(g, plant, FW - plant.width - 1, FH - plant.height - 1)
    return g


def all_pictures():
    pics = [("tile_blank", piclib.sprite(BLANK.replace("f", "F")), "the blank tile under every face")]
    for n in range(1, 10):
        pics.append(("tile_%d" % n, character_tile(n), "character %d" % n))
    for n in range(1, 10):
        pics.append(("tile_%d" % (9 + n), stick_tile(n), "bamboo %d" % n))
    for n in range(1, 10):
        pics.append(("tile_%d" % (18 + n), circle_tile(n), "circles %d" % n))
    for i, w in enumerate(("east", "south", "west", "north")):
        pics.append(("tile_%d" % (28 + i), glyph_tile(WINDS[w], "1"), "%s wind" % w))
    pics.append(("tile_32", glyph_tile(RED_DRAGON, "4"), "red character"))
    pics.append(("tile_33", glyph_tile(GREEN_DRAGON, "2"), "green character"))
    pics.append(("tile_34", frame_tile(), "blue frame"))
    for i in range(4):
        pics.append(("tile_%d" % (35 + i), flower_tile(i), "flower %d" % (i + 1)))
    for i in range(4):
        pics.append(("tile_%d" % (39 + i), season_tile(i), "season %d" % (i + 1)))
    for name, g, _ in pics[1:]:
        b = g.bbox()
        if b[0] < FX or b[1] < FY or b[2] > FX + FW - 1 or b[3] > FY + FH - 1:
            raise SystemExit("%s draws outside the face: %s" % (name, b))
    return pics


HEADER = """
Tile pictures, generated by tools/pictures/tiles.py (do not edit by hand).
Each face is drawn over the blank tile at the same corner.
"""

if __name__ == "__main__":
    piclib.write_source(sys.argv[1], HEADER, all_pictures())
