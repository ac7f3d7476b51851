"""The standard character picture: a round owl wearing the clock face on its belly."""
import math

import raster as R
from palette import *

W, H = 99, 125
CX, CY = 48, 94          # the dial's centre: the hands turn about this pixel
FACE_R = 24              # light grey face; the hands reach 20 px at most
DOT_R = 21               # hour dots on the rim


def balloon(c):
    body = R.round_rect(4, 4, 94, 28, 7)
    tail = R.polygon([(55, 26), (65, 26), (70.5, 36.5)])
    shape = body | tail
    c.fill(R.shift(shape, 2, 2) - shape, BALLOON_SHADOW)
    c.fill(shape, WHITE)
    c.fill(R.inner_edge(shape), INK)


def owl(c):
    body = R.ellipse(CX, 81, 36, 42)
    tuft_l = R.polygon([(17, 32.5), (36, 43), (22, 53)])
    tuft_r = R.polygon([(79, 32.5), (60, 43), (74, 53)])
    ground = R.ellipse(CX, 122, 34, 2.6)
    c.fill(ground, GROUND)

    silhouette = body | tuft_l | tuft_r
    c.fill(silhouette, FEATHER)
    # soft shading: darker lower flanks
    for (x, y) in body:
        d = ((x - CX) / 36) ** 2 + ((y - 81) / 42) ** 2
        if y > 78 and d > 0.6:
            c.put(x, y, FEATHER_SHADE)
    c.fill(tuft_l | tuft_r, FEATHER_DARK)
    c.fill(R.inner_edge(silhouette), INK)

    # facial disc and eyes
    disc = R.disk(36, 55, 11.5) | R.disk(60, 55, 11.5)
    c.fill(disc, FACE_DISC)
    for ex in (36, 60):
        eye = R.disk(ex, 55, 8.3)
        c.fill(eye, WHITE)
        c.fill(R.inner_edge(eye), INK)
        px = ex + (2 if ex < CX else -2)
        pupil = R.disk(px, 56, 4.6)
        c.fill(pupil, INK)
        c.fill(R.rect(px - 2, 53, px - 1, 54), WHITE)
        c.put(px + 2, 59, WHITE)
    # brows: a little feather line over each eye
    c.fill(R.line(27, 44, 33, 42) | R.line(69, 44, 63, 42), FEATHER_DARK)
    # blush
    c.fill(R.ellipse(25.5, 64.5, 3.2, 1.6) | R.ellipse(70.5, 64.5, 3.2, 1.6), BLUSH)
    # beak


def beak(c):
    shape = R.polygon([(43.5, 60.5), (52.5, 60.5), (48, 68.5)])
    c.fill(shape, BEAK)
    c.fill({(x, y) for (x, y) in shape if x > 48}, BEAK_SHADE)
    c.fill(R.inner_edge(shape), INK)


def wings_and_feet(c):
    """Wings hug the clock's rim; they never reach into the face."""
    keep_off = R.disk(CX, CY, FACE_R + 1)
    for wx, sgn in ((17, 1), (79, -1)):
        wing = R.ellipse(wx, 91, 7, 16) - keep_off
        c.fill(wing, FEATHER_DARK)
        for wy in (84, 91, 98):
            c.fill({(wx - 2 * sgn, wy), (wx - sgn, wy + 1), (wx, wy + 2), (wx + sgn, wy + 1),
                    (wx + 2 * sgn, wy)} & wing, FEATHER_SHADE)
        c.fill(R.inner_edge(wing), INK)
    feet = set()
    for fx in (39, 57):
        for dx in (-3, 0, 3):
            feet |= R.ellipse(fx + dx, 121.5, 1.6, 2.6)
    feet -= keep_off
    c.fill(feet, FEET)
    c.fill(R.inner_edge(feet, R.N8) - R.disk(CX, CY, FACE_R + 2.5), INK)


def clock_face(c):
    rim = R.disk(CX, CY, FACE_R + 2.5)
    c.fill(rim, RIM)
    c.fill({(x, y) for (x, y) in rim if (x - CX) + (y - CY) > 14}, RIM_SHADE)
    c.fill(R.inner_edge(rim, R.N4), INK)
    face = R.disk(CX, CY, FACE_R)
    c.fill(face, DIAL)
    c.fill(R.inner_edge(face, R.N4), INK)
    for i in range(12):
        a = i * math.pi / 6
        x = CX + DOT_R * math.sin(a)
        y = CY - DOT_R * math.cos(a)
        if i % 3 == 0:
            # a bigger mark, grown along the rim and outward, never inward
            ux, uy = round(math.sin(a)), -round(math.cos(a))
            px, py = round(x), round(y)
            dot = {(px, py), (px + uy, py + ux), (px - uy, py - ux), (px + ux, py + uy)}
        else:
            dot = {(round(x), round(y))}
        c.fill(dot, DOT)
    c.fill(R.disk(CX, CY, 1.0), DOT)


def frame(c):
    c.fill(R.rect(0, 0, W - 1, 0), BLACK)
    c.fill(R.rect(0, 0, 0, H - 1), BLACK)
    c.fill(R.rect(W - 1, 0, W - 1, H - 1), BLACK)


def draw():
    c = R.Canvas(W, H)
    owl(c)
    clock_face(c)
    beak(c)
    wings_and_feet(c)
    balloon(c)
    frame(c)
    return c
