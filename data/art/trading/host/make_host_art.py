#!/usr/bin/env python3
"""Draws the trading post's host (module 4): the raccoon trader behind its market stall.

    make_host_art.py PALETTE OUTDIR

PALETTE is the GIMP palette whose colour names the pictures paint with (the hub's: the raccoon
and its stall are the hub's characters); the pictures go to OUTDIR/trading_host/ as SVG files,
named as data/Brel4.manifest lists them. Everything is laid out in stage pixels and shifted to
where each picture is shown:

  the stall (stand)      221 with the raccoon in it after the opening, 228 with the keypad shelf
                         open, 227 with it folded up, 205, 206 and 209 on the way; shown at
                         the stage point STAND_AT names for it
  the dust behind it     211, 212, while the stall rolls in and out
  the raccoon (host)     246 standing, 233 pleased, 242 peeking over the counter, 250 to 252
                         rising, 253/254 waving, 255 to 264 and 273 its idle and pointing poses,
                         all at HOST_AT
  its mouth              290 (closed) to 293 (wide open), at MOUTH_AT over the standing poses
  the packing crate      98, at (217, 177), where the goods of a finished problem go
  the level picker       910 to 928, named after the levels of trading/ladder.txt
  the market square      background.svg, the whole stage: sky and tents behind, a cobbled
                         square, and the trading mat on which a problem's goods are laid out
                         (MAT, around the area the quantity pictures are centred in)

and the scripts that move them (ANI items, written beside the pictures as host_NNN.ani):

  200, 201  the stall rolls in with the raccoon in it, dust behind; 215, 216 it rolls out
  202       the raccoon ducks and the keypad shelf opens; 251 folds it up, 252 opens it again
  235       the raccoon's first entrance: it pops up and waves
  218, 219  it ducks behind the counter and comes back up between problems
  220, 221  the packing crate comes up and goes down again
  228-234   its idle turns: a blink, looking about, a wave, a stretch, a scratch, a hop
  236       it waves goodbye and ducks away
  225, 237  it points at the remainder, and back
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "hub"))

import characters  # noqa: E402
import level_picker  # noqa: E402
from svg import Ink, Palette, group, svg, write_if_changed  # noqa: E402

# Where the raccoon stands (its feet, below the counter) and how large it is drawn.
FEET = (123, 175)
SCALE = 1.2
# The counter's top edge: the raccoon is cut off there.
COUNTER_TOP = 140

HOST_AT = (4, 2)
HOST_SIZE = (244, COUNTER_TOP - HOST_AT[1])
MOUTH_AT = (103, 15)
MOUTH_SIZE = (40, 80)
CRATE_AT = (217, 177)
CRATE_SIZE = (84, 120)

# The mat the goods are laid out on: the area the quantity pictures are centred in, with a rim.
MAT = (266, 8, 634, 472)

# The stall spans the left column of the stage, down to the trade bar.
STALL = (3, 2, 262, 434)
SHELF_TOP = 312
STAND_SIZE = (268, 436)
STAND_AT = {221: (17, 2), 228: (3, 2), 227: (-3, 2), 205: (3, 2), 206: (3, 2), 209: (3, 2)}

# The raccoon's poses: picture and the hub builder's pose numbers.
POSES = (
    (246, {}),
    (233, {"look": 0.3, "wave": 0.25}),
    (242, {"lift": -55}),
    (250, {"lift": -40}),
    (251, {"lift": -25}),
    (252, {"lift": -10}),
    (253, {"wave": 0.6}),
    (254, {"wave": 1.0, "look": 0.2}),
    (255, {"blink": 1}),
    (256, {"look": -1.0}),
    (257, {"look": 1.0}),
    (258, {"squash": 1.05}),
    (259, {"squash": 0.95}),
    (260, {"wave": 0.45, "look": -0.6}),
    (261, {"wave": 0.55, "look": -0.6, "blink": 1}),
    (262, {"lift": 5}),
    (263, {"wave": 0.8, "look": 0.8}),
    (264, {"wave": 0.5, "look": 0.6}),
    (273, {"wave": 0.9, "look": 1.0}),
)


def raccoon(ink, at, **pose):
    """The raccoon without its cart, its feet at stage point FEET, in a picture shown at `at`."""
    body = characters.raccoon(ink, with_cart=False, **pose)
    return group(body, dx=FEET[0] - at[0], dy=FEET[1] - at[1], sx=SCALE, sy=SCALE)


def awning(ink):
    left, top, right, _ = STALL
    out = [ink.rect(left + 4, top + 26, 12, COUNTER_TOP - top - 26, "wood 3"),
           ink.rect(right - 16, top + 26, 12, COUNTER_TOP - top - 26, "wood 3")]
    stripes = 8
    width = (right - left) / stripes
    for k in range(stripes):
        x = left + k * width
        colour = "roof 3" if k % 2 == 0 else "cream 2"
        out.append(ink.path(f"M{x} {top} L{x + width} {top} L{x + width} {top + 26} "
                            f"Q{x + width / 2} {top + 40} {x} {top + 26} Z", colour, width=2))
    return "".join(out)


def back_wall(ink):
    left, top, right, _ = STALL
    out = [ink.rect(left + 16, top + 26, right - left - 32, COUNTER_TOP - top - 24, "wood 2",
                    stroke=False)]
    for y in range(top + 46, COUNTER_TOP, 22):
        out.append(ink.line(left + 16, y, right - 16, y, 2, "wood 1"))
    # A shelf of goods behind the trader: jars and sacks.
    for k, x in enumerate(range(left + 30, right - 30, 38)):
        colour = ("gold 3", "blue 3", "leaf 3", "orange 3", "purple 3")[k % 5]
        out.append(ink.rect(x, 84, 22, 26, colour, rx=5, width=2))
        out.append(ink.rect(x + 3, 80, 16, 6, "wood 4", rx=2, width=2))
    out.append(ink.rect(left + 16, 110, right - left - 32, 6, "wood 4", stroke=False))
    return "".join(out)


def counter(ink, shelf):
    """The counter with its front; shelf is how far the keypad shelf is open, 0 (folded up) to 1,
    or None for the closed stall's sign board."""
    left, _, right, bottom = STALL
    out = [ink.rect(left, COUNTER_TOP + 12, right - left, bottom - COUNTER_TOP - 12, "wood 3")]
    for x in range(left + 24, right, 26):
        out.append(ink.line(x, COUNTER_TOP + 14, x, bottom - 2, 2, "wood 2"))
    out.append(ink.rect(left - 2, COUNTER_TOP, right - left + 4, 14, "wood 4", rx=3))
    if shelf is None:
        # A sign of coins and goods: what the stall trades in.
        out.append(ink.rect(left + 40, SHELF_TOP - 10, right - left - 80, 84, "cream 2", rx=8))
        for k, x in enumerate(range(left + 70, right - 50, 46)):
            colour = ("gold 3", "orange 3", "blue 3", "gold 3")[k % 4]
            out.append(ink.circle(x, SHELF_TOP + 32, 15, colour))
            out.append(ink.circle(x, SHELF_TOP + 32, 8, colour, width=2))
        return "".join(out)
    if shelf > 0:
        depth = (bottom - SHELF_TOP - 4) * shelf
        lip = SHELF_TOP + depth
        out.append(ink.path(f"M{left + 2} {SHELF_TOP} L{right - 2} {SHELF_TOP} "
                            f"L{right + 4} {lip} L{left - 4} {lip} Z", "wood 4"))
        out.append(ink.rect(left - 4, lip - 6, right - left + 8, 8, "wood 5", rx=3, width=2))
    else:
        out.append(ink.rect(left + 6, SHELF_TOP - 6, right - left - 12, 14, "wood 4", rx=4))
    return "".join(out)


