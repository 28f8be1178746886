#!/usr/bin/env python3
"""Draws the number line's own pictures (module 2) as SVG files: the pond background, the
jetty the line runs along, its cover, and the buttons, plates and panels of the screen.

    make_line_art.py PALETTE OUTDIR

PALETTE is module 2's GIMP palette (its colour names are the colours the pictures use); the
pictures go to OUTDIR/numberline/, named as data/Brel2.manifest lists them. Run by the build;
the resource builder then draws each SVG and maps it to the palette. The outlined shapes come
from the hub's helpers, so both modules draw alike.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hub"))

import control_panel  # noqa: E402
import controller  # noqa: E402
import level_picker  # noqa: E402
import overlay_panels  # noqa: E402
import panels  # noqa: E402
import targets  # noqa: E402
from svg import Ink, Palette, svg, write_if_changed  # noqa: E402

# The jetty's planks: one segment picture, four grains per span of the line.
SEGMENT_W, SEGMENT_H = 160, 18
# Where the screen's parts sit (stage pixels); the code places them there.
LINE_Y = 166
PANEL_TOP = 330


def background(ink):
    p = ink.pal
    out = []
    for y, colour in ((0, "sky 3"), (40, "sky 4"), (80, "sky 5")):
        out.append(f'<rect y="{y}" width="640" height="{480 - y}" fill="{p[colour]}"/>')
    # The far bank with reeds, then the pond.
    out.append(f'<path d="M0 118 Q120 92 250 112 Q380 90 500 110 Q580 98 640 112 L640 150 L0 150 Z" '
               f'fill="{p["reed 3"]}"/>')
    out.append(f'<rect y="140" width="640" height="{PANEL_TOP - 140}" fill="{p["water 4"]}"/>')
    for y, colour in ((150, "water 5"), (204, "water 3"), (262, "water 3")):
        for x in range(-40, 680, 120):
            out.append(f'<path d="M{x} {y} q15 -5 30 0 q15 5 30 0" fill="none" '
                       f'stroke="{p[colour]}" stroke-width="3" stroke-linecap="round"/>')
    for x in (24, 90, 540, 610):
        out.append(f'<path d="M{x} 140 l-4 -34 l6 30 l4 -40 l3 42 l6 -28 l-3 30 Z" fill="{p["reed 2"]}"/>')
    # Lily pads in the water below the line, where the targets float.
    for cx, cy, r in ((120, 250, 14), (468, 238, 12), (300, 300, 16), (580, 296, 11), (40, 300, 10)):
        out.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 1.6}" ry="{r * 0.6}" fill="{p["pad 2"]}"/>')
    # The bank in front, a wooden deck that carries the panels.
    out.append(f'<rect y="{PANEL_TOP}" width="640" height="{480 - PANEL_TOP}" fill="{p["wood 3"]}"/>')
    for y in range(PANEL_TOP + 24, 480, 30):
        out.append(f'<rect y="{y}" width="640" height="2" fill="{p["wood 2"]}"/>')
    out.append(f'<rect y="{PANEL_TOP}" width="640" height="6" fill="{p["wood 4"]}"/>')
    # The entry panel's three slates: row 0 x 86..214, row 1 x 271..399, row 2 x 406..584.
    for x, w in ((86, 128), (271, 128), (406, 178)):
        out.append(ink.rect(x, 376, w, 60, "plate 3", rx=8, width=2.5))
    return "".join(out)


def segment(ink, grain):
    """One plank of the jetty the line lies on; the four grains repeat along the line."""
    p = ink.pal
    out = [f'<rect width="{SEGMENT_W}" height="{SEGMENT_H}" fill="{p["wood 4"]}"/>',
           f'<rect y="{SEGMENT_H - 4}" width="{SEGMENT_W}" height="4" fill="{p["wood 2"]}"/>',
           f'<rect x="{SEGMENT_W - 2}" width="2" height="{SEGMENT_H}" fill="{p["wood 2"]}"/>']
    for k in range(3):
        x = 18 + ((grain * 37 + k * 53) % (SEGMENT_W - 36))
        out.append(f'<path d="M{x} 5 q12 3 24 0" fill="none" stroke="{p["wood 3"]}" '
                   f'stroke-width="2" stroke-linecap="round"/>')
    return "".join(out)


def cover(ink):
    """Ripples that hide the line while a piece flies far away."""
    p = ink.pal
    out = [f'<rect width="598" height="30" rx="8" fill="{p["water 4"]}"/>']
    for x in range(10, 590, 40):
        out.append(f'<path d="M{x} 15 q10 -6 20 0 q10 6 20 0" fill="none" stroke="{p["water 5"]}" '
                   f'stroke-width="3" stroke-linecap="round"/>')
    return "".join(out)


def arrow_button(ink, right, pressed):
    """A round button with an arrow, 26 x 26; pressed, it sits 2 pixels lower and darker."""
    dy = 2 if pressed else 0
    fill = "gold 2" if pressed else "gold 3"
    tip = "M9 {a} L18 {b} L9 {c} Z" if right else "M17 {a} L8 {b} L17 {c} Z"
    return (ink.circle(13, 12 + dy, 10, fill, width=2.5) +
            ink.path(tip.format(a=6 + dy, b=12 + dy, c=18 + dy), "ink", stroke=False))


def back_button(ink, pressed):
    """The way back to the village: a board with an arrow pointing left, 64 x 40."""
    dy = 2 if pressed else 0
    fill = "reed 1" if pressed else "reed 2"
    return (ink.rect(4, 4 + dy, 56, 30, fill, rx=8) +
            ink.path(f"M46 {19 + dy} L18 {19 + dy} M26 {11 + dy} L17 {19 + dy} L26 {27 + dy}",
                     None, width=4))


def plate(ink):
    """The number plate under a target, 44 x 22."""
    return ink.rect(2, 2, 40, 18, "plate 3", rx=6, width=2)


def pictures(ink):
    """(file name, width, height, SVG body) for every picture drawn here."""
    yield "background.svg", 640, 480, background(ink)
    for k in range(16):
        yield f"segment_{150 + k}.svg", SEGMENT_W, SEGMENT_H, segment(ink, k % 4)
    yield "cover_20.svg", 598, 30, cover(ink)
    for right, ids in ((False, (30, 31)), (True, (32, 33))):
        for pressed, picture in zip((False, True), ids):
            yield f"arrow_{picture}.svg", 26, 26, arrow_button(ink, right, pressed)
    yield "back_11.svg", 64, 40, back_button(ink, False)
    yield "back_12.svg", 64, 40, back_button(ink, True)
    yield "plate_873.svg", 44, 22, plate(ink)
    yield from panels.pictures(ink)
    yield from controller.pictures(ink)
    yield from targets.pictures(ink)
    yield from overlay_panels.pictures(ink)
    yield from control_panel.pictures(ink)
    yield from level_picker.pictures(ink)


def main(argv):
    if len(argv) != 3:
        print("usage: make_line_art.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    ink = Ink(Palette(argv[1]))
    outdir = os.path.join(argv[2], "numberline")
    for name, width, height, body in pictures(ink):
        write_if_changed(os.path.join(outdir, name), svg(width, height, body))
    write_if_changed(os.path.join(outdir, "picker_ladder.words"), level_picker.ladder_words())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
