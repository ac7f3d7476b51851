#!/usr/bin/python3
"""Draws every picture, glyph and icon and the chime into src/resources/, plus a contact sheet.

Run with Debian's Python (tools/art/setup.sh installs Pillow): /usr/bin/python3 tools/art/generate.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import app_icons  # noqa: E402
import character  # noqa: E402
import chime  # noqa: E402
import dialogs  # noqa: E402
import glyphs  # noqa: E402
import ico  # noqa: E402
import icons  # noqa: E402
import sheet  # noqa: E402
import title  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "src", "resources")
SHEET = os.path.join(ROOT, "out", "contact_sheet.png")
# The icon theme folder that `cmake --install` copies; file names are the desktop id.
ICONS = os.path.join(ROOT, "data", "icons", "hicolor")
APP_ID = "org.brannowelt.TindleWick"


def pictures():
    """(file name, canvas, keeps alpha) in contact-sheet order."""
    return [
        ("character.png", character.draw(), False),
        ("title.png", title.draw(False), False),
        ("title_pressed.png", title.draw(True), False),
        ("glyph_greeting.png", glyphs.greeting(), True),
        ("glyph_anniversary.png", glyphs.anniversary(), True),
        ("glyph_countdown.png", glyphs.countdown(), True),
        ("glyph_datetime.png", glyphs.datetime(), True),
        ("glyph_alarm.png", glyphs.alarm_strip(), True),
        ("button_check.png", glyphs.button_check(), True),
        ("button_cross.png", glyphs.button_cross(), True),
        ("button_ok.png", glyphs.button_ok(), True),
        ("icon_window.png", icons.window_icon(), True),
        ("icon_tray.png", icons.tray_icon(), True),
        ("dialog_alarm.png", dialogs.alarm(), False),
        ("dialog_countdown.png", dialogs.countdown(), False),
        ("dialog_events.png", dialogs.events(), False),
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    made = pictures()
    for name, canvas, alpha in made:
        img = canvas.img if alpha else canvas.rgb()
        # fixed options so that reruns give the same bytes
        img.save(os.path.join(OUT, name), optimize=True)
    by_name = {name: canvas for name, canvas, _ in made}
    with open(os.path.join(OUT, "tindlewick.ico"), "wb") as f:
        f.write(ico.ico_bytes([by_name["icon_tray.png"].img, by_name["icon_window.png"].img]))
    with open(os.path.join(OUT, "ding.wav"), "wb") as f:
        f.write(chime.wav_bytes())
    theme = app_icons.all_sizes(by_name["icon_tray.png"], by_name["icon_window.png"])
    for size, canvas in theme.items():
        folder = os.path.join(ICONS, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        canvas.img.save(os.path.join(folder, APP_ID + ".png"), optimize=True)
    scalable = os.path.join(ICONS, "scalable", "apps")
    os.makedirs(scalable, exist_ok=True)
    with open(os.path.join(scalable, APP_ID + ".svg"), "w") as f:
        f.write(app_icons.svg(theme[64]))
    os.makedirs(os.path.dirname(SHEET), exist_ok=True)
    icon_tiles = [("hicolor %dx%d" % (n, n), c.img) for n, c in sorted(theme.items())]
    sheet.contact_sheet([(n, c.img) for n, c, _ in made] + icon_tiles, by_name).save(SHEET)
    print("wrote", len(made) + 2, "files to", OUT, ",", len(theme) + 1, "icons to", ICONS,
          "and", SHEET)


if __name__ == "__main__":
    main()
