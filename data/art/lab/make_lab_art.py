#!/usr/bin/env python3
"""Draws the shapes lab's content (module 3) from the parametric sources beside it.

    make_lab_art.py NET_TABLE OUTDIR

NET_TABLE is what brel-labnets prints: the ten solids' polygons with their texture points. The
pictures go to OUTDIR/labart/, named as the lab's block of data/Brel3.manifest lists them. Run
by the build.
"""

import os
import sys

import controls
import decorations
import guide
import nets
import paint_tools
import puzzle
import stamps


def write_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as old:
            if old.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as new:
        new.write(data)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def main(argv):
    if len(argv) != 3:
        print("usage: make_lab_art.py NET_TABLE OUTDIR", file=sys.stderr)
        return 2
    with open(argv[1]) as table:
        solids = nets.read_table(table.read())
    outdir = os.path.join(argv[2], "labart")
    for solid in solids:
        net, region = nets.net_pictures(solid)
        write_if_changed(os.path.join(outdir, f"net_{solid['net']}.png"), nets.grey_png(net))
        write_if_changed(os.path.join(outdir, f"region_{solid['net'] + 1}.png"),
                         nets.grey_png(region))
    for name, width, height, body in [*paint_tools.pictures(), *stamps.pictures(), *controls.pictures(), *guide.pictures(),
                                     *puzzle.pictures(), *decorations.pictures()]:
        write_if_changed(os.path.join(outdir, name), svg(width, height, body).encode())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
