#!/usr/bin/env python3
"""Draws the trading post's keypad, the trade bar's buttons and the calculator's times table.

    make_keys_art.py PALETTE OUTDIR

PALETTE is the GIMP palette whose colour names the pictures paint with (the hub's); the
pictures go to OUTDIR/trading_keys/ as SVG files, named as the manifest lists them:

  21, 22   the keypad seen from above the counter, and the same with every key pressed down (the
           keypad shows one key of it at a time, cut to that key). Each key fills the rectangle
           the keypad answers clicks in, so the rows narrow towards the back.
  15 - 20  the quit, level and calculator buttons, each followed by its pressed form (2 pixels
           lower and a step darker).
  856      the times table beside the calculator: the number's box at the top, then a head row
           and column of 1 to 10 and a 10 x 10 grid of 16 x 14 cells from (2, 83).
  857      the table's marks: every head and cell lit; the calculator shows it cut to the cells
           and heads of a factor pair.
  850      the calculator: its display, its paper tape and 29 keys where the calculator answers
           clicks (the kit's key table, copied below).
  851      the calculator's keys pressed, drawn from the panel's point (13, 64), where the
           calculator shows it cut to the key pressed.

The calculator's key labels are set in Andika (SIL Open Font License; see data/fonts/README.md).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "hub"))
sys.path.insert(0, os.path.join(HERE, "..", "pads"))

from make_pad_art import DIGITS, stroke  # noqa: E402
from svg import Palette, n, svg, write_if_changed  # noqa: E402

# The keypad's keys (id, x, y, width, height), as the keypad answers clicks.
KEYS = [
    (1, 55, 52, 46, 21), (2, 107, 52, 45, 21), (3, 158, 52, 46, 21),
    (4, 65, 31, 40, 18), (5, 110, 31, 40, 18), (6, 154, 31, 40, 18),
    (7, 74, 15, 35, 14), (8, 113, 15, 35, 14), (9, 150, 15, 35, 14),
    (0, 41, 77, 55, 26), (10, 103, 77, 53, 26), (11, 163, 77, 55, 26),
]
RUB_OUT = 10
CHECK = 11
KEYPAD_WIDTH = 232
KEYPAD_HEIGHT = 110

# The times table.
CELL_W = 16
CELL_H = 14
GRID_X = 2
GRID_Y = 83
TABLE_WIDTH = GRID_X + 11 * CELL_W + 4
TABLE_HEIGHT = GRID_Y + 11 * CELL_H + 3
LABEL_BOX = (85, 27, 163, 57)
MARKS_WIDTH = 11 * CELL_W + 1
MARKS_HEIGHT = 11 * CELL_H + 1


def digit(pal, value, cx, cy, height, pen, colour="ink"):
    """A number drawn with the pads' pen strokes, centred on (cx, cy); digits 6 x 10 units."""
    text = str(value)
    scale = height / 10
    narrow = scale * (0.75 if len(text) > 1 else 1)
    advance = 6 * narrow + 0.6
    left = cx - advance * len(text) / 2
    body = []
    for k, ch in enumerate(text):
        x = left + k * advance
        body.append(f'<g transform="translate({n(x)} {n(cy - height / 2)}) scale({n(narrow)} {n(scale)})">'
                    f'{stroke(pal, DIGITS[int(ch)], pen / scale, colour)}</g>')
    return "".join(body)


