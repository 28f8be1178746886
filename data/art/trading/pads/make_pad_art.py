#!/usr/bin/env python3
"""Draws the work pads' strips (modules 4 and 5): the boxes, glyphs, bars and mark that every
column-arithmetic pad is drawn from.

    make_pad_art.py PALETTE OUTDIR

PALETTE is the GIMP palette whose colour names the pictures paint with (the hub's); the
pictures go to OUTDIR/trading_pads/ as SVG files, named as the manifests list them. A pad shows
one frame of a strip through a clip the size of that frame, so every frame sits at a fixed
pitch from the left:

  730  large box, 7 frames of 16 x BOX_HEIGHT: open, selected, locked, crossed, point,
       highlighted, selected and highlighted. The last 3 pixels of a frame show only in a cell
       left of a decimal point, so the point is drawn there in every frame.
  731  large glyphs, 17 of 9 x GLYPH_HEIGHT: 0-9, times, minus, plus, dollar, remainder,
       divide, equals; seen from 2 pixels inside the box.
  732  small box (carries and borrows), 7 frames of 12 x SMALL_BOX_HEIGHT, as 730.
  733  small glyphs, the values 0 to 19 at 8 pixels each (a borrowed-into 12 is one glyph).
  734  the answer line, 735 the division bracket, 736 the borrow mark.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "hub"))

from svg import Palette, n, svg, write_if_changed  # noqa: E402

BOX_WIDTH = 16
BOX_INSET = 3
BOX_HEIGHT = 22
GLYPH_WIDTH = 9
GLYPH_HEIGHT = 20
SMALL_BOX_WIDTH = 12
SMALL_BOX_HEIGHT = 14
SMALL_GLYPH_WIDTH = 8
SMALL_GLYPH_HEIGHT = 12
# Where a glyph strip starts inside its box.
GLYPH_OFFSET = 2
# The widest pad (nine columns) is the longest any bar is shown.
BAR_WIDTH = 9 * BOX_WIDTH

# The glyphs in a design box of 6 x 10, drawn as pen strokes.
DIGITS = [
    "M3 0.6 C5.6 0.6 5.6 9.4 3 9.4 C0.4 9.4 0.4 0.6 3 0.6 Z",
    "M1.3 2.4 L3.4 0.6 L3.4 9.4 M1.3 9.4 L5.3 9.4",
    "M0.9 2.6 C1 0 5.2 0 5.2 2.8 C5.2 5.2 0.8 7 0.8 9.4 L5.3 9.4",
    "M0.9 0.8 L5 0.8 L2.6 4.3 C5.7 4.1 5.8 9.4 2.9 9.4 C1.8 9.4 1 9 0.6 8.3",
    "M4.1 9.4 L4.1 0.6 L0.6 6.7 L5.5 6.7",
    "M5 0.8 L1.3 0.8 L1 4.5 C3 3.2 5.5 4.1 5.4 6.7 C5.3 9.9 1.8 10 0.7 8.5",
    "M4.8 1 C1.2 -0.2 0.4 6 0.8 7.3 C1.2 10.2 5.3 10 5.3 7 C5.3 4.1 1.5 4 0.8 6.6",
    "M0.6 0.8 L5.4 0.8 L2.3 9.4",
    "M3 4.8 C0.6 4.6 0.8 0.6 3 0.6 C5.2 0.6 5.4 4.6 3 4.8 C0.3 5 0.4 9.4 3 9.4 C5.6 9.4 5.7 5 3 4.8 Z",
    "M5.2 3.4 C4.8 6.1 0.8 6 0.8 3.2 C0.8 0.2 5.2 0.2 5.2 3.3 C5.2 6.2 4.4 9.4 1.2 9.2",
]
SIGNS = [
    "M1.2 3.2 L4.8 6.8 M4.8 3.2 L1.2 6.8",                         # times
    "M1 5 L5 5",                                                    # minus
    "M3 3 L3 7 M1 5 L5 5",                                          # plus
    "M4.8 2.3 C4 0.9 1 1 1 3 C1 5.1 5 4.6 5 7 C5 9.1 1.9 9.2 1 7.8 M3 0 L3 10",  # dollar
    "M1.6 3.6 L1.6 9.4 M1.6 5.6 C2.5 3.6 4 3.3 5.2 3.9",           # remainder (r)
    "M5 0.6 L1 9.4",                                                # divide
    "M1 3.8 L5 3.8 M1 6.4 L5 6.4",                                  # equals
]

# Box frames: (fill, outline, outline width); None draws no box.
FRAMES = [
    ("white", "stone 1", 1.2),        # open
    ("cream 4", "blue 2", 2.2),       # selected
    ("stone 4", "stone 2", 1.2),      # locked
    None,                             # crossed: a stroke through the given digit
    None,                             # point: only the point
    ("gold 4", "orange 2", 1.8),      # highlighted: fill this one now
    ("gold 4", "blue 2", 2.2),        # selected and highlighted
]
CROSSED = 3
# The rim around every glyph.
HALO = "cream 3"


def stroke(pal, d, width, colour="ink"):
    return (f'<path d="{d}" fill="none" stroke="{pal[colour]}" stroke-width="{n(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def haloed(pal, d, width, halo):
    """Ink with a light rim, so a given digit reads on the stall's wood as well as in a box."""
    return stroke(pal, d, width + 2 * halo, HALO) + stroke(pal, d, width)


