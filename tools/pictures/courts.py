"""The pictures of the jacks, queens and kings: a framed, double-ended
half-figure.  The upper half is built from simple shapes, each with its own
black edge like the line work of a printed card, back to front; then it is
turned over for the lower half."""

import piclib
import suits

BOX_W, BOX_H = 63, 86            # the frame, outside measure
HALF_W, HALF_H = BOX_W - 2, (BOX_H - 2) // 2

# Colours of each suit's figures: robe, front panel, trim.
SUIT_COLOURS = {
    "S": ("1", "4", "E"),
    "H": ("4", "1", "E"),
    "C": ("3", "4", "E"),
    "D": ("C", "2", "E"),
}

INK = "0"
SKIN = "F"
HAIR = "E"
GREY = "7"


class Layer:
    """Collects the cells of one shape, then paints it with a black edge."""

    def __init__(self):
        self.g = piclib.Grid(HALF_W, HALF_H + 2)

    def ellipse(self, cx, cy, rx, ry):
        self.g.fill_ellipse(cx, cy, rx, ry, "#")
        return self

    def poly(self, pts):
        self.g.fill_polygon(pts, "#")
        return self

    def rect(self, x1, y1, x2, y2):
        self.g.fill_rect(x1, y1, x2, y2, "#")
        return self

    def paint(self, target, colour, edge=True, open_bottom=False):
        for y in range(self.g.height):
            for x in range(self.g.width):
                if self.g.get(x, y) != "#":
                    continue
                border = False
                if edge:
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                        nx, ny = x + dx, y + dy
                        if open_bottom and ny >= HALF_H:
                            continue
                        if self.g.get(nx, ny) != "#" and 0 <= nx < HALF_W:
                            border = True
                target.put(x, y, INK if border else colour)


def head(g, cx, cy, rank):
    Layer().ellipse(cx + 0.5, cy, 8.6, 7.6).paint(g, SKIN)
    # eyes, brows, nose, mouth
    for ex in (cx - 3, cx + 3):
        g.put(ex, cy - 1, INK)
        g.put(ex + (1 if ex < cx else -1), cy - 1, "1")
    g.hline(cx - 4, cx - 2, cy - 3, INK)
    g.hline(cx + 2, cx + 4, cy - 3, INK)
    g.vline(cx, cy - 1, cy + 1, GREY)
    g.put(cx - 1, cy + 1, GREY)
    g.hline(cx - 1, cx + 1, cy + 3, "4")
    if rank == "Q":
        g.put(cx - 4, cy + 1, "C"); g.put(cx + 4, cy + 1, "C")


def crown(g, cx, top, width, points, trim):
    """A band with points and jewels; top is the tip of the highest point."""
    half = width // 2
    base = top + 4
    shape = Layer().rect(cx - half, base, cx + half, base + 2)
    for i in range(points):
        px = cx - half + round(i * (2 * half) / (points - 1))
        h = 4 if i in (0, points - 1) else (3 if i % 2 else 4)
        shape.poly([(px - 1.2, base + 0.5), (px + 2.2, base + 0.5), (px + 0.5, base - h)])
    shape.paint(g, trim)
    for i in range(1, points - 1):
        px = cx - half + round(i * (2 * half) / (points - 1))
        g.put(px, base + 1, "4" if i % 2 else "1")