def key_shape(pal, x, y, w, h, top, side, pressed):
    """A key seen from above and in front: its face, and a front edge that vanishes when pressed."""
    lip = 0 if pressed else max(3, h // 5)
    face_h = h - lip - 1
    dy = lip if pressed else 0
    parts = []
    if lip:
        parts.append(f'<rect x="{n(x + 0.5)}" y="{n(y + 2)}" width="{n(w - 1)}" height="{n(h - 2.5)}" rx="4" '
                     f'fill="{pal[side]}" stroke="{pal["ink"]}" stroke-width="1.4"/>')
    parts.append(f'<rect x="{n(x + 0.5)}" y="{n(y + 0.5 + dy)}" width="{n(w - 1)}" height="{n(face_h)}" rx="4" '
                 f'fill="{pal[top]}" stroke="{pal["ink"]}" stroke-width="1.4"/>')
    return "".join(parts), (x + w / 2, y + 0.5 + dy + face_h / 2, face_h)


def key_label(pal, key, centre):
    cx, cy, face_h = centre
    size = min(face_h - 4, 14)
    if key == RUB_OUT:
        # An arrow pointing back over the last digit.
        return stroke(pal, f"M{n(cx + 9)} {n(cy)} L{n(cx - 9)} {n(cy)} M{n(cx - 4)} {n(cy - 5)} "
                           f"L{n(cx - 9)} {n(cy)} L{n(cx - 4)} {n(cy + 5)}", 2.6)
    if key == CHECK:
        return stroke(pal, f"M{n(cx - 8)} {n(cy)} L{n(cx - 2)} {n(cy + 6)} L{n(cx + 9)} {n(cy - 7)}", 3, "white")
    return digit(pal, key, cx, cy, size, 2.2)


def keypad(pal, pressed):
    # The keypad's body: a slab that widens towards the child.
    body = [f'<path d="M62 4 L198 4 L228 106 L30 106 Z" fill="{pal["wood 3"]}" stroke="{pal["ink"]}" '
            f'stroke-width="3" stroke-linejoin="round"/>',
            f'<path d="M66 8 L194 8 L222 102 L36 102 Z" fill="{pal["wood 4"]}"/>']
    if pressed:
        body = []
    for key, x, y, w, h in KEYS:
        if key == CHECK:
            top, side = ("grass 3", "grass 2") if not pressed else ("grass 2", "grass 1")
        elif key == RUB_OUT:
            top, side = ("roof 4", "roof 3") if not pressed else ("roof 3", "roof 2")
        else:
            top, side = ("cream 4", "stone 3") if not pressed else ("cream 2", "stone 2")
        shape, centre = key_shape(pal, x, y, w, h, top, side, pressed)
        body.append(shape)
        body.append(key_label(pal, key, centre))
    return svg(KEYPAD_WIDTH, KEYPAD_HEIGHT, "\n".join(body))


def button(pal, width, height, face, icon, pressed):
    """A round-cornered button with a dark lip; pressed, it sits 2 pixels lower and darker."""
    fill = face[1] if pressed else face[0]
    dy = 2 if pressed else 0
    lip = "" if pressed else (f'<rect x="1.5" y="4" width="{n(width - 3)}" height="{n(height - 5.5)}" rx="8" '
                              f'fill="{pal[face[2]]}" stroke="{pal["ink"]}" stroke-width="3"/>')
    top = (f'<rect x="1.5" y="{n(1.5 + dy)}" width="{n(width - 3)}" height="{n(height - 5.5)}" rx="8" '
           f'fill="{pal[fill]}" stroke="{pal["ink"]}" stroke-width="3"/>')
    return svg(width, height, lip + top + f'<g transform="translate(0 {dy})">{icon}</g>')


def quit_icon(pal, w, h):
    # A door standing open with an arrow going out of it.
    return (f'<rect x="{n(w / 2 - 14)}" y="7" width="16" height="{n(h - 16)}" rx="1.5" fill="{pal["wood 2"]}" '
            f'stroke="{pal["ink"]}" stroke-width="2"/>' +
            stroke(pal, f"M{n(w / 2 - 6)} {n(h / 2 - 2)} L{n(w / 2 + 15)} {n(h / 2 - 2)} "
                        f"M{n(w / 2 + 9)} {n(h / 2 - 8)} L{n(w / 2 + 15)} {n(h / 2 - 2)} L{n(w / 2 + 9)} {n(h / 2 + 4)}",
                   3.2, "white"))


def level_icon(pal, w, h):
    # Three steps rising to the right.
    x0 = w / 2 - 16
    base = h - 10
    d = (f"M{n(x0)} {n(base)} L{n(x0)} {n(base - 6)} L{n(x0 + 11)} {n(base - 6)} L{n(x0 + 11)} {n(base - 12)} "
         f"L{n(x0 + 22)} {n(base - 12)} L{n(x0 + 22)} {n(base - 18)} L{n(x0 + 32)} {n(base - 18)} "
         f"L{n(x0 + 32)} {n(base)} Z")
    return f'<path d="{d}" fill="{pal["gold 3"]}" stroke="{pal["ink"]}" stroke-width="2" stroke-linejoin="round"/>'


def calculator_icon(pal, w, h):
    # A small calculator: a screen and nine keys.
    x0 = w / 2 - 11
    parts = [f'<rect x="{n(x0)}" y="6" width="22" height="{n(h - 15)}" rx="3" fill="{pal["metal 4"]}" '
             f'stroke="{pal["ink"]}" stroke-width="2"/>',
             f'<rect x="{n(x0 + 3)}" y="9" width="16" height="6" fill="{pal["grass 4"]}"/>']
    for row in range(3):
        for col in range(3):
            parts.append(f'<rect x="{n(x0 + 3 + col * 6)}" y="{n(18 + row * 5)}" width="4" height="3.2" '
                         f'fill="{pal["ink"]}"/>')
    return "".join(parts)


def times_table(pal):
    body = [f'<rect x="1.5" y="1.5" width="{TABLE_WIDTH - 3}" height="{TABLE_HEIGHT - 3}" rx="8" '
            f'fill="{pal["cream 4"]}" stroke="{pal["ink"]}" stroke-width="3"/>']
    # The big times sign beside the number's box.
    body.append(stroke(pal, "M22 22 L58 58 M58 22 L22 58", 7, "orange 2"))
    left, top, right, bottom = LABEL_BOX
    body.append(f'<rect x="{left - 3}" y="{top - 3}" width="{right - left + 6}" height="{bottom - top + 6}" '
                f'rx="4" fill="{pal["grass 5"]}" stroke="{pal["ink"]}" stroke-width="2"/>')
    # The heads, then the cells in bands of alternate rows.
    for k in range(1, 11):
        x = GRID_X + k * CELL_W
        y = GRID_Y + k * CELL_H
        body.append(f'<rect x="{x}" y="{GRID_Y}" width="{CELL_W}" height="{CELL_H}" fill="{pal["sky 3"]}"/>')
        body.append(f'<rect x="{GRID_X}" y="{y}" width="{CELL_W}" height="{CELL_H}" fill="{pal["sky 3"]}"/>')
        body.append(digit(pal, k, x + CELL_W / 2, GRID_Y + CELL_H / 2, 9, 1.6))
        body.append(digit(pal, k, GRID_X + CELL_W / 2, y + CELL_H / 2, 9, 1.6))
        shade = "white" if k % 2 else "cream 3"
        body.append(f'<rect x="{GRID_X + CELL_W}" y="{y}" width="{10 * CELL_W}" height="{CELL_H}" '
                    f'fill="{pal[shade]}"/>')
    for k in range(12):
        x = GRID_X + k * CELL_W
        y = GRID_Y + k * CELL_H
        body.append(f'<path d="M{x} {GRID_Y} L{x} {GRID_Y + 11 * CELL_H}" stroke="{pal["stone 2"]}" stroke-width="1"/>')
        body.append(f'<path d="M{GRID_X} {y} L{GRID_X + 11 * CELL_W} {y}" stroke="{pal["stone 2"]}" stroke-width="1"/>')
    return svg(TABLE_WIDTH, TABLE_HEIGHT, "\n".join(body))


def table_marks(pal):
    """The whole grid lit, drawn at the grid's corner: heads gold with their numbers, cells with a star."""
    body = []
    for a in range(11):
        for b in range(11):
            if a == 0 and b == 0:
                continue
            x = a * CELL_W
            y = b * CELL_H
            head = a == 0 or b == 0
            fill = "gold 3" if head else "orange 3"
            body.append(f'<rect x="{x + 1}" y="{y + 1}" width="{CELL_W - 1}" height="{CELL_H - 1}" '
                        f'fill="{pal[fill]}"/>')
            if head:
                body.append(digit(pal, a or b, x + CELL_W / 2 + 0.5, y + CELL_H / 2 + 0.5, 9, 1.8))
            else:
                cx = x + CELL_W / 2 + 0.5
                cy = y + CELL_H / 2 + 0.5
                body.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="3.6" fill="{pal["white"]}" '
                            f'stroke="{pal["ink"]}" stroke-width="1.2"/>')
    return svg(MARKS_WIDTH, MARKS_HEIGHT, "\n".join(body))


