"""The solids' name pictures: a small outline of the solid (200..209), drawn over the colour
swatch of the painting screen, and its name in words (220..229) under the solid button."""

from svg import n

# Where each name stands (its left edge), so the plate ends at the stage's right edge.
NAME_X = {220: 530, 221: 528, 222: 517, 223: 489, 224: 496, 225: 494, 226: 491, 227: 489, 228: 494, 229: 494}

NAMES = {
    220: "cube", 221: "cone", 222: "cylinder", 223: "triangular pyramid", 224: "square pyramid",
    225: "triangular prism", 226: "cuboid", 227: "rectangle pyramid", 228: "pentagonal prism",
    229: "hexagonal prism",
}


def _outline(ink, d):
    return ink.path(d, None, width=2)


def _poly(points):
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points) + " Z"


OUTLINES = {
    200: _poly([(4, 9), (10, 3), (24, 3), (24, 17), (18, 23), (4, 23)]) + " M4 9 L18 9 L24 3 M18 9 L18 23",
    201: "M14 2 L4 20 Q14 26 24 20 Z",
    202: "M5 6 Q14 0 23 6 L23 20 Q14 26 5 20 Z M5 6 Q14 12 23 6",
    203: _poly([(14, 2), (3, 22), (25, 22)]) + " M14 2 L17 16 L3 22 M17 16 L25 22",
    204: _poly([(14, 2), (3, 18), (11, 24), (25, 19)]) + " M14 2 L11 24",
    205: _poly([(3, 22), (9, 8), (23, 3), (25, 17)]) + " M9 8 L15 22 L3 22 M15 22 L25 17",
    206: _poly([(4, 7), (9, 2), (24, 2), (24, 19), (19, 24), (4, 24)]) + " M4 7 L19 7 L24 2 M19 7 L19 24",
    208: _poly([(5, 5), (12, 2), (22, 3), (24, 20), (14, 24), (4, 21)]) + " M5 5 L14 7 L22 3 M14 7 L14 24",
    209: _poly([(4, 5), (9, 2), (19, 2), (24, 5), (24, 21), (19, 24), (9, 24), (4, 21)]) + " M4 5 L9 8 L19 8 L24 5 M9 8 L9 24 M19 8 L19 24",
}


def name_pictures(ink):
    for picture, d in OUTLINES.items():
        yield f"name_{picture}.svg", 28, 26, _outline(ink, d)
    for picture, word in NAMES.items():
        width = 638 - NAME_X[picture]
        size = 17 if len(word) * 8.5 < width - 8 else 14
        text = (f'<text x="{width / 2}" y="19" text-anchor="middle" font-family="Andika" font-weight="bold" '
                f'font-size="{size}" fill="{ink.pal["ink"]}">{word}</text>')
        yield f"name_{picture}.svg", width, 24, ink.rect(1, 1, width - 2, 22, "paper", rx=8, width=2) + text
