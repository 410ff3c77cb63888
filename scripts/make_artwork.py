#!/usr/bin/env python3
"""Draws the Korvid icon and logos and writes them as XPM arrays to
common/KorvidObjects/KorvidArtwork.cpp.

The mark is a "K" drawn as a small network (links and nodes) on a dark blue badge; the logos
put the pixel-font word "KORVID" under it. Run from anywhere: python3 scripts/make_artwork.py
"""

import math
import os

BLUE = (0, 0, 109)
DARK_BLUE = (0, 0, 45)
RIM = (40, 60, 200)
ORANGE = (255, 128, 0)
LIGHT = (215, 220, 235)

SUPERSAMPLE = 4

GLYPHS = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "V": ["X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "I": [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
}

# Characters an XPM line may hold without escaping, in the order colours take them.
XPM_CHARS = "".join(chr(c) for c in range(35, 127) if chr(c) not in '"\\?')


def rounded_square(x0, y0, size, radius):
    def inside(x, y):
        dx = max(x0 + radius - x, 0, x - (x0 + size - radius))
        dy = max(y0 + radius - y, 0, y - (y0 + size - radius))
        return dx * dx + dy * dy <= radius * radius
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(ax, ay, bx, by, half_width):
    length2 = (bx - ax) ** 2 + (by - ay) ** 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2))
        px, py = ax + t * (bx - ax), ay + t * (by - ay)
        return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def mark_shapes(x0, y0, size):
    """The badge with the network "K", as (test, colour) pairs from bottom to top."""
    def at(u, v):
        return x0 + u * size, y0 + v * size

    def gradient(x, y):
        t = min(1.0, max(0.0, (y - y0) / size))
        return tuple(round(a + (b - a) * t) for a, b in zip(BLUE, DARK_BLUE))

    rim = 0.04 * size
    shapes = [
        (rounded_square(x0 + 0.02 * size, y0 + 0.02 * size, 0.96 * size, 0.22 * size), RIM),
        (rounded_square(x0 + 0.02 * size + rim, y0 + 0.02 * size + rim, 0.96 * size - 2 * rim,
                        0.22 * size - rim), gradient),
    ]
    top, bottom, stem, junction = at(0.33, 0.24), at(0.33, 0.76), at(0.33, 0.5), at(0.42, 0.5)
    arm_top, arm_bottom = at(0.71, 0.24), at(0.71, 0.76)
    line = 0.035 * size
    for a, b in ((top, bottom), (stem, junction), (junction, arm_top), (junction, arm_bottom)):
        shapes.append((segment(a[0], a[1], b[0], b[1], line), LIGHT))
    for node in (top, bottom, arm_top, arm_bottom):
        shapes.append((disc(node[0], node[1], 0.075 * size), LIGHT))
    shapes.append((disc(junction[0], junction[1], 0.1 * size), ORANGE))
    return shapes


def word_shapes(text, x0, y0, scale, spacing):
    shapes = []
    x = x0
    for letter in text:
        colour = ORANGE if letter == "O" else LIGHT
        for row, line in enumerate(GLYPHS[letter]):
            for col, cell in enumerate(line):
                if cell == "X":
                    shapes.append((rect(x + col * scale, y0 + row * scale,
                                        x + (col + 1) * scale, y0 + (row + 1) * scale), colour))
        x += 5 * scale + spacing
    return shapes


def word_width(text, scale, spacing):
    return len(text) * 5 * scale + (len(text) - 1) * spacing


def render(width, height, shapes):
    """Rows of pixels, each None (transparent) or an (r, g, b) colour."""
    rows = []
    step = 1.0 / SUPERSAMPLE
    for py in range(height):
        row = []
        for px in range(width):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    colour = None
                    for inside, fill in shapes:
                        if inside(x, y):
                            colour = fill(x, y) if callable(fill) else fill
                    if colour:
                        covered += 1
                        total = [t + c for t, c in zip(total, colour)]
            if covered * 2 < SUPERSAMPLE * SUPERSAMPLE:
                row.append(None)
            else:
                row.append(tuple(round(t / covered) for t in total))
        rows.append(row)
    return rows


def quantise(rows, limit):
    """Rounds the colours to coarser steps until at most `limit` remain."""
    step = 1
    while True:
        def snap(c):
            return None if c is None else tuple(min(255, round(v / step) * step) for v in c)
        snapped = [[snap(c) for c in row] for row in rows]
        colours = {c for row in snapped for c in row if c is not None}
        if len(colours) <= limit:
            return snapped
        step += 1


def xpm(name, rows, chars_per_pixel):
    height, width = len(rows), len(rows[0])
    colours = sorted({c for row in rows for c in row if c is not None})
    codes = {}
    for i, colour in enumerate([None] + colours):
        code = ""
        for _ in range(chars_per_pixel):
            code = XPM_CHARS[i % len(XPM_CHARS)] + code
            i //= len(XPM_CHARS)
        codes[colour] = code
    lines = ['"%d %d %d %d",' % (width, height, len(codes), chars_per_pixel)]
    lines.append('"%s c None",' % codes[None])
    for colour in colours:
        lines.append('"%s c #%02X%02X%02X",' % ((codes[colour],) + colour))
    for row in rows:
        lines.append('"%s",' % "".join(codes[c] for c in row))
    lines[-1] = lines[-1].rstrip(",")
    return "const char* %s[] = {\n%s\n};\n" % (name, "\n".join(lines))


def logo(width, height, mark_size, scale, spacing, gap):
    text_w = word_width("KORVID", scale, spacing)
    total_h = mark_size + gap + 7 * scale
    top = (height - total_h) / 2
    shapes = mark_shapes((width - mark_size) / 2, top, mark_size)
    shapes += word_shapes("KORVID", math.floor((width - text_w) / 2),
                          math.floor(top + mark_size + gap), scale, spacing)
    return render(width, height, shapes)


def main():
    icon = quantise(render(32, 32, mark_shapes(0, 0, 32)), 1000)
    small = quantise(logo(64, 38, 27, 1, 1, 3), len(XPM_CHARS) - 1)
    large = quantise(logo(218, 130, 84, 4, 5, 8), len(XPM_CHARS) - 1)
    source = (
        "// Generated by scripts/make_artwork.py.\n"
        "#include \"KorvidArtwork.h\"\n\n"
        "namespace krArtwork\n{\n"
        + xpm("Icon", icon, 2) + "\n"
        + xpm("Logo64", small, 1) + "\n"
        + xpm("Logo218", large, 1)
        + "} // namespace krArtwork\n")
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "common", "KorvidObjects", "KorvidArtwork.cpp")
    with open(target, "w") as out:
        out.write(source)


if __name__ == "__main__":
    main()