def stall(ink, at, shelf, with_raccoon):
    parts = [back_wall(ink)]
    if with_raccoon:
        parts.append(characters.raccoon(ink, with_cart=False))
        parts[-1] = group(parts[-1], dx=FEET[0], dy=FEET[1], sx=SCALE, sy=SCALE)
    parts += [counter(ink, shelf), awning(ink)]
    return group("".join(parts), dx=-at[0], dy=-at[1])


def dust(ink, puff):
    out = []
    for k, (x, y, r) in enumerate(((14, 26, 10), (30, 20, 13), (48, 27, 9))):
        out.append(ink.circle(x - puff * k, y + puff, r + puff, "stone 1" if k % 2 else "cream 1",
                              width=2))
    return "".join(out)


def mouth(ink, opening):
    """The raccoon's muzzle with its mouth open by `opening`, over the standing pose."""
    h = -100
    body = [ink.path(f"M-10 {h + 10} Q0 {h + 6} 10 {h + 10} Q12 {h + 22} 0 {h + 24} "
                     f"Q-12 {h + 22} -10 {h + 10} Z", "white", width=2),
            ink.ellipse(0, h + 11, 5, 3.5, "ink", stroke=False),
            characters.smile(ink, 0, h + 17, 5, opening)]
    return group("".join(body), dx=FEET[0] - MOUTH_AT[0], dy=FEET[1] - MOUTH_AT[1],
                 sx=SCALE, sy=SCALE)


