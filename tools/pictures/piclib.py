"""Small helpers shared by the picture generators.

A picture is a grid of one-character cells in the picture source format:
'0'-'9', 'A'-'F' are colour numbers of the 16-colour palette, '.' is
transparent and '*' is the caller's default colour (no colour byte).
Cells are addressed (x, y) from 0; the written source numbers them from 1.
"""

import math
import struct
import zlib

PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]

HEX = "0123456789ABCDEF"


def colour_char(c):
    """A colour number (0..15), '.' or '*' as a source character."""
    if isinstance(c, int):
        return HEX[c]
    return c


class Grid:
    def __init__(self, width, height, fill="."):
        self.width = width
        self.height = height
        self.cells = [[fill] * width for _ in range(height)]

    def copy(self):
        g = Grid(self.width, self.height)
        g.cells = [row[:] for row in self.cells]
        return g

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.cells[y][x]
        return "."

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[y][x] = colour_char(c)

    def hline(self, x1, x2, y, c):
        for x in range(min(x1, x2), max(x1, x2) + 1):
            self.put(x, y, c)

    def vline(self, x, y1, y2, c):
        for y in range(min(y1, y2), max(y1, y2) + 1):
            self.put(x, y, c)

    def rect(self, x1, y1, x2, y2, c):
        self.hline(x1, x2, y1, c)
        self.hline(x1, x2, y2, c)
        self.vline(x1, y1, y2, c)
        self.vline(x2, y1, y2, c)

    def fill_rect(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            self.hline(x1, x2, y, c)

    def line(self, x1, y1, x2, y2, c):
        dx, dy = abs(x2 - x1), -abs(y2 - y1)
        sx = 1 if x1 < x2 else -1
        sy = 1 if y1 < y2 else -1
        err = dx + dy
        while True:
            self.put(x1, y1, c)
            if x1 == x2 and y1 == y2:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x1 += sx
            if e2 <= dx:
                err += dx
                y1 += sy

    def fill_shape(self, inside, x1, y1, x2, y2, c, samples=4, threshold=0.5):
        """Fills the cells of the box whose area is mostly inside(fx, fy)."""
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                hits = 0
                for j in range(samples):
                    for i in range(samples):
                        if inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples):
                            hits += 1
                if hits >= threshold * samples * samples:
                    self.put(x, y, c)

    def fill_ellipse(self, cx, cy, rx, ry, c, threshold=0.5):
        """An ellipse centred on the point (cx, cy) (cell corners are whole)."""
        self.fill_shape(lambda fx, fy: ((fx - cx) / rx) ** 2 + ((fy - cy) / ry) ** 2 <= 1.0,
                        int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 1, int(cy + ry) + 1,
                        c, threshold=threshold)

    def ellipse_ring(self, cx, cy, rx, ry, c, thick=1.0):
        def inside(fx, fy):
            d = ((fx - cx) / rx) ** 2 + ((fy - cy) / ry) ** 2
            di = ((fx - cx) / max(rx - thick, 0.01)) ** 2 + ((fy - cy) / max(ry - thick * ry / rx, 0.01)) ** 2
            return d <= 1.0 and di > 1.0
        self.fill_shape(inside, int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 1,
                        int(cy + ry) + 1, c)

    def fill_polygon(self, pts, c):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]

        def inside(fx, fy):
            n = len(pts)
            res = False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > fy) != (yj > fy) and fx < (xj - xi) * (fy - yi) / (yj - yi) + xi:
                    res = not res
                j = i
            return res
        self.fill_shape(inside, int(min(xs)) - 1, int(min(ys)) - 1, int(max(xs)) + 1,
                        int(max(ys)) + 1, c)

    def blit(self, sprite, x, y, mapping=None):
        """Copies the non-transparent cells of sprite with its corner at (x, y).
        mapping turns sprite characters into colours (a dict or one colour)."""
        for sy in range(sprite.height):
            for sx in range(sprite.width):
                ch = sprite.cells[sy][sx]
                if ch == ".":
                    continue
                if mapping is not None:
                    if isinstance(mapping, dict):
                        ch = mapping.get(ch, ch)
                    else:
                        ch = mapping
                    if ch == ".":
                        continue
                self.put(x + sx, y + sy, ch)

    def rotated(self):
        """The grid turned half a turn."""
        g = Grid(self.width, self.height)
        for y in range(self.height):
            for x in range(self.width):
                g.cells[self.height - 1 - y][self.width - 1 - x] = self.cells[y][x]
        return g

    def mirrored(self):
        g = Grid(self.width, self.height)
        for y in range(self.height):
            g.cells[y] = self.cells[y][::-1]
        return g

    def flipped(self):
        g = Grid(self.width, self.height)
        g.cells = [row[:] for row in self.cells[::-1]]
        return g

    def recoloured(self, mapping):
        g = self.copy()
        for row in g.cells:
            for i, ch in enumerate(row):
                row[i] = colour_char(mapping.get(ch, ch))
        return g

    def bbox(self):
        xs = [x for y in range(self.height) for x in range(self.width) if self.cells[y][x] != "."]
        ys = [y for y in range(self.height) for x in range(self.width) if self.cells[y][x] != "."]
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    def cropped_to(self, width, height):
        g = Grid(width, height)
        for y in range(min(height, self.height)):
            for x in range(min(width, self.width)):
                g.cells[y][x] = self.cells[y][x]
        return g

    def extent(self):
        """Largest used column and row, counted from 1."""
        b = self.bbox()
        return (0, 0) if b is None else (b[2] + 1, b[3] + 1)