# The calculator's keys (label, x, y, width, height, face), as the kit's calculator answers them.
CALCULATOR_KEYS = [
    ("0", 13, 228, 24, 25, "cream"), ("1", 13, 198, 24, 25, "cream"), ("2", 42, 198, 24, 25, "cream"),
    ("3", 71, 198, 24, 25, "cream"), ("4", 13, 168, 24, 25, "cream"), ("5", 42, 168, 24, 25, "cream"),
    ("6", 71, 168, 24, 25, "cream"), ("7", 13, 138, 24, 25, "cream"), ("8", 42, 138, 24, 25, "cream"),
    ("9", 71, 138, 24, 25, "cream"), (".", 42, 228, 24, 25, "cream"), ("\u00b1", 71, 228, 24, 25, "cream"),
    ("+", 103, 228, 24, 25, "sky"), ("\u2212", 103, 198, 24, 25, "sky"), ("\u00d7", 103, 168, 24, 25, "sky"),
    ("\u00f7", 103, 138, 24, 25, "sky"), ("\u00f7R", 190, 198, 24, 25, "sky"),
    ("C", 132, 138, 53, 25, "roof"), ("\u2190", 190, 138, 24, 25, "roof"),
    ("(", 132, 168, 24, 25, "gold"), (")", 161, 168, 24, 25, "gold"),
    ("=", 132, 198, 53, 55, "grass"), ("%", 190, 168, 24, 25, "gold"),
    ("a/b", 190, 228, 24, 25, "gold"), ("F\u2194D", 222, 198, 56, 25, "gold"),
    ("Simplify", 222, 228, 56, 25, "gold"), ("\u25b2", 274, 64, 17, 13, "stone"),
    ("\u25bc", 274, 93, 17, 13, "stone"), ("Close", 227, 144, 48, 20, "roof"),
]
CALCULATOR_WIDTH = 300
CALCULATOR_HEIGHT = 260
HIGHLIGHT_ORIGIN = (13, 64)
# Each face: (up, pressed) colours.
FACES = {"cream": ("cream 4", "cream 2"), "sky": ("sky 4", "sky 2"), "roof": ("roof 4", "roof 3"),
         "gold": ("gold 4", "gold 3"), "grass": ("grass 4", "grass 3"), "stone": ("stone 4", "stone 3")}


