"""The window icon (32 x 32) and the tray icon (16 x 16): the owl with its clock."""
import math

import raster as R
from palette import *

CLEAR = (255, 255, 255, 0)


def window_icon():
    c = R.Canvas(32, 32, CLEAR)
    cx = 15.5
    body = R.ellipse(cx, 18.5, 13.5, 13)
    tufts = R.polygon([(3, 2.5), (12, 7), (5, 12)]) | R.polygon([(28, 2.5), (19, 7), (26, 12)])
    shape = body | tufts
    c.fill(shape, FEATHER)
    c.fill(tufts, FEATHER_DARK)
    for (x, y) in body:
        if y > 20 and ((x - cx) / 13.5) ** 2 + ((y - 18.5) / 13) ** 2 > 0.6:
            c.put(x, y, FEATHER_SHADE)
    c.fill(R.inner_edge(shape), INK)
    disc = R.disk(10.5, 12.5, 5.2) | R.disk(20.5, 12.5, 5.2)
    c.fill(disc, FACE_DISC)
    for ex in (10.5, 20.5):
        eye = R.disk(ex, 12.5, 3.8)
        c.fill(eye, WHITE)
        c.fill(R.inner_edge(eye), INK)
        px = 11 if ex < cx else 20
        c.fill(R.rect(px - 1, 12, px + 1, 14), INK)
    c.fill(R.rect(15, 16, 16, 17), BEAK)
    c.fill({(16, 17)}, BEAK_SHADE)
    # the clock on its belly
    face = R.disk(cx, 24.5, 5.8)
    rim = R.disk(cx, 24.5, 6.9)
    c.fill(rim, RIM)
    c.fill(R.inner_edge(rim), INK)
    c.fill(face, DIAL)
    for i in range(4):
        a = i * math.pi / 2
        c.put(round(cx + 4.4 * math.sin(a) - 0.01), round(24.5 - 4.4 * math.cos(a) - 0.01), DOT)
    c.fill(R.line(15, 24, 15, 21) | R.line(16, 24, 18, 24), INK)
    return c


def tray_icon():
    c = R.Canvas(16, 16, CLEAR)
    c.art([
        "..K..........K..",
        "..KK........KK..",
        "..KTKKKKKKKKTK..",
        ".KOOOOOOOOOOOOK.",
        "KOCCCCOOOOCCCCOK",
        "KCCWWCCOOCCWWCCK",
        "KCWPPWCYYCWPPWCK",
        "KCWPPWCyyCWPPWCK",
        "KOCWWCKKKKCWWCOK",
        "KOOCKRDDDDRKCOOK",
        "KOOKRDDKDDDRKOOK",
        "KoKRDDDKDDDDRKoK",
        "KoKRDDDKKKDDRKoK",
        ".KKRDDDDDDDDRKK.",
        "..KKRRDDDDRRKK..",
        "....KKKKKKKK....",
    ], {"K": INK, "O": FEATHER, "o": FEATHER_SHADE, "T": FEATHER_DARK, "C": FACE_DISC,
        "W": WHITE, "P": INK, "Y": BEAK, "y": BEAK_SHADE, "R": RIM, "D": DIAL})
    return c
