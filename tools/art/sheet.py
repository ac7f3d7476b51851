"""The contact sheet: every picture at 1x and 4x, plus the assembled window as a preview."""
import math

from PIL import Image, ImageDraw

from palette import BUTTON_FACE, NAVY

BG = (246, 246, 246)


def _flat(img, bg=BUTTON_FACE):
    base = Image.new("RGBA", img.size, bg + (255,))
    return Image.alpha_composite(base, img.convert("RGBA")).convert("RGB")


def _preview(by_name):
    """The main window as the program will show it, with hands at 10:08:36."""
    win = Image.new("RGB", (99, 168), NAVY)
    win.paste(by_name["title.png"].rgb(), (0, 0))
    pic = by_name["character.png"].rgb()
    hands = Image.new("RGB", (47, 47), (255, 255, 255))
    d = ImageDraw.Draw(hands)
    cx = cy = 23
    for index, frac, fill in ((50.6, 0.5, (0, 0, 255)), (8, 0.8, (128, 128, 128))):
        a = index * math.pi / 30
        tip = (cx + frac * 24 * math.sin(a), cy - frac * 24 * math.cos(a))
        side1 = (cx + 2 * math.sin(a - math.pi / 2), cy - 2 * math.cos(a - math.pi / 2))
        side2 = (cx + 2 * math.sin(a + math.pi / 2), cy - 2 * math.cos(a + math.pi / 2))
        d.polygon([side1, tip, side2], fill=fill, outline=(0, 0, 0))
    a = 36 * math.pi / 30
    d.line([(cx, cy), (cx + 19 * math.sin(a), cy - 19 * math.cos(a))], fill=(0, 0, 0))
    px, hp = pic.load(), hands.load()
    for j in range(47):
        for i in range(47):
            p, h = px[25 + i, 71 + j], hp[i, j]
            px[25 + i, 71 + j] = (p[0] & h[0], p[1] & h[1], p[2] & h[2])
    win.paste(pic, (0, 19))
    ImageDraw.Draw(win).text((12, 31), "06/19 PM 3:05.", fill=(0, 0, 0))
    for i, name in enumerate(["glyph_greeting.png", None, "glyph_anniversary.png",
                              "glyph_countdown.png", "glyph_datetime.png"]):
        x = 3 + 19 * i
        ImageDraw.Draw(win).rectangle([x, 146, x + 17, 163], fill=BUTTON_FACE)
        g = by_name["glyph_alarm.png"].img.crop((0, 0, 16, 16)) if name is None else by_name[name].img
        win.paste(_flat(g), (x + 1, 147))
    d = ImageDraw.Draw(win)
    d.line([(0, 124 + 19), (0, 167)], fill=(0, 0, 0))
    d.line([(98, 108 + 19), (98, 167)], fill=(0, 0, 0))
    d.line([(0, 167), (98, 167)], fill=(0, 0, 0))
    return win


# Where the dialogs' controls sit: (x, y, w, h, caption or None for a field).
CONTROLS = {
    "dialog_alarm.png": [(51, 44, 18, 18, "24"), (78, 44, 18, 18, "24"),
                         (8, 72, 65, 17, "Disable"), (77, 72, 65, 17, "Set")],
    "dialog_countdown.png": [(77, 45, 20, 18, "3"), (80, 72, 54, 17, "Start")],
    "dialog_events.png": [(8, 27, 134, 49, ""), (88, 77, 54, 17, "OK")],
}


def _dialog_preview(name, img):
    out = img.copy()
    d = ImageDraw.Draw(out)
    for x, y, w, h, caption in CONTROLS[name]:
        field = caption.isdigit() or caption == ""
        d.rectangle([x, y, x + w - 1, y + h - 1], fill=(255, 255, 255) if field else BUTTON_FACE,
                    outline=(120, 120, 120))
        d.text((x + 3, y + 3), caption, fill=(0, 0, 0))
    return out


def contact_sheet(items, by_name):
    tiles = [(name, _flat(img)) for name, img in items]
    tiles.insert(0, ("window preview", _preview(by_name)))
    for name in CONTROLS:
        tiles.append((name + " with controls", _dialog_preview(name, by_name[name].rgb())))
    pad = 12
    width = 1400
    x = y = pad
    row_h = 0
    placed = []
    for name, img in tiles:
        w = img.width * 5 + 3 * pad
        h = img.height * 4 + 2 * pad
        if x + w > width:
            x, y = pad, y + row_h + pad
            row_h = 0
        placed.append((name, img, x, y))
        x += w + pad
        row_h = max(row_h, h)
    sheet = Image.new("RGB", (width, y + row_h + pad), BG)
    d = ImageDraw.Draw(sheet)
    for name, img, x, y in placed:
        d.text((x, y), name, fill=(60, 60, 60))
        sheet.paste(img, (x, y + pad + 2))
        big = img.resize((img.width * 4, img.height * 4), Image.NEAREST)
        sheet.paste(big, (x + img.width + pad, y + pad + 2))
    return sheet