def crate(ink):
    w, h = CRATE_SIZE
    out = [ink.rect(3, 3, w - 6, h - 6, "wood 3", rx=4)]
    for y in range(3 + 22, h - 6, 24):
        out.append(ink.line(5, y, w - 5, y, 2, "wood 2"))
    out.append(ink.line(8, 8, w - 8, h - 8, 5, "wood 4"))
    out.append(ink.rect(3, 3, w - 6, 12, "wood 4", rx=3, width=2))
    return "".join(out)


def market(ink):
    """The market square behind the stall and the mat."""
    out = [ink.rect(0, 0, 640, 480, "sky 4", stroke=False),
           ink.rect(0, 0, 640, 60, "sky 5", stroke=False)]
    # Tents of the market across the square, their tops showing above the mat's rim.
    for k, x in enumerate(range(250, 660, 82)):
        roof = ("roof 3", "blue 3", "leaf 3", "orange 3", "purple 3")[k % 5]
        out.append(ink.rect(x - 34, 30, 68, 60, "cream 3", width=2))
        out.append(ink.path(f"M{x - 42} 34 L{x} 6 L{x + 42} 34 Z", roof, width=2))
    out.append(ink.rect(0, 86, 640, 394, "stone 3", stroke=False))
    for y in range(100, 480, 22):
        shift = 0 if (y // 22) % 2 else 18
        for x in range(-18 + shift, 640, 36):
            out.append(ink.rect(x + 2, y + 2, 32, 18, "stone 2", rx=6, stroke=False))
    left, top, right, bottom = MAT
    out.append(ink.rect(left, top, right - left, bottom - top, "wood 4", rx=14))
    out.append(ink.rect(left + 8, top + 8, right - left - 16, bottom - top - 16, "cream 4", rx=10,
                        width=2))
    return "".join(out)


def pictures(ink):
    """(file name, width, height, SVG body) for every picture of the host and its stall."""
    yield "background.svg", 640, 480, market(ink)
    width, height = STAND_SIZE
    yield "stand_221.svg", width, height, stall(ink, STAND_AT[221], None, True)
    yield "stand_205.svg", width, height, stall(ink, STAND_AT[205], 0.35, False)
    yield "stand_206.svg", width, height, stall(ink, STAND_AT[206], 0.75, False)
    yield "stand_209.svg", width, height, stall(ink, STAND_AT[209], 0.35, False)
    yield "stand_228.svg", width, height, stall(ink, STAND_AT[228], 1.0, False)
    yield "stand_227.svg", width, height, stall(ink, STAND_AT[227], 0, False)
    yield "dust_211.svg", 64, 48, dust(ink, 0)
    yield "dust_212.svg", 64, 48, dust(ink, 4)
    for picture, pose in POSES:
        yield f"host_{picture}.svg", HOST_SIZE[0], HOST_SIZE[1], raccoon(ink, HOST_AT, **pose)
    for k, opening in enumerate((0.0, 0.45, 0.85, 1.25)):
        yield f"mouth_{290 + k}.svg", MOUTH_SIZE[0], MOUTH_SIZE[1], mouth(ink, opening)
    yield "crate_98.svg", CRATE_SIZE[0], CRATE_SIZE[1], crate(ink)
    yield from level_picker.pictures(ink)


# The stall rolls in from the left in STALL_STEPS moves.
STALL_STEPS = 8
STALL_STEP = 32
CRATE_STEPS = 5
CRATE_STEP = 61


def frames(*pictures_and_waits):
    """Script lines showing each picture for its number of ticks."""
    lines = []
    for picture, ticks in pictures_and_waits:
        lines.append(f"image {picture}")
        if ticks:
            lines.append(f"wait {ticks}")
    return lines


def scripts():
    """(script id, comment, lines) for every script of the host, its stall and its crate."""
    start_x = STAND_AT[221][0] - STALL_STEPS * STALL_STEP
    roll_in = [f"moveto {start_x} {STAND_AT[221][1]}", "image 221"]
    for _ in range(STALL_STEPS):
        roll_in += [f"moveby {STALL_STEP} 0", "wait 2"]
    yield 200, "The stall rolls in with the raccoon in it.", roll_in
    dust_in = [f"moveto {start_x - 40} 392"]
    for k in range(STALL_STEPS):
        dust_in += [f"image {211 + k % 2}", f"moveby {STALL_STEP} 0", "wait 2"]
    yield 201, "Dust behind the stall as it rolls in.", dust_in + ["image 2"]
    open_shelf = [f"moveto {STAND_AT[205][0]} {STAND_AT[205][1]}"]
    yield 202, "The raccoon ducks and the keypad shelf opens.", open_shelf + frames(
        (205, 4), (206, 4), (228, 0))
    yield 252, "The keypad shelf opens again.", [
        f"moveto {STAND_AT[209][0]} {STAND_AT[209][1]}"] + frames((209, 3), (206, 3), (228, 0))
    yield 251, "The keypad shelf folds up.", frames((206, 3), (209, 3)) + [
        f"moveto {STAND_AT[227][0]} {STAND_AT[227][1]}", "image 227"]
    roll_out = []
    for _ in range(STALL_STEPS + 1):
        roll_out += [f"moveby {-STALL_STEP} 0", "wait 2"]
    yield 215, "The stall rolls away.", roll_out + ["image 2"]
    dust_out = [f"moveto {STAND_AT[228][0] + 200} 392"]
    for k in range(STALL_STEPS + 1):
        dust_out += [f"image {211 + k % 2}", f"moveby {-STALL_STEP} 0", "wait 2"]
    yield 216, "Dust as the stall rolls away.", dust_out + ["image 2"]

    at = f"moveto {HOST_AT[0]} {HOST_AT[1]}"
    yield 235, "The raccoon's first entrance: it pops up and waves.", [at] + frames(
        (242, 3), (250, 2), (251, 2), (252, 2), (246, 4), (253, 5), (254, 5), (253, 5), (254, 5),
        (233, 0))
    yield 218, "The raccoon ducks behind the counter.", frames(
        (252, 2), (251, 2), (250, 2), (242, 0))
    yield 219, "The raccoon comes back up.", [at] + frames(
        (242, 2), (250, 2), (251, 2), (252, 2), (246, 0))
    idles = {
        228: ("A blink.", ((255, 6), (246, 0))),
        229: ("A look to the left.", ((256, 30), (246, 0))),
        230: ("A look to the right.", ((257, 30), (246, 0))),
        231: ("A wave.", ((253, 5), (254, 5), (253, 5), (254, 5), (246, 0))),
        232: ("A stretch.", ((258, 8), (259, 6), (246, 0))),
        233: ("A scratch of the head.", ((260, 6), (261, 6), (260, 6), (246, 0))),
        234: ("A hop.", ((262, 4), (246, 4), (262, 4), (246, 0))),
    }
    for script, (comment, shown) in idles.items():
        yield script, comment, frames(*shown)
    yield 236, "The raccoon waves goodbye and ducks away.", frames(
        (253, 5), (254, 5), (253, 5), (254, 5), (252, 2), (251, 2), (250, 2), (242, 2), (2, 0))
    yield 225, "The raccoon points at the remainder.", frames((263, 6), (264, 6), (273, 0))
    yield 237, "The raccoon stops pointing.", frames((264, 6), (246, 0))

    crate_up = [f"moveto {CRATE_AT[0]} {CRATE_AT[1] + CRATE_STEPS * CRATE_STEP}", "image 98"]
    for _ in range(CRATE_STEPS):
        crate_up += [f"moveby 0 {-CRATE_STEP}", "wait 2"]
    yield 220, "The packing crate comes up.", crate_up
    crate_down = []
    for _ in range(CRATE_STEPS):
        crate_down += [f"moveby 0 {CRATE_STEP}", "wait 2"]
    yield 221, "The packing crate goes down again.", crate_down + [
        "image 2", f"moveto {CRATE_AT[0]} {CRATE_AT[1]}"]


def main(argv):
    if len(argv) != 3:
        print("usage: make_host_art.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    ink = Ink(Palette(argv[1]))
    outdir = os.path.join(argv[2], "trading_host")
    os.makedirs(outdir, exist_ok=True)
    for name, width, height, body in pictures(ink):
        write_if_changed(os.path.join(outdir, name), svg(width, height, body))
    for script, comment, lines in scripts():
        text = f"# Trading, script {script}: {comment}\n" + "\n".join(lines) + "\n"
        write_if_changed(os.path.join(outdir, f"host_{script}.ani"), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