def sprite(text, on=None):
    """A sprite from rows of text; '.' or ' ' is transparent.  With on given,
    every other character becomes that one colour character."""
    rows = [r for r in text.strip("\n").split("\n")]
    rows = [r.rstrip() for r in rows]
    w = max(len(r) for r in rows)
    g = Grid(w, len(rows))
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch in ". ":
                continue
            g.cells[y][x] = on if on is not None else ch
    return g


def write_source(path, header, pictures):
    """Writes [(name, grid, comment)] as picture source text."""
    with open(path, "w") as f:
        for line in header.strip("\n").split("\n"):
            f.write("# " + line if line else "#")
            f.write("\n")
        for name, grid, comment in pictures:
            f.write("\n")
            if comment:
                f.write("# " + comment + "\n")
            f.write("picture %s %d %d\n" % (name, grid.width, grid.height))
            for row in grid.cells:
                f.write("".join(row) + "\n")
            f.write("end\n")


def read_source(path):
    """Reads picture source text: a list of (name, grid)."""
    pics = []
    with open(path) as f:
        lines = [l.rstrip("\n") for l in f]
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split()
        if parts[0] != "picture" or len(parts) != 4:
            raise ValueError("%s:%d: expected a picture line" % (path, i))
        name, w, h = parts[1], int(parts[2]), int(parts[3])
        g = Grid(w, h)
        for y in range(h):
            row = lines[i]
            i += 1
            if len(row) != w:
                raise ValueError("%s:%d: row is %d wide, not %d" % (path, i, len(row), w))
            g.cells[y] = list(row)
        if lines[i].strip() != "end":
            raise ValueError("%s:%d: expected end" % (path, i + 1))
        i += 1
        pics.append((name, g))
    return pics


class Canvas:
    """An RGB canvas for previews and contact sheets."""

    def __init__(self, width, height, background=(0, 0, 0)):
        self.width = width
        self.height = height
        self.px = [[background] * width for _ in range(height)]

    def put(self, x, y, rgb):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = rgb

    def fill(self, x1, y1, x2, y2, rgb):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, rgb)

    def draw(self, grid, x, y, default=0):
        for gy in range(grid.height):
            for gx in range(grid.width):
                ch = grid.cells[gy][gx]
                if ch == ".":
                    continue
                c = default if ch == "*" else HEX.index(ch)
                self.put(x + gx, y + gy, PALETTE[c])

    def scaled(self, sx, sy):
        out = Canvas(self.width * sx, self.height * sy)
        for y in range(out.height):
            src = self.px[y // sy]
            out.px[y] = [src[x // sx] for x in range(out.width)]
        return out

    def write_png(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b in row:
                raw += bytes((r, g, b))

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)
