"""The pictures of the jacks, queens and kings: a framed, double-ended
half-figure.  The upper half is drawn from simple shapes, then turned over
for the lower half."""

import piclib
import suits

BOX_W, BOX_H = 63, 86            # the frame, outside measure
HALF_W, HALF_H = BOX_W - 2, (BOX_H - 2) // 2

# Robe colours of each suit: main, second, trim.
SUIT_COLOURS = {
    "S": ("1", "4", "E"),
    "H": ("4", "1", "E"),
    "C": ("3", "4", "E"),
    "D": ("C", "2", "E"),
}

OUTLINE = "0"
SKIN = "F"
HAIR = "E"


def outline_shapes(g, keep=(OUTLINE,)):
    """Puts a black edge round everything drawn: every transparent cell next
    to a drawn one becomes black."""
    marks = []
    for y in range(g.height):
        for x in range(g.width):
            if g.get(x, y) != ".":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c = g.get(x + dx, y + dy)
                if c != "." and c not in keep:
                    marks.append((x, y))
                    break
    for x, y in marks:
        g.put(x, y, OUTLINE)


def face(g, cx, cy, rank):
    g.fill_ellipse(cx + 0.5, cy, 6.2, 5.6, SKIN)
    # eyes, brows, nose and mouth
    g.put(cx - 3, cy - 1, "0"); g.put(cx - 2, cy - 1, "1")
    g.put(cx + 3, cy - 1, "0"); g.put(cx + 2, cy - 1, "1")
    g.hline(cx - 4, cx - 2, cy - 3, "0")
    g.hline(cx + 2, cx + 4, cy - 3, "0")
    g.vline(cx, cy - 1, cy + 1, "7")
    g.hline(cx - 1, cx + 1, cy + 3, "4")
    if rank == "Q":
        g.put(cx - 4, cy + 1, "C"); g.put(cx + 4, cy + 1, "C")


