"""The desktop's application icons: the owl drawn at 48 and 64 px, 128 and 256 as whole blocks, an SVG."""
import math

from PIL import Image

import raster as R
from palette import *

CLEAR = (255, 255, 255, 0)
# Sizes the desktop's icon theme gets; 16 and 32 are the hand-drawn tray and window icons.
DRAWN = (48, 64)
BLOCKS = {128: 64, 256: 64}   # size: the drawing it is made of, every pixel a square block


def owl(size):
    """The window icon's owl redrawn on a finer grid: shapes from the 32 px design
    scaled by size / 32, outlines as thick as one 32 px pixel."""
    s = size / 32
    c = R.Canvas(size, size, CLEAR)

    def at(v):  # a pixel centre of the 32 px design on this grid
        return (v + 0.5) * s - 0.5

    def block(x0, y0, x1, y1):  # the pixels that cover design pixels x0..x1, y0..y1
        return R.rect(math.floor(x0 * s), math.floor(y0 * s),
                      math.floor((x1 + 1) * s) - 1, math.floor((y1 + 1) * s) - 1)

    def edge(mask):
        out, rest = set(), set(mask)
        for _ in range(max(1, round(s))):
            e = R.inner_edge(rest)
            out |= e
            rest -= e
        return out

    cx = 15.5
    body = R.ellipse(at(cx), at(18.5), 13.5 * s, 13 * s)
    tufts = (R.polygon([(at(3), at(2.5)), (at(12), at(7)), (at(5), at(12))]) |
             R.polygon([(at(28), at(2.5)), (at(19), at(7)), (at(26), at(12))]))
    shape = body | tufts
    c.fill(shape, FEATHER)
    c.fill(tufts, FEATHER_DARK)
    for (x, y) in body:
        gx, gy = (x + 0.5) / s - 0.5, (y + 0.5) / s - 0.5
        if gy > 20 and ((gx - cx) / 13.5) ** 2 + ((gy - 18.5) / 13) ** 2 > 0.6:
            c.put(x, y, FEATHER_SHADE)
    c.fill(edge(shape), INK)
    c.fill(R.disk(at(10.5), at(12.5), 5.2 * s) | R.disk(at(20.5), at(12.5), 5.2 * s), FACE_DISC)
    for ex in (10.5, 20.5):
        eye = R.disk(at(ex), at(12.5), 3.8 * s)
        c.fill(eye, WHITE)
        c.fill(edge(eye), INK)
        px = 11 if ex < cx else 20
        c.fill(block(px - 1, 12, px + 1, 14), INK)
        c.fill(block(px - 1, 12, px - 1, 12), WHITE)  # a glint, where there is room for one
    c.fill(block(15, 16, 16, 17), BEAK)
    c.fill(block(16, 17, 16, 17), BEAK_SHADE)
    # the clock on its belly
    rim = R.disk(at(cx), at(24.5), 6.9 * s)
    c.fill(rim, RIM)
    c.fill(edge(rim), INK)
    c.fill(R.disk(at(cx), at(24.5), 5.8 * s), DIAL)
    for i in range(12):
        a = i * math.pi / 6
        x = round(at(cx) + 4.4 * s * math.sin(a) - 0.01)
        y = round(at(24.5) - 4.4 * s * math.cos(a) - 0.01)
        if i % 3 == 0:
            c.fill(R.rect(x, y, x + round(s) - 1, y + round(s) - 1), DOT)
        elif s >= 2:
            c.put(x, y, DOT)
    c.fill(block(15, 21, 15, 24) | block(16, 24, 18, 24), INK)
    return c


def blocks(canvas, factor):
    """Every pixel of the drawing as a factor x factor square: crisp, never blurred."""
    big = R.Canvas(canvas.w * factor, canvas.h * factor, CLEAR)
    big.img = canvas.img.resize((big.w, big.h), Image.NEAREST)
    big.px = big.img.load()
    return big


def all_sizes(tray, window):
    """{size: canvas} for every size the icon theme gets."""
    out = {16: tray, 32: window}
    for size in DRAWN:
        out[size] = owl(size)
    for size, base in BLOCKS.items():
        out[size] = blocks(out[base], size // base)
    return out


def svg(canvas):
    """The drawing as square cells in an SVG: scales to any size with hard edges."""
    rows = []
    for y in range(canvas.h):
        x = 0
        while x < canvas.w:
            r, g, b, a = canvas.get(x, y)
            run = 1
            while x + run < canvas.w and canvas.get(x + run, y) == (r, g, b, a):
                run += 1
            if a:
                rows.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                            % (x, y, run, r, g, b))
            x += run
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">\n%s\n</svg>\n'
            % (canvas.w, canvas.h, canvas.w, canvas.h, "\n".join(rows)))
