#!/usr/bin/env python3
"""Draws the store's people (module 5): the customers at the checkout counter and the bear
shopkeeper who announces each department.

    make_people_art.py PALETTE OUTDIR

PALETTE is the hub's GIMP palette, whose colour names the pictures paint with (the bear is the
hub's own character). The pictures go to OUTDIR/store_people/ as SVG files and the scripts that
move them beside them as script_NNN.ani, named as data/Brel5.manifest lists them:

  the customers    two looks, one for each voice: a bunny (the first voice, shown at (283, 99))
                   and a puppy (the second, at (285, 105)), each standing behind the counter
                   down to its top. Each look has its mouths from closed to open for the lip-sync
                   cues and a pleased face: 595..597 and 598 for the bunny, 590..592 and 593 for
                   the puppy.
  the door bell    101, on the counter's left end at (181, 311); it rings as a customer comes
                   and goes.
  the basket       129 the empty basket (at (370, 227)), 128 the places copies of a thing bought
                   by quantity show in, 130 the basket's front drawn over them, 131 its shadow on
                   the counter (at (370, 310)).
  the bear         470 standing, 471 blinking, 472 talking, 473 and 474 waving, and 480..486
                   holding up the sign of a department (fruit, bakery, toys, school, garden,
                   clothes, beach), all at (465, 8).

  scripts          500 the bell rings as a customer comes in; 502 (bunny) and 504 (puppy) walk in
                   to the counter; 506 the bell rings as they go; 508 and 509 walk out; 510 the
                   counter's things go with them; 515..546 a customer's pleased reactions to a
                   thing put on the counter (515 + an even number for the bunny, one more for the
                   puppy); the bear's department introductions (1, 5, 10, 16, 19, 24, 27) and
                   goodbyes (3, 9, 12, 18, 21, 26, 29).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "hub"))

import characters  # noqa: E402
from svg import Ink, Palette, group, svg, write_if_changed  # noqa: E402

COUNTER_TOP = 330  # where the customers are cut off: the counter's top edge in the room
STAGE_RIGHT = 640


class Look:
    """One customer: where its face anim shows it, its picture ids and its colours."""

    def __init__(self, first, at, width, kind, fur, shade, shirt, trim):
        self.first = first  # closed mouth; +1, +2 opening; +3 pleased
        self.at = at
        self.width = width
        self.height = COUNTER_TOP - at[1]
        self.kind = kind
        self.fur, self.shade, self.shirt, self.trim = fur, shade, shirt, trim


BUNNY = Look(595, (283, 99), 100, "bunny", "white", "cream 2", "purple 3", "purple 2")
PUPPY = Look(590, (285, 105), 100, "puppy", "orange 3", "orange 4", "sky 3", "sky 2")
LOOKS = (BUNNY, PUPPY)
MOUTHS = (0.0, 0.5, 1.0)


def customer(ink, look, mouth=0.0, pleased=False):
    """The customer from the head down to the counter's top, in its picture's own pixels."""
    w, h = look.width, look.height
    cx = w / 2
    head_y = 90 if look.kind == "bunny" else 66
    out = []
    # Body and arms: a shirt with a collar, the arms reaching to the counter.
    out.append(ink.rect(cx - 38, head_y + 44, 76, h - head_y - 40, look.shirt, rx=24))
    out.append(ink.path(f"M{cx - 16} {head_y + 44} L{cx} {head_y + 62} L{cx + 16} {head_y + 44} Z",
                        "white", width=2.5))
    for side in (-1, 1):
        out.append(ink.limb(cx + side * 32, head_y + 62, cx + side * 34, h - 14, 18, look.trim))
        out.append(ink.ellipse(cx + side * 34, h - 10, 12, 8, look.fur))
    # Ears behind the head.
    if look.kind == "bunny":
        for side in (-1, 1):
            out.append(ink.ellipse(cx + side * 18, head_y - 52, 12, 32, look.fur, rotate=side * 8))
            out.append(ink.ellipse(cx + side * 18, head_y - 50, 5, 22, "pink 3", stroke=False,
                                   rotate=side * 8))
    # The head.
    out.append(ink.circle(cx, head_y, 40, look.fur))
    out.append(ink.ellipse(cx - 12, head_y - 18, 16, 10, look.shade, stroke=False))
    if look.kind == "puppy":
        for side in (-1, 1):
            out.append(ink.ellipse(cx + side * 35, head_y + 2, 11, 24, "orange 2",
                                   rotate=side * -18))
        out.append(ink.ellipse(cx + 14, head_y - 14, 12, 9, "orange 2", stroke=False))
    out.append(ink.ellipse(cx, head_y + 16, 20, 14, "cream 1", width=2))
    out.append(ink.ellipse(cx, head_y + 7, 7, 5, "ink", stroke=False))
    for side in (-1, 1):
        out.append(ink.circle(cx + side * 25, head_y + 12, 6, "pink 3", stroke=False))
        out.append(characters.eye(ink, cx + side * 15, head_y - 6, 8, 0.0, 1 if pleased else 0))
    if pleased:
        out.append(characters.smile(ink, cx, head_y + 18, 10, 0.7))
    else:
        out.append(characters.smile(ink, cx, head_y + 18, 8, mouth))
    return "".join(out)


def bell(ink):
    """The door bell on the counter: a brass dome on a small round foot."""
    return "".join([
        ink.rect(2, 13, 20, 5, "wood 2", rx=2, width=2),
        ink.path("M4 13 Q4 3 12 3 Q20 3 20 13 Z", "gold 3", width=2),
        ink.circle(12, 3, 2, "gold 2", width=1.5),
        ink.ellipse(9, 8, 2.5, 3, "gold 4", stroke=False),
    ])


BASKET_W, BASKET_H = 100, 103
BASKET_RIM = 86  # the front's top edge: copies show above it


def basket_back(ink):
    """The empty basket: its handle and the inside of its weave."""
    return "".join([
        ink.path(f"M10 {BASKET_RIM - 34} Q50 -30 90 {BASKET_RIM - 34}", None, width=9),
        ink.path(f"M10 {BASKET_RIM - 34} Q50 -30 90 {BASKET_RIM - 34}", None, width=3),
        ink.path(f"M4 {BASKET_RIM - 36} L96 {BASKET_RIM - 36} L88 {BASKET_H - 2} "
                 f"L12 {BASKET_H - 2} Z", "wood 2"),
        ink.rect(8, BASKET_RIM - 34, 84, 6, "wood 1", stroke=False),
    ])


def basket_front(ink):
    """The basket's front, drawn over the things in it: a woven band and a rim."""
    parts = [ink.path(f"M1 {BASKET_RIM} L99 {BASKET_RIM} L90 {BASKET_H - 1} L10 {BASKET_H - 1} Z",
                      "wood 4")]
    for x in range(10, 92, 12):
        parts.append(ink.line(x, BASKET_RIM + 3, x + 2, BASKET_H - 3, 2, "wood 2"))
    parts.append(ink.rect(0, BASKET_RIM - 3, BASKET_W, 7, "wood 3", rx=3, width=2))
    return "".join(parts)


