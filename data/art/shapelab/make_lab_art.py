#!/usr/bin/env python3
"""Draws the shapes lab's pictures (module 3) as SVG files from the parametric sources beside it.

    make_lab_art.py PALETTE OUTDIR

PALETTE is module 3's GIMP palette (its colour names are the colours the pictures use); the
pictures go to OUTDIR/lab/, named as data/Brel3.manifest lists them. Run by the build; the
resource builder then draws each SVG and maps it to the palette.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hub"))

import workshop  # noqa: E402
from svg import Ink, Palette, svg, write_if_changed  # noqa: E402


def pictures(ink):
    """(file name, width, height, SVG body) for every picture of the lab."""
    yield "paint_background.svg", 640, 480, workshop.paint_background(ink)
    for name, width, height, body in workshop.buttons(ink):
        yield name, width, height, body


def main(argv):
    if len(argv) != 3:
        print("usage: make_lab_art.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    ink = Ink(Palette(argv[1]))
    outdir = os.path.join(argv[2], "lab")
    for name, width, height, body in pictures(ink):
        write_if_changed(os.path.join(outdir, name), svg(width, height, body))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
