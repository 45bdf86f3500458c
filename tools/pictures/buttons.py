#!/usr/bin/env python3
"""Generates the buttons, keys, arrows and the figure of the new-game button.

    python3 tools/pictures/buttons.py SOURCE_ROOT

writes toolkit/buttons.pic, kestrin/screen/buttons.pic and
zank/screen/page_buttons.pic under SOURCE_ROOT.
"""

import os
import sys

import piclib

# The standard button body and the stretchable button, pixel for pixel.
BUTTON_BODY = [
    "..08888888888888888888888888888888....",
    ".0f77777777777777777777777777777778...",
    "0f77777777777777777777777777777777788.",
] + ["0f777777777777777777777777777777777000"] * 8 + [
    ".0f77777777777777777777777777777770000",
    "..00000000000000000000000000000000000.",
    "..0000000000000000000000000000000000..",
    "...00000000000000000000000000000000...",
]

LEFT_CAP = ["..0", ".0f"] + ["0f7"] * 9 + [".0f", "..0", "..0"]
MIDDLE = ["8"] + ["7"] * 11 + ["0", "0", "0"]
RIGHT_CAP = ["8...", "788."] + ["7000"] * 8 + ["0000", "000.", "00..", "0..."]

# Capitals 4 x 7 for the lettering of the button faces.
LETTERS = {
    "A": [".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    "B": ["###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."],
    "C": [".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."],
    "E": ["####", "#...", "#...", "###.", "#...", "#...", "####"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "K": ["#..#", "#.#.", "##..", "#...", "##..", "#.#.", "#..#"],
    "L": ["#...", "#...", "#...", "#...", "#...", "#...", "####"],
    "N": ["#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"],
    "O": [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."],
    "X": ["#..#", "#..#", ".##.", ".##.", ".##.", "#..#", "#..#"],
}

# Small capitals 3 x 5 for the remove button.
SMALL_LETTERS = {
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "E": ["###", "#..", "##.", "#..", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "I": ["#", "#", "#", "#", "#"],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "S": [".##", "#..", ".#.", "..#", "##."],
}

QUESTION = [
    ".#####.",
    "##...##",
    "##...##",
    ".....##",
    "....##.",
    "...##..",
    "..##...",
    "..##...",
    ".......",
    "..##...",
    "..##...",
]

EXCLAIM = [
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "##",
    "..",
    "##",
    "##",
]


def rows_to_grid(rows):
    g = piclib.Grid(len(rows[0]), len(rows))
    for y, r in enumerate(rows):
        assert len(r) == g.width, r
        for x, ch in enumerate(r):
            g.cells[y][x] = ch.upper() if ch != "." else "."
    return g


def text_sprite(text, font, gap=1):
    glyphs = [font[ch] for ch in text]
    w = sum(len(gl[0]) for gl in glyphs) + gap * (len(glyphs) - 1)
    h = max(len(gl) for gl in glyphs)
    g = piclib.Grid(w, h)
    x = 0
    for gl in glyphs:
        for y, r in enumerate(gl):
            for dx, ch in enumerate(r):
                if ch == "#":
                    g.put(x + dx, y, "#")
        x += len(gl[0]) + gap
    return g


def lettered_face(text):
    """The button body with outline, shadow and lettering in the caller's
    colour, for the dialogs' OK and CANCEL and the page buttons."""
    g = rows_to_grid(BUTTON_BODY).recoloured({"0": "*"})
    t = text_sprite(text, LETTERS)
    # centred on the key's face, columns 1..34 and rows 1..11
    g.blit(t, 1 + (34 - t.width + 1) // 2, 3, "*")
    return g


def outline_of(filled):
    """The edge cells of a filled shape."""
    g = piclib.Grid(filled.width, filled.height)
    for y in range(filled.height):
        for x in range(filled.width):
            if filled.get(x, y) == ".":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if filled.get(x + dx, y + dy) == ".":
                    g.put(x, y, "*")
                    break
    return g


def arrow_left(w, h, head, shaft):
    f = piclib.Grid(w, h)
    mid = (h - 1) / 2
    for y in range(h):
        for x in range(w):
            if x < head:
                # the head: its half-height grows from the tip to the back
                half = (x + 1) / head * (h / 2)
                if abs(y - mid) <= half + 0.25:
                    f.put(x, y, "#")
            elif abs(y - mid) <= shaft / 2 - 0.25:
                f.put(x, y, "#")
    return outline_of(f)


def arrow_up(w, h, head, shaft):
    left = arrow_left(h, w, head, shaft)
    g = piclib.Grid(w, h)
    for y in range(h):
        for x in range(w):
            g.put(x, y, left.get(y, x))
    return g


def key(w, h, depth):
    """A light grey key with a black outline and a black shadow depth pixels
    deep on the right and at the bottom."""
    g = piclib.Grid(w, h)
    fw, fh = w - depth, h - depth
    g.fill_rect(depth, depth, w - 1, h - 1, "0")
    g.fill_rect(0, 0, fw - 1, fh - 1, "7")
    g.rect(0, 0, fw - 1, fh - 1, "0")
    return g


def remove_button():
    g = key(37, 21, 3)
    top = text_sprite("REMOVE", SMALL_LETTERS)
    bottom = text_sprite("TILES", SMALL_LETTERS)
    g.blit(top, (34 - top.width + 1) // 2, 3, "0")
    g.blit(bottom, (34 - bottom.width + 1) // 2, 10, "0")
    return g


def sign_key(rows):
    g = key(25, 21, 3)
    s = rows_to_grid([r.replace("#", "0") for r in rows])
    g.blit(s, (22 - s.width + 1) // 2, (18 - s.height) // 2)
    return g


# --- the new-game figure ------------------------------------------------------

ROBE, ROBE_DARK, HAT, HAT_LIGHT, SKIN, INK = "8", "0", "2", "A", "E", "0"


def panel():
    """The button's own panel: white, black outline, two-pixel shadow."""
    g = piclib.Grid(38, 56)
    g.fill_rect(0, 0, 35, 53, "F")
    g.rect(0, 0, 35, 53, "0")
    g.hline(1, 37, 54, "0"); g.hline(2, 37, 55, "0")
    g.vline(36, 1, 55, "0"); g.vline(37, 2, 55, "0")
    return g


def hat(g, cx, top, tilt=0):
    """A broad green hat: brim and a rounded crown."""
    g.fill_polygon([(cx - 4 + tilt, top), (cx + 5 + tilt, top), (cx + 7, top + 5), (cx - 6, top + 5)], HAT)
    g.fill_polygon([(cx - 10, top + 4), (cx + 11, top + 4), (cx + 9, top + 7), (cx - 9, top + 7)], HAT)
    g.hline(cx - 3 + tilt, cx + 2 + tilt, top + 1, HAT_LIGHT)
    g.hline(cx - 9, cx + 9, top + 5, HAT_LIGHT)


def head(g, cx, top, bald=False):
    g.fill_ellipse(cx + 0.5, top + 3.5, 4.2, 3.8, SKIN)
    g.put(cx - 2, top + 3, INK); g.put(cx + 2, top + 3, INK)
    g.hline(cx - 1, cx + 1, top + 6, "4")
    if bald:
        g.hline(cx - 3, cx + 3, top, "0")
        g.hline(cx - 4, cx + 4, top + 1, "0")


def robe(g, cx, top, bottom):
    g.fill_polygon([(cx - 5, top), (cx + 6, top), (cx + 10, bottom), (cx - 9, bottom)], ROBE)
    g.vline(cx, top + 2, bottom, ROBE_DARK)
    g.hline(cx - 8, cx + 9, bottom, ROBE_DARK)
    # shoes
    g.hline(cx - 6, cx - 2, bottom + 1, INK)
    g.hline(cx + 3, cx + 7, bottom + 1, INK)


def figure_outline(g, keep_inside):
    """A black edge round the figure, on the white panel only."""
    marks = []
    for y in range(1, 53):
        for x in range(1, 35):
            if g.get(x, y) != "F":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if g.get(x + dx, y + dy) in keep_inside:
                    marks.append((x, y))
                    break
    for x, y in marks:
        g.put(x, y, "0")


def figure(pose):
    g = panel()
    cx = 21 if pose == "C" else 17   # the bow leans forward, so stand further back
    ground = 49
    if pose == "A":
        robe(g, cx, 19, ground)
        # sleeves folded over the front, hands together
        g.fill_polygon([(cx - 7, 22), (cx - 4, 20), (cx + 1, 31), (cx - 2, 33)], ROBE)
        g.fill_polygon([(cx + 8, 22), (cx + 5, 20), (cx, 31), (cx + 3, 33)], ROBE)
        g.line(cx - 4, 22, cx, 31, ROBE_DARK)
        g.line(cx + 5, 22, cx + 1, 31, ROBE_DARK)
        g.fill_rect(cx - 1, 32, cx + 2, 34, SKIN)
        head(g, cx, 11)
        hat(g, cx, 4)
    elif pose == "B":
        robe(g, cx, 19, ground)
        g.fill_polygon([(cx - 7, 22), (cx - 4, 20), (cx + 1, 31), (cx - 2, 33)], ROBE)
        g.line(cx - 4, 22, cx, 31, ROBE_DARK)
        g.fill_rect(cx - 1, 31, cx + 1, 33, SKIN)
        # the right arm raised, lifting the hat off the head
        g.fill_polygon([(cx + 5, 20), (cx + 9, 21), (cx + 12, 8), (cx + 9, 7)], ROBE)
        g.line(cx + 7, 20, cx + 10, 9, ROBE_DARK)
        g.fill_rect(cx + 9, 5, cx + 11, 7, SKIN)
        head(g, cx, 11, bald=True)
        hat(g, cx + 4, 0, tilt=1)
    else:
        # bowing: the body bent forward from the hips, hat held before it
        g.fill_polygon([(cx - 5, 33), (cx + 7, 33), (cx + 10, ground), (cx - 9, ground)], ROBE)
        g.hline(cx - 8, cx + 9, ground, ROBE_DARK)
        g.vline(cx + 1, 36, ground, ROBE_DARK)
        g.hline(cx - 6, cx - 2, ground + 1, INK)
        g.hline(cx + 3, cx + 7, ground + 1, INK)
        # the back, bent well over
        g.fill_polygon([(cx + 7, 35), (cx - 5, 35), (cx - 13, 27), (cx - 9, 19), (cx + 3, 23)], ROBE)
        g.line(cx - 9, 20, cx + 6, 34, ROBE_DARK)
        # the head lowered in front of the shoulders, its crown bare
        g.fill_ellipse(cx - 13.5, 27.5, 4.2, 3.8, SKIN)
        g.hline(cx - 16, cx - 12, 24, "0")
        g.hline(cx - 17, cx - 11, 25, "0")
        g.put(cx - 15, 28, INK)
        g.hline(cx - 16, cx - 14, 30, "4")
        # the arm hanging down with the hat held before the body
        g.fill_polygon([(cx - 7, 22), (cx - 3, 23), (cx - 6, 34), (cx - 9, 34)], ROBE)
        g.line(cx - 5, 24, cx - 7, 33, ROBE_DARK)
        g.fill_rect(cx - 9, 34, cx - 7, 35, SKIN)
        g.fill_polygon([(cx - 14, 36), (cx - 4, 36), (cx - 5, 40), (cx - 13, 40)], HAT)
        g.fill_polygon([(cx - 18, 39), (cx + 0, 39), (cx - 1, 42), (cx - 17, 42)], HAT)
        g.hline(cx - 13, cx - 6, 37, HAT_LIGHT)
        g.hline(cx - 17, cx - 1, 40, HAT_LIGHT)
    figure_outline(g, {ROBE, HAT, HAT_LIGHT, SKIN})
    return g


def write(root, rel, header, pics):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    piclib.write_source(path, header, pics)


def main(root):
    body = rows_to_grid(BUTTON_BODY)
    toolkit = [
        ("button_body", body, "the standard button, 38 x 15"),
        ("button_left_cap", rows_to_grid(LEFT_CAP), "stretchable button: left cap"),
        ("button_middle", rows_to_grid(MIDDLE), "stretchable button: middle column, repeated"),
        ("button_right_cap", rows_to_grid(RIGHT_CAP), "stretchable button: right cap"),
        ("button_ok", lettered_face("OK"), "the OK key of the dialogs"),
        ("button_cancel", lettered_face("CANCEL"), "the CANCEL key of the dialogs"),
        ("arrow_left", arrow_left(25, 14, 12, 6), "value arrows of the dialogs"),
        ("arrow_right", arrow_left(23, 15, 11, 7).mirrored(), None),
        ("arrow_up", arrow_up(19, 20, 10, 7), "paging arrows of the file window"),
        ("arrow_down", arrow_up(19, 20, 10, 7).flipped(), None),
    ]
    write(root, "toolkit/buttons.pic", """
Buttons and arrows of the toolkit, generated by tools/pictures/buttons.py.
'*' is the caller's colour (always black on screen).""", toolkit)
    kestrin = [
        ("remove_button", remove_button(), "REMOVE TILES, shown while a hint runs"),
        ("hint_key", sign_key(QUESTION), "the [?] key"),
        ("undo_key", sign_key(EXCLAIM), "the [!] key"),
        ("figure_a", figure("A"), "the new-game button: standing"),
        ("figure_b", figure("B"), "lifting the hat"),
        ("figure_c", figure("C"), "bowing, the hat held before him"),
    ]
    write(root, "kestrin/screen/buttons.pic", """
Keys and the new-game figure of the tile game, generated by
tools/pictures/buttons.py.""", kestrin)
    zank = [
        ("page_next", lettered_face("NEXT"), "help page buttons"),
        ("page_back", lettered_face("BACK"), None),
        ("page_exit", lettered_face("EXIT"), None),
    ]
    write(root, "zank/screen/page_buttons.pic", """
Buttons of the card game's help pages, generated by tools/pictures/buttons.py.""", zank)


if __name__ == "__main__":
    main(sys.argv[1])
