#!/usr/bin/env python3
"""Draws the bear's store around the sale: the room, its buttons and its level picker.

    make_furniture_art.py PALETTE TOPICS OUTDIR

PALETTE is the hub's GIMP palette, whose colour names the pictures paint with (the builder maps
them to the store's palette); TOPICS is shell/topics.txt, whose [Glimmory] section names the
store's levels. The pictures go to OUTDIR/store_furniture/, named as the manifest lists them:

  5000        the room: the wall shelves on the left (the price tags of positions 0..8 hang under
              their three boards), the stand on the right (positions 9 and 10), the order sign
              at the top where the customer's order is written, the money plate under it, the
              counter the customer stands behind, the worksheet pinned at the lower left and
              the floor along the bottom where the buttons sit.
  12, 13      the exit button and its pressed form (2 pixels lower, a step darker).
  14, 15      the level button; 29, 30 the calculator button.
  21, 22      the done button and its pressed form; 132 the done button switched off, 133 and
              134 the frames it passes through between off and on.
  910..928    the level picker (the shared picker code of art/shapelab/level_picker.py), and the
              picker's ladder item (ladder_20.words, IN# 20): one segment a level.

The buttons' icons are those of the trading post's bar (art/trading/keys), so a child meets the
same door, steps and calculator in both activities.
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ART, "hub"))
sys.path.insert(0, os.path.join(ART, "shapelab"))
sys.path.insert(0, os.path.join(ART, "trading", "pads"))

from svg import Ink, Palette, n, svg, write_if_changed  # noqa: E402


def _load(name, path):
    found = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


KEYS = _load("trading_keys_art", os.path.join(ART, "trading", "keys", "make_keys_art.py"))
PICKER = _load("store_level_picker", os.path.join(ART, "shapelab", "level_picker.py"))
PICKER.SECTION = "[Glimmory]"

WIDTH, HEIGHT = 640, 480
# The price tags (x, y, width) of the shelf positions, as store/make_goods.py places the goods
# over them: the things stand on a board whose top is one pixel above the tag.
TAGS = [(8, 87, 50), (60, 87, 50), (113, 87, 50), (8, 167, 50), (60, 167, 50), (113, 167, 50),
        (8, 233, 50), (60, 233, 50), (113, 233, 50), (509, 229, 60), (569, 214, 60)]
COUNTER_TOP = 330
COUNTER = (178, 522)
ORDER_BOARD = (150, 3, 455, 46)
MONEY_PLATE = (230, 46, 379, 76)
WORKSHEET = (20, 254, 168, 420)
FLOOR_TOP = 424

# The picker's colours: the shared code names them for the lab; the hub's palette has these.
PICKER_COLOURS = {"paper": "white", "paper edge": "stone 2"}


def wall(ink):
    parts = [ink.rect(0, 0, WIDTH, FLOOR_TOP, "cream 2", stroke=False)]
    for x in range(0, WIDTH, 32):
        parts.append(ink.rect(x, 0, 16, FLOOR_TOP, "cream 3", stroke=False))
    # A wainscot along the lower wall and a moulding above it.
    parts.append(ink.rect(0, 262, WIDTH, FLOOR_TOP - 262, "leaf 4", stroke=False))
    parts.append(ink.rect(0, 258, WIDTH, 6, "wood 2", stroke=False))
    for x in range(8, WIDTH, 40):
        parts.append(ink.rect(x, 276, 28, FLOOR_TOP - 290, "leaf 3", rx=3, stroke=False))
    parts.append(window(ink))
    return "".join(parts)


def window(ink):
    """A window on the street, up on the right wall: sky, a cloud and the sun."""
    x0, y0, x1, y1 = 478, 40, 612, 150
    return "".join([
        ink.rect(x0, y0, x1 - x0, y1 - y0, "wood 2", rx=4, width=2.5),
        ink.rect(x0 + 7, y0 + 7, x1 - x0 - 14, y1 - y0 - 14, "sky 4", stroke=False),
        ink.circle(x1 - 32, y0 + 30, 12, "gold 3", stroke=False),
        ink.ellipse(x0 + 42, y0 + 40, 20, 9, "white", stroke=False),
        ink.ellipse(x0 + 56, y0 + 34, 14, 9, "white", stroke=False),
        ink.rect((x0 + x1) / 2 - 3, y0 + 7, 6, y1 - y0 - 14, "wood 2", stroke=False),
        ink.rect(x0 + 7, (y0 + y1) / 2 - 3, x1 - x0 - 14, 6, "wood 2", stroke=False),
        ink.rect(x0 - 6, y1 - 2, x1 - x0 + 12, 8, "wood 1", rx=2, width=2),
    ])


def floor(ink):
    parts = [ink.rect(0, FLOOR_TOP, WIDTH, HEIGHT - FLOOR_TOP, "wood 3", stroke=False)]
    for y in range(FLOOR_TOP + 14, HEIGHT, 14):
        parts.append(ink.line(0, y, WIDTH, y, 1.5, "wood 4"))
    for row, y in enumerate(range(FLOOR_TOP, HEIGHT, 14)):
        for x in range(40 + (row % 2) * 60, WIDTH, 120):
            parts.append(ink.line(x, y + 1, x, y + 13, 1.5, "wood 4"))
    return "".join(parts)


def board(ink, x0, x1, top):
    """A shelf board whose top surface is at row top: the front edge hangs below it."""
    return (ink.rect(x0, top - 3, x1 - x0, 4, "wood 1", stroke=False) +
            ink.rect(x0, top + 1, x1 - x0, 7, "wood 3", stroke=False) +
            ink.line(x0, top + 8, x1, top + 8, 2, "wood 5"))


def wall_shelves(ink):
    """The shelf unit on the left: a back panel, two posts and three boards."""
    rows = sorted({y for x, y, w in TAGS[:9]})
    left, right = 2, 170
    parts = [ink.rect(left, 0, right - left, rows[-1] + 12, "wood 4", stroke=False),
             ink.rect(left + 6, 0, right - left - 12, rows[-1] + 6, "orange 4", stroke=False)]
    for y in rows:
        # A soft shadow under each board on the back panel.
        parts.append(ink.rect(left + 6, y + 8, right - left - 12, 6, "orange 3", stroke=False))
        parts.append(board(ink, left, right, y - 1))
    parts.append(ink.rect(left, 0, 6, rows[-1] + 12, "wood 2", stroke=False))
    parts.append(ink.rect(right - 6, 0, 6, rows[-1] + 12, "wood 2", stroke=False))
    return "".join(parts)


def stand(ink):
    """The stand on the right: two steps for positions 9 and 10 over a small cupboard."""
    low_x, low_y, low_w = TAGS[9]
    high_x, high_y, high_w = TAGS[10]
    parts = [
        ink.rect(high_x - 2, high_y - 1, high_w + 4, COUNTER_TOP - high_y, "wood 3", stroke=False),
        ink.rect(low_x - 4, low_y - 1, low_w + 6, COUNTER_TOP - low_y, "wood 2", stroke=False),
        board(ink, high_x - 4, high_x + high_w + 4, high_y - 1),
        board(ink, low_x - 6, low_x + low_w + 2, low_y - 1),
        ink.rect(low_x + 6, low_y + 30, 36, 50, "wood 3", rx=4, width=2),
        ink.rect(high_x + 10, high_y + 45, 40, 60, "wood 4", rx=4, width=2),
        ink.circle(low_x + 36, low_y + 56, 3, "gold 3", width=1.5),
        ink.circle(high_x + 44, high_y + 76, 3, "gold 3", width=1.5),
    ]
    return "".join(parts)


def order_board(ink):
    """The sign where the order is written, hung from two cords, with the money plate."""
    x0, y0, x1, y1 = ORDER_BOARD
    px0, py0, px1, py1 = MONEY_PLATE
    return "".join([
        ink.line(x0 + 30, 0, x0 + 30, y0 + 4, 2, "wood 5"),
        ink.line(x1 - 30, 0, x1 - 30, y0 + 4, 2, "wood 5"),
        ink.rect(x0, y0, x1 - x0, y1 - y0, "wood 2", rx=5, width=2.5),
        ink.rect(x0 + 5, y0 + 5, x1 - x0 - 10, y1 - y0 - 10, "cream 1", rx=2, stroke=False),
        ink.rect(px0, py0, px1 - px0, py1 - py0, "gold 4", rx=8, width=2.5),
        ink.rect(px0 + 5, py0 + 4, px1 - px0 - 10, py1 - py0 - 8, "cream 1", rx=5, stroke=False),
    ])


def counter(ink):
    """The counter: a long top the goods stand on and a panelled front."""
    x0, x1 = COUNTER
    top = COUNTER_TOP
    parts = [
        ink.rect(x0, top + 8, x1 - x0, FLOOR_TOP + 2 - top - 8, "wood 3", width=2.5),
        ink.rect(x0 - 8, top - 4, x1 - x0 + 16, 14, "wood 1", rx=3, width=2.5),
        ink.line(x0 - 6, top + 7, x1 + 6, top + 7, 2, "wood 2"),
    ]
    panels = 4
    width = (x1 - x0 - 20) / panels
    for k in range(panels):
        px = x0 + 10 + k * width
        parts.append(ink.rect(px + 4, top + 22, width - 8, FLOOR_TOP - top - 34, "wood 2", rx=4,
                              width=2))
    return "".join(parts)


def worksheet(ink):
    """A sheet of lined paper on a clipboard, where the sale's lines are written."""
    x0, y0, x1, y1 = WORKSHEET
    parts = [ink.rect(x0, y0, x1 - x0, y1 - y0, "wood 2", rx=6, width=2.5),
             ink.rect(x0 + 5, y0 + 8, x1 - x0 - 10, y1 - y0 - 13, "white", rx=2, width=1.5)]
    for y in range(y0 + 24, y1 - 6, 15):
        parts.append(ink.line(x0 + 9, y, x1 - 9, y, 1, "sky 4"))
    parts.append(ink.rect((x0 + x1) / 2 - 22, y0 - 4, 44, 12, "metal 3", rx=3, width=2))
    return "".join(parts)


