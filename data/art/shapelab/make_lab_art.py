#!/usr/bin/env python3
"""Draws the shapes lab's pictures (module 3) from the parametric sources beside it.

    make_lab_art.py PALETTE OUTDIR

PALETTE is module 3's GIMP palette (its colour names are the colours the pictures use); the
pictures go to OUTDIR/lab/ as SVG files, named as data/Brel3.manifest lists them; the resource
builder draws each and maps it to the palette. (The nets, the tools, popups, patterns, stamps,
arrows, net markers and pointers are drawn by data/art/lab/.)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hub"))

import browser  # noqa: E402
import furniture  # noqa: E402
import guide  # noqa: E402
import level_picker  # noqa: E402
import names  # noqa: E402
import objects  # noqa: E402
import problem_room  # noqa: E402
import workshop  # noqa: E402
from svg import Ink, Palette, svg, write_if_changed  # noqa: E402


# The lab's levels as the adult page names them: the level picker names them the same way.
TOPICS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shell", "topics.txt")


def pictures(ink, topics):
    """(file name, width, height, SVG body) for every drawn picture of the lab."""
    yield "paint_background.svg", 640, 480, workshop.paint_background(ink)
    yield from workshop.buttons(ink)
    yield from guide.guide_pictures(ink)
    yield from names.name_pictures(ink)
    yield from browser.browser_pictures(ink)
    yield from problem_room.furniture(ink)
    yield from objects.object_pictures(ink)
    yield from furniture.furniture(ink)
    yield from level_picker.pictures(ink, topics)


def main(argv):
    if len(argv) != 3:
        print("usage: make_lab_art.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    ink = Ink(Palette(argv[1]))
    outdir = os.path.join(argv[2], "lab")
    os.makedirs(outdir, exist_ok=True)
    topics = level_picker.read_topics(TOPICS)
    for name, width, height, body in pictures(ink, topics):
        write_if_changed(os.path.join(outdir, name), svg(width, height, body))
    write_if_changed(os.path.join(outdir, "thumbnail_palette.words"),
                     browser.thumbnail_palette_words(argv[1]))
    write_if_changed(os.path.join(outdir, "level_ladder.words"), level_picker.ladder_words(topics))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
