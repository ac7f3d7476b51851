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
    # a small LCD panel under the letters
    panel = R.round_rect(0, 3, 15, 13, 2)
    c.fill(panel, (210, 232, 214))
    c.fill(R.inner_edge(panel, R.N8), NAVY)
    pixelfont.draw(c, pixelfont.SMALL, "digit", 1, 4, NAVY)
    return c


def _bell(c, ox, oy, body=GOLD, shade=GOLD_SHADE, light=GOLD_LIGHT, clapper_dx=0):
    half = [0, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5]  # rows 1..11 of the body, centre 7.5
    mask = set()
    for i, h in enumerate(half):
        y = oy + 2 + i
        mask |= R.rect(ox + 8 - h - 1, y, ox + 7 + h + 1, y) if h else R.rect(ox + 7, y, ox + 8, y)
    lip = R.rect(ox + 2, oy + 13, ox + 13, oy + 13)
    mask |= lip
    c.fill(mask, body)
    c.fill({(x, y) for (x, y) in mask if x >= ox + 10}, shade)
    c.fill({(x, y) for (x, y) in mask if x in (ox + 5, ox + 6) and oy + 5 <= y <= oy + 10}, light)
    c.fill(lip, shade)
    c.fill(R.inner_edge(mask, R.N8), INK)
    knob = R.rect(ox + 7, oy + 0, ox + 8, oy + 1)
    c.fill(knob, INK)
    clapper = R.rect(ox + 7 + clapper_dx, oy + 14, ox + 8 + clapper_dx, oy + 15)
    c.fill(clapper, INK)


def alarm_strip():
    """Four 16 x 16 states side by side: up, disabled (blank), pressed, down (ringing)."""
    c = blank(64, 16)
    _bell(c, 0, 0)
    # pressed: pushed one pixel down and a touch darker
    _bell(c, 32, 1, body=(236, 186, 40), shade=(190, 130, 20), light=GOLD)
    # ringing: the clapper swings and dotted sound waves show on both sides
    _bell(c, 48, 0, clapper_dx=-2)
    for (x, y) in ((48 + 1, 3), (48 + 0, 5), (48 + 0, 7), (48 + 1, 9),
                   (48 + 14, 3), (48 + 15, 5), (48 + 15, 7), (48 + 14, 9)):
        c.put(x, y, RED)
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
