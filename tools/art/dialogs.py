"""The 150 x 100 dialog backgrounds: alarm, countdown and event list."""
from PIL import ImageDraw, ImageFont

import glyphs
import raster as R
from palette import *

W, H = 150, 100
FONT_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"
FONT = ImageFont.truetype(FONT_PATH, 12)   # the dialogs' own text size
HEADER = (255, 246, 230)


def _text(c, xy, text, colour=TEXT, bold=False):
    d = ImageDraw.Draw(c.img)
    d.fontmode = "1"  # crisp: no anti-aliasing at 1x
    x, y = xy
    d.text((x, y), text, font=FONT, fill=colour + (255,))
    if bold:
        d.text((x + 1, y), text, font=FONT, fill=colour + (255,))


def _text_width(text):
    return round(FONT.getlength(text))


def _base(icon, title):
    c = R.Canvas(W, H)
    c.fill(R.rect(2, 2, W - 3, 22), HEADER)
    for x in range(4, W - 4, 2):
        c.put(x, 23, FEATHER)
    c.paste(icon, 5, 4)
    _text(c, (25, 6), title, NAVY, bold=True)
    # the grey frame
    c.fill(R.inner_edge(R.rect(0, 0, W - 1, H - 1)), FRAME_GREY)
    c.fill(R.inner_edge(R.rect(1, 1, W - 2, H - 2)), FRAME_LIGHT)
    return c


def _owl_peeking(c):
    c.paste(glyphs.greeting(), W - 21, 4)


def alarm():
    bell = glyphs.blank()
    bell.img.paste(glyphs.alarm_strip().img.crop((0, 0, 16, 16)), (0, 0))
    bell.px = bell.img.load()
    c = _base(bell, "Alarm Setting")
    _owl_peeking(c)
    # hour field at 51,44 and minute field at 78,44, each 18 x 18
    words = "時刻は"
    _text(c, (51 - 3 - _text_width(words), 47), words)
    _text(c, (71, 46), ":", bold=True)
    _text(c, (78 + 18 + 3, 47), "分です。")
    return c


def countdown():
    c = _base(glyphs.countdown(), "Countdown Timer")
    # minutes field at 77,45, 20 x 18
    words = "設定時間は"
    _text(c, (77 - 3 - _text_width(words), 48), words)
    _text(c, (77 + 20 + 3, 48), "分です。")
    return c


def events():
    c = _base(glyphs.anniversary(), "Set events")
    _owl_peeking(c)
    return c