def robe(g, cx, top, main, second, trim, collar):
    # shoulders and the robe down to the waist, where the halves meet
    Layer().poly([(cx - 9, top), (cx + 10, top), (cx + 18, top + 3), (cx + 21, top + 9),
                  (cx + 21, HALF_H + 2), (cx - 20, HALF_H + 2), (cx - 20, top + 9),
                  (cx - 17, top + 3)]).paint(g, main, open_bottom=True)
    # the front panel with its trimmed edges
    Layer().poly([(cx - 7, top + 2), (cx + 8, top + 2), (cx + 10, HALF_H + 2),
                  (cx - 9, HALF_H + 2)]).paint(g, trim, open_bottom=True)
    Layer().poly([(cx - 5, top + 2), (cx + 6, top + 2), (cx + 7.5, HALF_H + 2),
                  (cx - 6.5, HALF_H + 2)]).paint(g, second, edge=False)
    # a pattern on the panel: small trim diamonds
    for y in range(top + 8, HALF_H, 6):
        g.put(cx, y - 1, trim); g.put(cx + 1, y - 1, trim)
        g.hline(cx - 1, cx + 2, y, trim)
        g.put(cx, y + 1, trim); g.put(cx + 1, y + 1, trim)
    # folds of the robe
    g.line(cx - 14, top + 7, cx - 15, HALF_H, INK)
    g.line(cx + 15, top + 7, cx + 16, HALF_H, INK)
    # collar: ermine for the king, a trim collar otherwise
    if collar == "ermine":
        Layer().poly([(cx - 13, top - 1), (cx + 14, top - 1), (cx + 17, top + 4),
                      (cx - 16, top + 4)]).paint(g, SKIN)
        for x in range(cx - 12, cx + 14, 4):
            g.put(x, top + 1, INK); g.put(x + 2, top + 3, INK)
    else:
        Layer().poly([(cx - 9, top - 1), (cx + 10, top - 1), (cx + 6, top + 4),
                      (cx - 5, top + 4)]).paint(g, trim)


def arm(g, shoulder, hand, main, trim, width=3.2):
    """A sleeve from the shoulder to the hand, a trim cuff and the hand."""
    (sx, sy), (hx, hy) = shoulder, hand
    dx, dy = hx - sx, hy - sy
    n = (dx * dx + dy * dy) ** 0.5
    px, py = -dy / n * width, dx / n * width
    Layer().poly([(sx + px, sy + py), (sx - px, sy - py), (hx - px, hy - py),
                  (hx + px, hy + py)]).paint(g, main)
    cx, cy = hx - dx / n * 1.5, hy - dy / n * 1.5
    Layer().poly([(cx + px, cy + py), (cx - px, cy - py), (hx - px, hy - py),
                  (hx + px, hy + py)]).paint(g, trim)
    Layer().ellipse(hx + dx / n * 2 + 0.5, hy + dy / n * 2 + 0.5, 3.4, 2.8).paint(g, SKIN)


def held_item(g, item, sx, trim):
    """Something held upright with its grip at about row 30, centred on
    column sx + 0.5."""
    if item == "sword":
        Layer().poly([(sx - 1, 3), (sx + 0.5, 0), (sx + 2, 3), (sx + 2, 28), (sx - 1, 28)]).paint(g, GREY)
        Layer().rect(sx - 4, 28, sx + 5, 29).paint(g, trim)
    elif item == "sceptre":
        Layer().rect(sx - 0, 5, sx + 1, 30).paint(g, trim)
        Layer().ellipse(sx + 1, 4, 3.2, 2.8).paint(g, trim)
        g.put(sx, 4, "4"); g.put(sx + 1, 4, "4")
        Layer().rect(sx - 2, 12, sx + 3, 13).paint(g, trim)
    elif item == "axe":
        Layer().rect(sx, 2, sx + 1, 30).paint(g, trim)
        Layer().poly([(sx, 3), (sx - 6, 0), (sx - 7, 5), (sx - 6, 10), (sx, 7)]).paint(g, GREY)
    elif item == "halberd":
        Layer().rect(sx, 5, sx + 1, HALF_H + 1).paint(g, trim, open_bottom=True)
        Layer().poly([(sx + 6, 3), (sx + 1, 1), (sx + 1, 9), (sx + 6, 8)]).paint(g, GREY)
        Layer().poly([(sx - 3, 0), (sx - 1.5, -3), (sx, 0), (sx, 5), (sx - 2, 5)]).paint(g, GREY)
    elif item == "leaf":
        Layer().rect(sx, 16, sx + 1, 31).paint(g, "2")
        Layer().ellipse(sx + 1, 8, 3.6, 9).paint(g, "2")
        g.vline(sx + 1, 2, 15, INK)