def calculator_key(pal, label, x, y, w, h, face, pressed):
    fill = pal[FACES[face][1 if pressed else 0]]
    size = min(h - 6, 15 if len(label) < 3 else 11)
    return (f'<rect x="{n(x + 0.75)}" y="{n(y + 0.75)}" width="{n(w - 1.5)}" height="{n(h - 1.5)}" rx="4" '
            f'fill="{fill}" stroke="{pal["ink"]}" stroke-width="1.5"/>'
            f'<text x="{n(x + w / 2)}" y="{n(y + h / 2 + size * 0.36 + (1 if pressed else 0))}" '
            f'font-family="Andika" font-weight="bold" font-size="{size}" text-anchor="middle" '
            f'fill="{pal["ink"]}">{label}</text>')


def calculator(pal):
    body = [f'<rect x="1.5" y="1.5" width="{CALCULATOR_WIDTH - 3}" height="{CALCULATOR_HEIGHT - 3}" rx="10" '
            f'fill="{pal["metal 3"]}" stroke="{pal["ink"]}" stroke-width="3"/>',
            # The display and the paper tape under it.
            f'<rect x="24" y="14" width="241" height="29" rx="4" fill="{pal["grass 5"]}" '
            f'stroke="{pal["ink"]}" stroke-width="2"/>',
            f'<rect x="24" y="47" width="241" height="76" rx="3" fill="{pal["white"]}" '
            f'stroke="{pal["ink"]}" stroke-width="2"/>']
    for label, x, y, w, h, face in CALCULATOR_KEYS:
        body.append(calculator_key(pal, label, x, y, w, h, face, False))
    return svg(CALCULATOR_WIDTH, CALCULATOR_HEIGHT, "\n".join(body))


def calculator_pressed(pal):
    ox, oy = HIGHLIGHT_ORIGIN
    body = [calculator_key(pal, label, x - ox, y - oy, w, h, face, True)
            for label, x, y, w, h, face in CALCULATOR_KEYS]
    return svg(CALCULATOR_WIDTH - ox - 8, CALCULATOR_HEIGHT - oy - 6, "\n".join(body))


def pictures(pal):
    """Each picture's file name and SVG text."""
    sizes = {15: (54, 40), 17: (58, 34), 19: (54, 40)}
    icons = {15: quit_icon, 17: level_icon, 19: calculator_icon}
    faces = {15: ("roof 4", "roof 3", "roof 2"), 17: ("sky 4", "sky 3", "sky 2"),
             19: ("grass 4", "grass 3", "grass 2")}
    out = {
        "keypad_21.svg": keypad(pal, False),
        "keypad_22.svg": keypad(pal, True),
        "table_856.svg": times_table(pal),
        "marks_857.svg": table_marks(pal),
        "calculator_850.svg": calculator(pal),
        "calculator_851.svg": calculator_pressed(pal),
    }
    for picture, (w, h) in sizes.items():
        icon = icons[picture](pal, w, h)
        out[f"button_{picture}.svg"] = button(pal, w, h, faces[picture], icon, False)
        out[f"button_{picture + 1}.svg"] = button(pal, w, h, faces[picture], icon, True)
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pal = Palette(sys.argv[1])
    out = os.path.join(sys.argv[2], "trading_keys")
    for name, text in pictures(pal).items():
        write_if_changed(os.path.join(out, name), text)


if __name__ == "__main__":
    main()