def background(ink):
    return svg(WIDTH, HEIGHT, "\n".join([wall(ink), floor(ink), wall_shelves(ink), stand(ink),
                                         order_board(ink), counter(ink), worksheet(ink)]))


def tick(pal, w, h, colour):
    """A big tick mark, the sign for "I'm done"."""
    d = f"M{n(w * 0.22)} {n(h * 0.48)} L{n(w * 0.42)} {n(h * 0.68)} L{n(w * 0.8)} {n(h * 0.22)}"
    return (f'<path d="{d}" fill="none" stroke="{pal["ink"]}" stroke-width="9" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{pal[colour]}" stroke-width="5" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


# The done button's frames: (face ramp, tick colour) from on to off.
DONE_SIZE = (52, 44)
DONE_FRAMES = {
    21: (("grass 3", "grass 2", "grass 1"), "white", False),
    22: (("grass 3", "grass 2", "grass 1"), "white", True),
    134: (("leaf 3", "leaf 2", "leaf 1"), "cream 2", False),
    133: (("stone 3", "stone 2", "stone 1"), "cream 3", False),
    132: (("stone 4", "stone 3", "stone 2"), "stone 2", False),
}


def buttons(pal):
    out = {}
    # The level button is narrower than the trading bar's: the done button stands 50 pixels right of it.
    sizes = {12: (54, 40), 14: (48, 34), 29: (54, 40)}
    icons = {12: KEYS.quit_icon, 14: KEYS.level_icon, 29: KEYS.calculator_icon}
    faces = {12: ("roof 4", "roof 3", "roof 2"), 14: ("sky 4", "sky 3", "sky 2"),
             29: ("grass 4", "grass 3", "grass 2")}
    for picture, (w, h) in sizes.items():
        icon = icons[picture](pal, w, h)
        out[f"button_{picture}.svg"] = KEYS.button(pal, w, h, faces[picture], icon, False)
        out[f"button_{picture + 1}.svg"] = KEYS.button(pal, w, h, faces[picture], icon, True)
    w, h = DONE_SIZE
    for picture, (face, colour, pressed) in DONE_FRAMES.items():
        out[f"done_{picture}.svg"] = KEYS.button(pal, w, h, face, tick(pal, w, h, colour), pressed)
    return out


def picker(ink, topics):
    own = type(ink)(PICKER.RenamedColours(ink.pal, PICKER_COLOURS))
    out = {}
    for name, width, height, body in PICKER.pictures(own, topics):
        out[name] = svg(width, height, body)
    return out


def ladder_words(topics):
    text = PICKER.ladder_words(topics)
    lines = text.splitlines()
    # The shared code's heading names the lab; the store's names its own item.
    lines[0:2] = ["# The store's level picker (IN# 20), made by art/store/furniture from the",
                  "# [Glimmory] topics of shell/topics.txt: one segment and one row a level."]
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    pal = Palette(argv[1])
    ink = Ink(pal)
    topics = PICKER.read_topics(argv[2])
    out = os.path.join(argv[3], "store_furniture")
    pictures = {"background_5000.svg": background(ink)}
    pictures.update(buttons(pal))
    pictures.update(picker(ink, topics))
    for name, text in pictures.items():
        write_if_changed(os.path.join(out, name), text)
    write_if_changed(os.path.join(out, "ladder_20.words"), ladder_words(topics))


if __name__ == "__main__":
    main(sys.argv)
