#!/usr/bin/env python3
"""Draws the number line's playing pieces (module 2) as SVG files from the sources beside it.

    make_piece_art.py PALETTE OUTDIR

PALETTE is a GIMP palette with named colours (the hub's: the frog is the hub's own frog); the
pictures go to OUTDIR/pieces/, named as data/Brel2.manifest lists them. Run by the build; the
resource builder then draws each SVG and maps it to module 2's palette.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "hub"))
sys.path.insert(0, HERE)

import frames  # noqa: E402
from svg import Ink, Palette, svg, write_if_changed  # noqa: E402


def main(argv):
    if len(argv) != 3:
        print("usage: make_piece_art.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    ink = Ink(Palette(argv[1]))
    outdir = os.path.join(argv[2], "pieces")
    for name, width, height, body in frames.pictures(ink):
        write_if_changed(os.path.join(outdir, name), svg(width, height, body))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