def king(g, cx, main, second, trim, item="sword"):
    # the sword (or sceptre, or axe), held upright on the left
    sx = cx - 15
    robe(g, cx, 22, main, second, trim, "ermine")
    held_item(g, item, sx, trim)
    arm(g, (cx - 18, 26), (sx + 1, 31), second, trim)
    # hair and beard behind and below the face
    Layer().ellipse(cx + 0.5, 13, 10.5, 8.5).paint(g, GREY)
    Layer().poly([(cx - 7, 15), (cx + 8, 15), (cx + 5, 23), (cx + 0.5, 25), (cx - 4, 23)]).paint(g, GREY)
    head(g, cx, 13, "K")
    # the beard covers the chin; a moustache
    Layer().poly([(cx - 7, 16), (cx + 8, 16), (cx + 5, 22), (cx + 0.5, 24), (cx - 4, 22)]).paint(g, GREY, edge=False)
    g.hline(cx - 3, cx + 4, 16, INK)
    g.hline(cx - 1, cx + 2, 17, "4")
    g.line(cx - 2, 20, cx, 23, INK)
    g.line(cx + 3, 20, cx + 1, 23, INK)
    crown(g, cx, 0, 16, 5, trim)


def queen(g, cx, main, second, trim):
    # hair falling to the shoulders behind the face
    Layer().poly([(cx - 9, 6), (cx + 10, 6), (cx + 13, 25), (cx - 12, 25)]).paint(g, HAIR)
    robe(g, cx, 23, main, second, trim, "trim")
    # a necklace
    for x in range(cx - 4, cx + 6, 2):
        g.put(x, 26 + (1 if cx - 2 <= x <= cx + 3 else 0), "B")
    head(g, cx, 14, "Q")
    Layer().poly([(cx - 7, 7), (cx + 8, 7), (cx + 8, 10), (cx + 2, 8), (cx - 1, 8), (cx - 7, 10)]).paint(g, HAIR, edge=False)
    crown(g, cx, 1, 12, 5, trim)
    # a flower held up on the right
    fx = cx + 14
    g.line(fx + 3, 6, fx - 1, 29, "2")
    g.line(fx + 4, 6, fx, 29, "2")
    Layer().ellipse(fx + 6, 14, 2.8, 1.6).paint(g, "2")
    arm(g, (cx + 18, 27), (fx - 1, 30), second, trim)
    Layer().ellipse(fx + 4.5, 5, 4.2, 3.4).paint(g, "C")
    g.put(fx + 4, 4, trim); g.put(fx + 5, 4, trim)
    g.put(fx + 4, 5, trim); g.put(fx + 5, 5, trim)


def jack(g, cx, main, second, trim, item="halberd"):
    # a halberd (or leaf, or sword) on the right
    hx = cx + 15
    # hair
    Layer().ellipse(cx + 0.5, 14, 10.5, 8).paint(g, HAIR)
    robe(g, cx, 23, main, second, trim, "trim")
    held_item(g, item, hx, trim)
    arm(g, (cx + 19, 27), (hx + 0.5, 31), second, trim)
    head(g, cx, 15, "J")
    # a cap with a brim and a feather
    Layer().poly([(cx - 8, 8), (cx - 5, 2), (cx + 6, 2), (cx + 9, 8)]).paint(g, main)
    Layer().rect(cx - 9, 7, cx + 10, 9).paint(g, trim)
    Layer().poly([(cx - 3, 4), (cx - 13, -1), (cx - 15, 2), (cx - 4, 7)]).paint(g, second)


# What each king and jack holds; the queens hold a flower.
ITEMS = {
    ("K", "S"): "sword", ("K", "H"): "sword", ("K", "C"): "sceptre", ("K", "D"): "axe",
    ("J", "S"): "halberd", ("J", "H"): "leaf", ("J", "C"): "halberd", ("J", "D"): "leaf",
}


def half_figure(suit, rank):
    main, second, trim = SUIT_COLOURS[suit]
    g = piclib.Grid(HALF_W, HALF_H)
    cx = HALF_W // 2
    if rank == "Q":
        queen(g, cx, main, second, trim)
    else:
        {"K": king, "J": jack}[rank](g, cx, main, second, trim, ITEMS[(rank, suit)])
    # the red suits' figures face the other way
    if suit in "HD":
        g = g.mirrored()
    # the suit symbol in the top corner of the picture that the figure leaves free
    sym = suits.medium(suit)
    colour = "C" if suit in "HD" else "0"
    left_free = all(g.get(x, y) == "." for x in range(0, sym.width + 2) for y in range(0, sym.height + 2))
    corner_x = 1 if left_free else HALF_W - sym.width - 1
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