def basket_places():
    """Where copies may show: inside the basket's sides, above its bottom."""
    return (f'<path d="M6 0 L94 0 L88 {BASKET_H - 2} L12 {BASKET_H - 2} Z" fill="#ffffff"/>')


def basket_shadow(ink):
    return ink.ellipse(50, 16, 46, 4, "wood 1", stroke=False)


# The bear: the hub's shopkeeper, its upper body in a window at the top right of the room.
BEAR_AT = (465, 8)
BEAR_SIZE = (150, 142)
BEAR_FEET = (66, 215)
BEAR_SCALE = 0.95
DEPARTMENTS = (  # (department, sign picture, closing script)
    (1, 480, 3), (5, 481, 9), (10, 482, 12), (16, 483, 18), (19, 484, 21), (24, 485, 26),
    (27, 486, 29))


def bear_body(ink, **pose):
    return group(characters.bear(ink, **pose), dx=BEAR_FEET[0], dy=BEAR_FEET[1],
                 sx=BEAR_SCALE, sy=BEAR_SCALE)


def sign_icon(ink, department, cx, cy):
    """The department's sign: one thing a child knows it by."""
    if department == 1:  # an apple
        return (ink.circle(cx, cy + 2, 11, "roof 3") +
                ink.ellipse(cx + 5, cy - 11, 6, 3, "leaf 3", width=2, rotate=-20) +
                ink.line(cx, cy - 8, cx + 1, cy - 13, 2.5))
    if department == 5:  # a loaf
        return (ink.ellipse(cx, cy + 2, 15, 9, "orange 3") +
                "".join(ink.line(cx + d - 3, cy - 3, cx + d + 3, cy + 4, 2, "orange 2")
                        for d in (-7, 0, 7)))
    if department == 10:  # a ball
        return (ink.circle(cx, cy, 12, "sky 3") +
                ink.path(f"M{cx - 12} {cy} Q{cx} {cy - 7} {cx + 12} {cy}", None, width=2))
    if department == 16:  # a pencil
        return (ink.rect(cx - 14, cy - 4, 22, 8, "gold 3", rx=1, width=2) +
                ink.path(f"M{cx + 8} {cy - 4} L{cx + 16} {cy} L{cx + 8} {cy + 4} Z",
                         "cream 1", width=2))
    if department == 19:  # a flower
        petals = "".join(ink.circle(cx + dx, cy + dy - 3, 5, "pink 2", width=2)
                         for dx, dy in ((-6, 0), (6, 0), (0, -6), (0, 6)))
        return (ink.line(cx, cy + 2, cx, cy + 14, 3, "leaf 2") + petals +
                ink.circle(cx, cy - 3, 4, "gold 3", width=2))
    if department == 24:  # a hat
        return (ink.ellipse(cx, cy + 6, 16, 4, "purple 2") +
                ink.rect(cx - 9, cy - 10, 18, 16, "purple 3", rx=3))
    return (ink.path(f"M{cx - 10} {cy - 8} L{cx + 10} {cy - 8} L{cx + 7} {cy + 10} "
                     f"L{cx - 7} {cy + 10} Z", "teal 3") +  # a bucket
            ink.path(f"M{cx - 10} {cy - 8} Q{cx} {cy - 20} {cx + 10} {cy - 8}", None, width=2))


