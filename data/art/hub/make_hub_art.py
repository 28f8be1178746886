#!/usr/bin/env python3
"""Draws the hub's pictures (module 1) as SVG files from the parametric sources beside it.

    make_hub_art.py PALETTE OUTDIR

PALETTE is module 1's GIMP palette (its colour names are the colours the pictures use); the
pictures go to OUTDIR/hub/, named as data/Brel1.manifest lists them. Run by the build; the
resource builder then draws each SVG and maps it to the palette.
"""

import os
import sys

import frames
import scenery
from svg import Ink, Palette, svg, write_if_changed


def pictures(ink):
    """(file name, width, height, SVG body) for every picture of the hub."""
    yield "background.svg", 640, 480, scenery.background(ink)
    for who, picture, point, pose in frames.all_frames():
        width, height, body = frames.frame_svg(ink, who, point, pose)
        yield f"{who}_{picture}.svg", width, height, body
    yield "title.svg", 638, 104, scenery.title(ink)
    yield "name_plate.svg", 248, 112, scenery.name_plate(ink)
    for home, name in ((False, "exit"), (True, "home")):
        yield f"{name}_up.svg", 104, 42, scenery.exit_sign(ink, False, home)
        yield f"{name}_down.svg", 104, 42, scenery.exit_sign(ink, True, home)
    yield "highlight.svg", 32, 44, scenery.highlight(ink)
    yield "picker_panel.svg", scenery.PANEL_W, scenery.PANEL_H, scenery.panel(ink)
    size = scenery.SCROLL_SIZE
    for up, name in ((True, "up"), (False, "down")):
        for state, suffix in ((0, "normal"), (1, "pressed"), (2, "dimmed")):
            yield f"picker_{name}_{suffix}.svg", size, size, scenery.scroll_button(ink, up, state)
    yield "picker_cue.svg", 22, 24, scenery.cue(ink)
    _, _, w, h = scenery.ENTRY_FRAME
    yield "picker_entry.svg", w, h + 8, scenery.entry_frame(ink)
    yield "picker_caret.svg", 3, 24, scenery.caret(ink)
    _, _, w, h = scenery.OK_BOX
    yield "picker_ok_up.svg", w, h, scenery.ok_button(ink, False)
    yield "picker_ok_down.svg", w, h, scenery.ok_button(ink, True)


def main(argv):
    if len(argv) != 3:
        print("usage: make_hub_art.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    ink = Ink(Palette(argv[1]))
    outdir = os.path.join(argv[2], "hub")
    for name, width, height, body in pictures(ink):
        write_if_changed(os.path.join(outdir, name), svg(width, height, body))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