def body(g, cx, main, second, trim, rank):
    top = 22
    # shoulders and robe
    g.fill_polygon([(cx - 12, top), (cx + 13, top), (cx + 25, top + 8),
                    (cx + 25, HALF_H), (cx - 24, HALF_H), (cx - 24, top + 8)], main)
    # a band of the second colour down the front
    g.fill_polygon([(cx - 5, top + 2), (cx + 6, top + 2), (cx + 8, HALF_H),
                    (cx - 7, HALF_H)], second)
    # trim: collar and the edges of the band
    g.fill_polygon([(cx - 9, top - 1), (cx + 10, top - 1), (cx + 6, top + 4), (cx - 5, top + 4)], trim)
    g.line(cx - 5, top + 4, cx - 7, HALF_H, trim)
    g.line(cx + 6, top + 4, cx + 8, HALF_H, trim)
    # a row of buttons and a pattern on the sleeves
    for y in range(top + 7, HALF_H, 4):
        g.put(cx, y, "0"); g.put(cx + 1, y, "0")
    for x in range(cx - 21, cx - 9, 3):
        for y in range(top + 9, HALF_H, 4):
            g.put(x + (y // 4) % 2, y, trim)
    for x in range(cx + 11, cx + 23, 3):
        for y in range(top + 9, HALF_H, 4):
            g.put(x + (y // 4) % 2, y, trim)
    # sleeve seams
    g.line(cx - 12, top + 1, cx - 15, HALF_H, "0")
    g.line(cx + 13, top + 1, cx + 16, HALF_H, "0")


def king(g, cx, main, second, trim):
    # sword held upright on the left
    sx = cx - 19
    g.fill_rect(sx, 2, sx + 1, 27, "7")
    g.vline(sx - 1, 3, 27, "0"); g.vline(sx + 2, 3, 27, "0")
    g.put(sx, 1, "0"); g.put(sx + 1, 1, "0")
    g.hline(sx - 4, sx + 5, 28, trim)
    g.hline(sx - 4, sx + 5, 29, "0")
    body(g, cx, main, second, trim, "K")
    g.fill_rect(sx - 1, 29, sx + 2, 33, SKIN)        # the hand on the hilt
    g.rect(sx - 2, 29, sx + 3, 34, "0")
    # beard
    g.fill_ellipse(cx + 0.5, 18.5, 7.5, 4.2, "7")
    face(g, cx, 13, "K")
    g.fill_rect(cx - 6, 17, cx + 6, 20, "7")
    g.hline(cx - 2, cx + 2, 17, "4")
    g.hline(cx - 3, cx + 3, 16, "7")
    # crown: a band with five points and jewels
    g.fill_rect(cx - 7, 5, cx + 7, 7, trim)
    for i, px in enumerate((cx - 7, cx - 4, cx, cx + 4, cx + 7)):
        h = 3 if i in (0, 4) else (5 if i == 2 else 4)
        g.vline(px, 5 - h, 5, trim)
        if i not in (0, 4):
            g.put(px - 1, 4, trim); g.put(px + 1, 4, trim)
    g.put(cx - 4, 6, "4"); g.put(cx, 6, "1"); g.put(cx + 4, 6, "4")
    # hair at the sides
    g.fill_rect(cx - 8, 8, cx - 6, 14, "7")
    g.fill_rect(cx + 6, 8, cx + 8, 14, "7")


def queen(g, cx, main, second, trim):
    # long hair behind the face
    g.fill_ellipse(cx + 0.5, 15, 10, 9, HAIR)
    g.fill_rect(cx - 10, 14, cx + 10, 24, HAIR)
    body(g, cx, main, second, trim, "Q")
    face(g, cx, 13, "Q")
    # small crown with a jewel
    g.fill_rect(cx - 5, 5, cx + 5, 6, trim)
    for px in (cx - 5, cx - 2, cx + 2, cx + 5):
        g.vline(px, 2, 5, trim)
    g.vline(cx, 1, 5, trim)
    g.put(cx, 3, "4")
    g.put(cx - 3, 6, "B"); g.put(cx + 3, 6, "B")
    # a flower held up on the right
    fx = cx + 19
    g.line(fx, 10, fx - 4, 30, "2")
    g.line(fx + 1, 10, fx - 3, 30, "2")
    g.fill_ellipse(fx + 0.5, 8, 3.5, 3, "C")
    g.put(fx, 8, "E"); g.put(fx + 1, 8, "E")
    g.fill_ellipse(fx - 4, 18, 2.5, 1.5, "2")
    g.fill_rect(fx - 6, 29, fx - 1, 32, SKIN)
    g.rect(fx - 7, 28, fx, 33, "0")


def jack(g, cx, main, second, trim):
    # a halberd on the right
    hx = cx + 20
    g.vline(hx, 5, HALF_H, "E"); g.vline(hx + 1, 5, HALF_H, "E")
    g.fill_polygon([(hx - 5, 3), (hx + 1, 1), (hx + 1, 9), (hx - 5, 8)], "7")
    g.fill_polygon([(hx + 2, 4), (hx + 5, 2), (hx + 2, 8)], "7")
    g.vline(hx, 0, 4, "7"); g.vline(hx + 1, 0, 4, "7")
    # hair
    g.fill_ellipse(cx + 0.5, 14, 8.5, 7, HAIR)
    g.fill_rect(cx - 8, 14, cx + 9, 19, HAIR)
    body(g, cx, main, second, trim, "J")
    face(g, cx, 14, "J")
    # a cap with a feather
    g.fill_polygon([(cx - 9, 9), (cx - 6, 3), (cx + 7, 3), (cx + 10, 9)], main)
    g.fill_rect(cx - 9, 8, cx + 10, 9, trim)
    g.fill_polygon([(cx + 3, 4), (cx - 14, 0), (cx - 16, 3), (cx + 2, 6)], second)
    g.fill_rect(hx - 3, 27, hx + 3, 31, SKIN)
    g.rect(hx - 4, 26, hx + 4, 32, "0")


def half_figure(suit, rank):
    main, second, trim = SUIT_COLOURS[suit]
    g = piclib.Grid(HALF_W, HALF_H)
    cx = HALF_W // 2
    {"K": king, "Q": queen, "J": jack}[rank](g, cx, main, second, trim)
    outline_shapes(g)
    # the suit symbol in the corner of the picture
    sym = suits.medium(suit)
    colour = "C" if suit in "HD" else "0"
    corner_x = HALF_W - sym.width - 1 if rank == "K" else 1
    for y in range(sym.height):
        for x in range(sym.width):
            if sym.get(x, y) != ".":
                g.put(corner_x + x, 1 + y, colour)
    return g


def court_picture(suit, rank):
    half = half_figure(suit, rank)
    g = piclib.Grid(BOX_W, BOX_H)
    g.rect(0, 0, BOX_W - 1, BOX_H - 1, "0")
    g.blit(half, 1, 1)
    g.blit(half.rotated(), 1, 1 + HALF_H)
    return g