def place(body, dx, dy, sx, sy):
    return f'<g transform="translate({n(dx)} {n(dy)}) scale({n(sx)} {n(sy)})">{body}</g>'


def box_strip(pal, width, height, visible, point):
    """Seven frames; each box fills the visible width less a pixel of air on the right."""
    body = []
    for index, frame in enumerate(FRAMES):
        left = index * width
        if frame is not None:
            fill, outline, line = frame
            half = line / 2
            body.append(f'<rect x="{n(left + half)}" y="{n(half)}" width="{n(visible - 1 - line)}" '
                        f'height="{n(height - line)}" rx="2.5" fill="{pal[fill]}" stroke="{pal[outline]}" '
                        f'stroke-width="{n(line)}"/>')
        if index == CROSSED:
            body.append(stroke(pal, f"M{n(left + 1.5)} {n(height - 2)} L{n(left + visible - 2.5)} 2", 1.6, "roof 2"))
        if point:
            # The decimal point, between this column and the next.
            body.append(f'<circle cx="{n(left + width - 1.6)}" cy="{n(height - 3)}" r="1.4" fill="{pal["ink"]}"/>')
    return svg(width * len(FRAMES), height, "\n".join(body))


def glyph_strip(pal, paths, width, height, scale, pen):
    """One glyph per frame, centred in the box the strip is seen through."""
    top = (height - 10 * scale) / 2 - 1
    body = []
    for index, d in enumerate(paths):
        left = index * width + (width - 6 * scale) / 2 - 1
        body.append(place(haloed(pal, d, pen / scale, 1 / scale), left, top, scale, scale))
    return svg(width * len(paths), height, "\n".join(body))


def small_glyph_strip(pal):
    """The values 0 to 19: the teens as a narrow 1 and a narrow digit."""
    scale = 0.8
    top = (SMALL_GLYPH_HEIGHT - 10 * scale) / 2 - 1
    body = []
    for value in range(20):
        left = value * SMALL_GLYPH_WIDTH
        if value < 10:
            body.append(place(haloed(pal, DIGITS[value], 1.2 / scale, 0.8 / scale), left + 0.4, top, scale, scale))
            continue
        narrow = 0.55
        for k, digit in enumerate((1, value - 10)):
            body.append(place(haloed(pal, DIGITS[digit], 1.1 / narrow, 0.6 / narrow), left - 1.3 + k * 3.7, top,
                              narrow, scale))
    return svg(SMALL_GLYPH_WIDTH * 20, SMALL_GLYPH_HEIGHT, "\n".join(body))


def pictures(pal):
    """Each picture's file name and SVG text."""
    bracket = haloed(pal, f"M7 2 L{BAR_WIDTH - 1} 2 M7 2 C11 12 11 28 3 38", 2, 1)
    mark = (f'<circle cx="5" cy="5" r="4" fill="{pal["orange 3"]}" stroke="{pal["ink"]}" stroke-width="1.2"/>' +
            stroke(pal, "M3 5 L7 5", 1.4, "white"))
    return {
        "box_730.svg": box_strip(pal, BOX_WIDTH, BOX_HEIGHT, BOX_WIDTH - BOX_INSET, True),
        "glyphs_731.svg": glyph_strip(pal, DIGITS + SIGNS, GLYPH_WIDTH, GLYPH_HEIGHT, 1.25, 1.7),
        "small_box_732.svg": box_strip(pal, SMALL_BOX_WIDTH, SMALL_BOX_HEIGHT, SMALL_BOX_WIDTH, False),
        "small_glyphs_733.svg": small_glyph_strip(pal),
        "rule_734.svg": svg(BAR_WIDTH, 4, f'<rect x="0" y="0" width="{BAR_WIDTH}" height="4" fill="{pal[HALO]}"/>'
                                          f'<rect x="0" y="1" width="{BAR_WIDTH}" height="2" fill="{pal["ink"]}"/>'),
        "bracket_735.svg": svg(BAR_WIDTH, 40, bracket),
        "mark_736.svg": svg(10, 10, mark),
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pal = Palette(sys.argv[1])
    out = os.path.join(sys.argv[2], "trading_pads")
    for name, text in pictures(pal).items():
        write_if_changed(os.path.join(out, name), text)


if __name__ == "__main__":
    main()
