"""The title strip (99 x 19) and its pressed variant: close box, lettering, roll-up box."""
import pixelfont
import raster as R
from palette import *

W, H = 99, 19
CLOSE = (5, 5)     # 11 x 11 hot spot of the close mark
ROLLUP = (83, 5)   # 11 x 11 hot spot of the roll-up mark


def _box(c, x0, y0, pressed):
    """An 11 x 11 button face with a 1-pixel ring round it (12 x 12 area from x0-1)."""
    x1, y1 = x0 + 10, y0 + 10
    c.fill(R.rect(x0 - 1, y0 - 1, x1 + 1, y1 + 1), INK)
    c.fill(R.rect(x0, y0, x1, y1), CREAM if not pressed else (226, 214, 194))
    light, dark = ((255, 255, 255), (196, 176, 150)) if not pressed else ((170, 150, 128), (246, 236, 218))
    c.fill(R.rect(x0, y0, x1, y0) | R.rect(x0, y0, x0, y1), light)
    c.fill(R.rect(x0, y1, x1, y1) | R.rect(x1, y0, x1, y1), dark)


def close_box(c, pressed):
    x0, y0 = CLOSE
    _box(c, x0, y0, pressed)
    o = 1 if pressed else 0
    cross = set()
    for i in range(6):
        cross |= {(x0 + 2 + i + o, y0 + 2 + i + o), (x0 + 7 - i + o, y0 + 2 + i + o)}
    cross |= R.shift(cross, 1, 0)
    c.fill(cross, RED_DARK)


def rollup_box(c):
    x0, y0 = ROLLUP
    _box(c, x0, y0, False)
    tri = set()
    for i in range(4):
        tri |= R.rect(x0 + 5 - i, y0 + 2 + i, x0 + 5 + i, y0 + 2 + i)
    c.fill(tri, NAVY)
    c.fill(R.rect(x0 + 2, y0 + 7, x0 + 8, y0 + 8), NAVY)


def draw(pressed=False):
    c = R.Canvas(W, H)
    for y in range(H):
        t = y / (H - 1)
        col = tuple(round(a + (b - a) * t) for a, b in zip(NAVY_LIGHT, NAVY))
        c.fill(R.rect(0, y, W - 1, y), col)
    c.fill(R.rect(1, 1, W - 2, 1), (70, 118, 168))
    text = "TindleWick"
    tw = pixelfont.width(pixelfont.TITLE, text)
    # centred between the two boxes (17..81)
    x = 17 + (81 - 17 + 1 - tw) // 2
    pixelfont.draw(c, pixelfont.TITLE, text, x + 1, 6, (0, 22, 44))
    ink = pixelfont.draw(c, pixelfont.TITLE, text, x, 5, CREAM)
    # the owl's orange on the capital letters
    for (px, py) in ink:
        if px < x + 7 or (x + 34 <= px < x + 42):
            c.put(px, py, (255, 190, 100))
    close_box(c, pressed)
    rollup_box(c)
    c.fill(R.rect(0, 0, W - 1, 0), BLACK)
    c.fill(R.rect(0, 0, 0, H - 1), BLACK)
    c.fill(R.rect(W - 1, 0, W - 1, H - 1), BLACK)
    return c
