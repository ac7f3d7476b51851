"""The 16 x 16 glyphs: mode bar, alarm bell strip and dialog buttons.

Transparent pixels carry the button-face grey as their colour, so that a
front-end that ignores alpha (or keys on the bottom-left pixel) still sees a
sensible background."""
import pixelfont
import raster as R
from palette import *

CLEAR = BUTTON_FACE + (0,)


def blank(w=16, h=16):
    return R.Canvas(w, h, CLEAR)


OWL = {
    "K": INK, "O": FEATHER, "o": FEATHER_SHADE, "T": FEATHER_DARK, "C": FACE_DISC,
    "W": WHITE, "P": INK, "Y": BEAK, "y": BEAK_SHADE, "b": BLUSH,
}


def greeting():
    c = blank()
    c.art([
        "................",
        "..K..........K..",
        "..KK........KK..",
        "..KTK......KTK..",
        "..KTTKKKKKKTTK..",
        ".KOOOOOOOOOOOOK.",
        "KOOCCCCOOCCCCOOK",
        "KOCWWWWCCWWWWCOK",
        "KOCWWPPCCPPWWCOK",
        "KOCWWPPCCPPWWCOK",
        "KOCWWWWCCWWWWCOK",
        "KObCCCCYYCCCCbOK",
        ".KOOOOOyyOOOOOK.",
        "..KooOOOOOOooK..",
        "...KKKKKKKKKK...",
        "................",
    ], OWL)
    return c


def anniversary():
    c = blank()
    c.art([
        "................",
        "....KKK..KKK....",
        "...KYYYKKYYYK...",
        "...KYKKYYKKYK...",
        "....KKYYYYKK....",
        ".KKKKKKYYKKKKKK.",
        ".KhhhhhYYhhhhhK.",
        ".KRRRRRYYRRRRRK.",
        ".KKKKKKYYKKKKKK.",
        "..KRRRRYYRRRRK..",
        "..KRRRRYYRRRRK..",
        "..KRRRRYYRRRRK..",
        "..KrrrrYYrrrrK..",
        "..KrrrryyrrrrK..",
        "..KKKKKKKKKKKK..",
        "................",
    ], {"K": INK, "Y": GOLD, "y": GOLD_SHADE, "R": RED, "r": RED_DARK, "h": RED_LIGHT})
    return c


def countdown():
    c = blank()
    c.art([
        "................",
        ".KKKKKKKKKKKKKK.",
        ".KwwwwwwwwwwwwK.",
        ".KKKKKKKKKKKKKK.",
        "..KggggggggggK..",
        "...KgSSSSSSgK...",
        "....KgSSSSgK....",
        ".....KgSSgK.....",
        "......KSSK......",
        ".....KgSSgK.....",
        "....KggSSggK....",
        "...KggSSSSggK...",
        "..KSSSSSSSSSSK..",
        ".KKKKKKKKKKKKKK.",
        ".KWWWWWWWWWWWWK.",
        ".KKKKKKKKKKKKKK.",
    ], {"K": INK, "w": WOOD_LIGHT, "W": WOOD, "g": GLASS, "S": SAND})
    return c


def datetime():
    c = blank()
    # a light display plate keeps the word readable on any button colour
    c.fill(R.round_rect(0, 2, 15, 14, 2), (222, 240, 218))
    pixelfont.draw(c, pixelfont.SMALL, "digit", 1, 4, NAVY)
    return c


BELL = [
    "................",
    ".......KK.......",
    "......KYYK......",
    ".....KYYYsK.....",
    "....KYLYYYsK....",
    "....KYLYYYsK....",
    "....KYLYYYsK....",
    "....KYLYYYsK....",
    "...KYYLYYYYsK...",
    "...KYYYYYYYsK...",
    "..KYYYYYYYYYsK..",
    ".KssssssssssssK.",
    ".KKKKKKKKKKKKKK.",
    "................",
    "................",
    "................",
]


def _bell(c, ox, oy, body=GOLD, shade=GOLD_SHADE, light=GOLD_LIGHT, clapper_dx=0):
    c.art(BELL, {"K": INK, "Y": body, "s": shade, "L": light}, ox, oy)
    c.fill(R.rect(ox + 6 + clapper_dx, oy + 13, ox + 9 + clapper_dx, oy + 13) |
           R.rect(ox + 7 + clapper_dx, oy + 14, ox + 8 + clapper_dx, oy + 14), INK)


def alarm_strip():
    """Four 16 x 16 states side by side: up, disabled (blank), pressed, down (ringing)."""
    c = blank(64, 16)
    _bell(c, 0, 0)
    # pressed: pushed one pixel down and right, a touch darker
    _bell(c, 33, 1, body=(236, 182, 40), shade=(186, 126, 20), light=GOLD)
    # ringing: the clapper swings and dotted sound waves show on both sides
    _bell(c, 48, 0, clapper_dx=-2)
    for (x, y) in ((2, 3), (1, 5), (1, 7), (2, 9), (13, 3), (14, 5), (14, 7), (13, 9)):
        c.put(48 + x, y, RED)
    return c


def button_check():
    c = blank()
    c.art([
        "................",
        "................",
        "................",
        "............KK..",
        "...........KGGK.",
        "..........KGGK..",
        ".........KGGK...",
        "..KK....KGGK....",
        ".KGGK..KGGK.....",
        "..KGGKKGGK......",
        "...KGGGGK.......",
        "....KGGK........",
        ".....KK.........",
        "................",
        "................",
        "................",
    ], {"K": GREEN_DARK, "G": GREEN})
    return c


def button_cross():
    c = blank()
    c.art([
        "................",
        "................",
        "..KK.......KK...",
        ".KRRK.....KRRK..",
        "..KRRK...KRRK...",
        "...KRRK.KRRK....",
        "....KRRKRRK.....",
        ".....KRRRK......",
        "....KRRKRRK.....",
        "...KRRK.KRRK....",
        "..KRRK...KRRK...",
        ".KRRK.....KRRK..",
        "..KK.......KK...",
        "................",
        "................",
        "................",
    ], {"K": RED_DARK, "R": RED})
    return c


def button_ok():
    c = blank()
    box = R.rect(1, 3, 12, 14)
    c.fill(box, WHITE)
    c.fill(R.inner_edge(box), FRAME_GREY)
    c.art([
        "..............KK",
        ".............KGK",
        "............KGGK",
        "...........KGGK.",
        "..KK......KGGK..",
        ".KGGK....KGGK...",
        "..KGGK..KGGK....",
        "...KGGKKGGK.....",
        "....KGGGGK......",
        ".....KGGK.......",
        "......KK........",
    ], {"K": GREEN_DARK, "G": GREEN}, 0, 2)
    return c
