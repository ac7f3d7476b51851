"""A small hand-drawn pixel font for Latin lettering (title strip, "digit")."""

# Each glyph: rows of equal width, '#' = ink. Baseline is the last row
# of the x-height block; rows are aligned by `top` (0 = cap line).
TITLE = {
    "T": (0, ["#######", "#######", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##..."]),
    "i": (0, ["##", "..", "##", "##", "##", "##", "##", "##", "##"]),
    "n": (3, ["#####.", "##..##", "##..##", "##..##", "##..##", "##..##"]),
    "d": (0, ["....##", "....##", "....##", ".#####", "##..##", "##..##", "##..##", "##..##", ".#####"]),
    "l": (0, ["##", "##", "##", "##", "##", "##", "##", "##", "##"]),
    "e": (3, [".####.", "##..##", "######", "##....", "##..##", ".####."]),
    "W": (0, ["##...##", "##...##", "##...##", "##.#.##", "##.#.##", "#######", "###.###", "##...##", "#.....#"]),
    "c": (3, [".####", "##..#", "##...", "##...", "##..#", ".####"]),
    "k": (0, ["##...", "##...", "##...", "##..#", "##.##", "####.", "####.", "##.##", "##..#"]),
}

SMALL = {
    "d": (0, ["..#", "..#", ".##", "#.#", "#.#", "#.#", ".##"]),
    "i": (0, ["#", ".", "#", "#", "#", "#", "#"]),
    "g": (2, [".##", "#.#", "#.#", "#.#", ".##", "..#", "##."]),
    "t": (0, ["#.", "#.", "##", "#.", "#.", "#.", ".#"]),
}


def width(font, text, gap=1):
    return sum(len(font[ch][1][0]) for ch in text) + gap * (len(text) - 1)


def draw(canvas, font, text, x, y, colour, gap=1):
    """Draws `text` with its cap line at row y; returns the pixels drawn."""
    drawn = set()
    for ch in text:
        top, rows = font[ch]
        for dy, row in enumerate(rows):
            for dx, bit in enumerate(row):
                if bit == "#":
                    canvas.put(x + dx, y + top + dy, colour)
                    drawn.add((x + dx, y + top + dy))
        x += len(rows[0]) + gap
    return drawn
