"""Pixel canvas with mask helpers: crisp 1x drawing without anti-aliasing."""
from PIL import Image

# A mask is a set of (x, y) pixel coordinates; pixel centres sit on integers.


def disk(cx, cy, r):
    """Pixels whose centre lies within r of (cx, cy)."""
    return ellipse(cx, cy, r, r)


def ellipse(cx, cy, rx, ry):
    out = set()
    for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                out.add((x, y))
    return out


def ring(cx, cy, r_in, r_out):
    return {(x, y) for (x, y) in disk(cx, cy, r_out)
            if (x - cx) ** 2 + (y - cy) ** 2 > r_in ** 2}


def rect(x0, y0, x1, y1):
    """Inclusive corners."""
    return {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}


def round_rect(x0, y0, x1, y1, r):
    out = set()
    for (x, y) in rect(x0, y0, x1, y1):
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        if dx * dx + dy * dy <= r * r + r * 0.8:
            out.add((x, y))
    return out


def polygon(points):
    """Pixels whose centre lies inside the polygon (even-odd rule)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = set()
    n = len(points)
    for y in range(int(min(ys)) - 1, int(max(ys)) + 2):
        for x in range(int(min(xs)) - 1, int(max(xs)) + 2):
            inside = False
            j = n - 1
            for i in range(n):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y):
                    xc = xi + (y - yi) * (xj - xi) / (yj - yi)
                    if x < xc:
                        inside = not inside
                j = i
            if inside:
                out.add((x, y))
    return out


def line(x0, y0, x1, y1):
    """A 1-pixel line, both ends included."""
    out = set()
    steps = int(max(abs(x1 - x0), abs(y1 - y0)))
    for i in range(steps + 1):
        t = i / steps if steps else 0.0
        out.add((round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t)))
    return out


def shift(mask, dx, dy):
    return {(x + dx, y + dy) for (x, y) in mask}


N4 = ((1, 0), (-1, 0), (0, 1), (0, -1))
N8 = N4 + ((1, 1), (1, -1), (-1, 1), (-1, -1))


def inner_edge(mask, nbrs=N4):
    """Pixels of the mask that touch a pixel outside it."""
    return {(x, y) for (x, y) in mask
            if any((x + dx, y + dy) not in mask for dx, dy in nbrs)}


def outer_edge(mask, nbrs=N4):
    """Pixels outside the mask that touch it."""
    out = set()
    for (x, y) in mask:
        for dx, dy in nbrs:
            p = (x + dx, y + dy)
            if p not in mask:
                out.add(p)
    return out


class Canvas:
    """An RGBA picture drawn pixel by pixel."""

    def __init__(self, w, h, fill=(255, 255, 255, 255)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w, h), fill if len(fill) == 4 else fill + (255,))
        self.px = self.img.load()

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[x, y] = c if len(c) == 4 else tuple(c) + (255,)

    def get(self, x, y):
        return self.px[x, y]

    def fill(self, mask, c):
        for (x, y) in mask:
            self.put(x, y, c)

    def paste(self, other, ox, oy):
        """Copy another canvas, skipping its fully transparent pixels."""
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[x, y]
                if c[3]:
                    self.put(ox + x, oy + y, c)

    def art(self, rows, palette, ox=0, oy=0):
        """Draw a character grid; '.' and unknown keys leave pixels alone."""
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in palette:
                    self.put(ox + x, oy + y, palette[ch])

    def rgb(self):
        return self.img.convert("RGB")