def bear_with_sign(ink, department):
    """The bear holding up its department's sign in its raised paw."""
    # The paw of the fully raised arm (the hub's bear lifts it to (40, -130) from its feet).
    px, py = BEAR_FEET[0] + 40 * BEAR_SCALE, BEAR_FEET[1] - 130 * BEAR_SCALE
    top = 4
    return (bear_body(ink, wave=1.0, look=0.4) +
            ink.limb(px, py, px, top + 36, 4, "wood 3") +
            ink.rect(px - 21, top, 42, 38, "cream 1", rx=6, width=2.5) +
            sign_icon(ink, department, px, top + 19) +
            ink.circle(px, py, 10 * BEAR_SCALE, "bear 2"))


def pictures(ink):
    """(file name, width, height, body) of every picture."""
    for look in LOOKS:
        for k, mouth in enumerate(MOUTHS):
            yield (f"customer_{look.first + k}.svg", look.width, look.height,
                   customer(ink, look, mouth))
        yield (f"customer_{look.first + 3}.svg", look.width, look.height,
               customer(ink, look, pleased=True))
    yield "bell_101.svg", 24, 19, bell(ink)
    yield "basket_129.svg", BASKET_W, BASKET_H, basket_back(ink) + basket_front(ink)
    yield "basket_128.svg", BASKET_W, BASKET_H, basket_places()
    yield "basket_130.svg", BASKET_W, BASKET_H, basket_front(ink)
    yield "basket_131.svg", BASKET_W, 20, basket_shadow(ink)
    w, h = BEAR_SIZE
    yield "bear_470.svg", w, h, bear_body(ink)
    yield "bear_471.svg", w, h, bear_body(ink, blink=1)
    yield "bear_472.svg", w, h, bear_body(ink, look=0.2) + talking_mouth(ink)
    yield "bear_473.svg", w, h, bear_body(ink, wave=0.5)
    yield "bear_474.svg", w, h, bear_body(ink, wave=1.0, lean=3)
    for department, picture, _ in DEPARTMENTS:
        yield f"bear_{picture}.svg", w, h, bear_with_sign(ink, department)


def talking_mouth(ink):
    """An open mouth over the bear's smile, where its head is drawn in the window."""
    mouth_y = BEAR_FEET[1] + (-128 + 16) * BEAR_SCALE
    return ink.ellipse(BEAR_FEET[0], mouth_y, 6, 4.5, "apron 1", width=2)


def walk(first, at, inward):
    """A customer walking behind the counter between the right edge and its place, bobbing."""
    steps = 10
    start, end = (STAGE_RIGHT, at[0]) if inward else (at[0], STAGE_RIGHT)
    stride = round((end - start) / steps)
    lines = [f"moveto {start} {at[1]}", f"image {first}"]
    for k in range(steps - 1):
        lines += [f"moveby {stride} {-4 if k % 2 == 0 else 4}", "wait 3"]
    lines += [f"moveto {end} {at[1]}", "wait 2"]
    return lines


def scripts():
    """(script id, what it does, instructions) of every script."""
    ring = ["moveby 1 0", "wait 2", "moveby -2 0", "wait 2", "moveby 2 0", "wait 2",
            "moveby -2 0", "wait 2", "moveby 1 0", "wait 4"]
    yield 500, "The door bell rings as a customer comes in.", ["image 101"] + ring + ["image 2"]
    yield 502, "The bunny walks in to the counter.", walk(BUNNY.first, BUNNY.at, True) + [
        "image 2"]
    yield 504, "The puppy walks in to the counter.", walk(PUPPY.first, PUPPY.at, True) + [
        "image 2"]
    yield 506, "The door bell rings as the customer goes.", ["sound 727", "image 101"] + ring
    for script, look in ((508, BUNNY), (509, PUPPY)):
        yield script, f"The {look.kind} waves and walks out.", (
            ["sound 726", f"image {look.first + 3}", "wait 12"] +
            walk(look.first, look.at, False)[1:] + ["image 2"])
    yield 510, "The counter's things go with the customer.", ["wait 8", "image 2"]
    # The reactions: four kinds, chosen by the thing's category.
    for k in range(16):
        for offset, look in ((0, BUNNY), (1, PUPPY)):
            closed, open_mouth, pleased = look.first, look.first + 2, look.first + 3
            kind = k % 4
            if kind == 0:
                lines = [f"image {pleased}", "wait 14", f"image {closed}"]
            elif kind == 1:
                lines = [f"image {open_mouth}", "wait 10", f"image {pleased}", "wait 10",
                         f"image {closed}"]
            elif kind == 2:
                lines = [f"image {pleased}", "moveby 0 3", "wait 5", "moveby 0 -3", "wait 5",
                         "moveby 0 3", "wait 5", "moveby 0 -3", f"image {closed}"]
            else:
                lines = [f"image {open_mouth}", "wait 8", f"image {closed}", "wait 4",
                         f"image {pleased}", "wait 10", f"image {closed}"]
            yield 515 + 2 * k + offset, f"The {look.kind} is pleased with a thing.", lines
    for department, picture, closing in DEPARTMENTS:
        yield department, f"The bear introduces department {department}.", [
            f"moveto {BEAR_AT[0]} {BEAR_AT[1]}", "image 470", "wait 6", "image 473", "wait 6",
            "image 474", "wait 8", "image 473", "wait 6", "image 472", "wait 8", "image 470",
            "wait 8", "image 472", "wait 8", f"image {picture}", "wait 120", "image 470",
            "wait 90", "image 471", "wait 6", "image 470"]
        yield closing, f"The bear says goodbye for department {department}.", [
            f"image {picture}", "wait 20", "image 473", "wait 6", "image 474", "wait 8",
            "image 473", "wait 6", "image 474", "wait 8", "image 470"]


def main(argv):
    if len(argv) != 3:
        print("usage: make_people_art.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    ink = Ink(Palette(argv[1]))
    outdir = os.path.join(argv[2], "store_people")
    os.makedirs(outdir, exist_ok=True)
    for name, width, height, body in pictures(ink):
        write_if_changed(os.path.join(outdir, name), svg(width, height, body))
    for script, comment, lines in scripts():
        text = f"# The store, script {script}: {comment}\n" + "\n".join(lines) + "\n"
        write_if_changed(os.path.join(outdir, f"script_{script}.ani"), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
