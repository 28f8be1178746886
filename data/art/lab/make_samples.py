#!/usr/bin/env python3
"""Paints the shapes lab's 21 sample paintings ('QIV' 100..120) on the lab's own nets.

    make_samples.py PALETTE OUTDIR

The nets and region pictures are those make_lab_art.py left in OUTDIR/labart; PALETTE is the
lab's GIMP palette, whose colour names the designs below use. Each sample is a work record as the lab stores one,
139,052 little-endian bytes:

    paint type (i32), palette set (i32), canvas of 395 rows x 352 bytes (349 pixels and 3 of
    padding, top row first), net marker flag (i16), 2 bytes of padding

except that every nonzero canvas byte is 24 above the palette index it shows. The files go to
OUTDIR/labart/sample_<id>.qiv. Run by the build.
"""

import math
import os
import struct
import sys
import zlib

import nets
from make_lab_art import write_if_changed

# The painting order of the solids: paint type 1..10 to its net picture.
NET_OF_PAINT_TYPE = [970, 980, 982, 976, 972, 988, 978, 984, 986, 974]
PITCH = 352
SAMPLE_OFFSET = 24


def read_palette(path):
    """{colour name: palette index} of a GIMP palette."""
    names = {}
    index = 0
    with open(path) as palette:
        for line in palette:
            words = line.split()
            if not words or not words[0].isdigit():
                continue
            names[" ".join(words[3:])] = index
            index += 1
    return names


# ---- Designs: each gives a face pixel's colour name from its place on the face ----
# A design is called with (face number, x, y, face box) and answers a colour name, or None to
# leave the pixel unpainted (the solid's own shading shows there).

def flat(colours):
    return lambda f, x, y, box: colours[f % len(colours)]


def stripes(colours, width, slope=0):
    def paint(f, x, y, box):
        band = (y + slope * x) // width
        return colours[(band + f) % len(colours)]
    return paint


def checks(colours, size):
    def paint(f, x, y, box):
        return colours[(x // size + y // size + f) % len(colours)]
    return paint


def dots(base, dot, spacing, radius):
    def paint(f, x, y, box):
        cx = (x % spacing) - spacing // 2
        cy = (y % spacing) - spacing // 2
        return dot[f % len(dot)] if cx * cx + cy * cy <= radius * radius else base[f % len(base)]
    return paint


def rings(colours, width):
    def paint(f, x, y, box):
        left, bottom, right, top = box
        cx, cy = (left + right) / 2, (bottom + top) / 2
        return colours[(int(math.hypot(x - cx, y - cy)) // width + f) % len(colours)]
    return paint


def bands(ramp):
    """Each face shaded from its bottom to its top through a ramp of colours."""
    def paint(f, x, y, box):
        left, bottom, right, top = box
        t = (y - bottom) / max(1, top - bottom)
        return ramp[min(len(ramp) - 1, int(t * len(ramp)))]
    return paint


def some_faces(design, painted):
    """The design on every face whose number is in `painted`; the others stay unpainted."""
    return lambda f, x, y, box: design(f, x, y, box) if f in painted else None


def star(fill, ground):
    """A five-pointed star on each face, centred in its box."""
    def paint(f, x, y, box):
        left, bottom, right, top = box
        cx, cy = (left + right) / 2, (bottom + top) / 2
        size = min(right - left, top - bottom) * 0.42
        angle = math.atan2(y - cy, x - cx)
        # The star's edge: between the inner and outer radius, five times round.
        phase = (angle / (2 * math.pi) * 5 + 0.25) % 1.0
        edge = size * (0.45 + 0.55 * abs(phase * 2 - 1))
        return fill[f % len(fill)] if math.hypot(x - cx, y - cy) <= edge else ground[f % len(ground)]
    return paint


WARM = ["paint red", "paint yellow", "orange 2", "pink 1", "gold 3", "roof 2"]
COOL = ["paint blue", "teal 2", "purple 2", "sky 2", "blue 3", "leaf 3"]
BRIGHT = ["paint red", "paint yellow", "paint blue", "paint green", "orange 2", "purple 2",
          "pink 2", "teal 2"]

# (paint type, palette set, marker on, design), sample 0 first.
SAMPLES = [
    (1, 3, True, flat(BRIGHT)),
    (2, 1, True, stripes(["paint yellow", "paint blue"], 8)),
    (3, 6, False, stripes(["paint red", "paint white"], 10)),
    (4, 2, True, checks(["paint black", "paint white"], 12)),
    (5, 8, False, stripes(["gold 3", "wood 2", "paint red"], 6)),
    (6, 4, True, dots(["sky 3"], ["paint white", "paint yellow"], 18, 5)),
    (7, 5, True, rings(["paint red", "paint white", "paint blue"], 7)),
    (8, 7, False, flat(WARM)),
    (9, 3, True, star(["paint yellow"], ["blue 1", "purple 1", "paint blue"])),
    (10, 2, False, bands(["sky 1", "sky 2", "sky 3", "sky 4", "sky 5"])),
    (1, 6, False, dots(["paint red"], ["paint white"], 16, 4)),
    (2, 8, True, checks(["gold 2", "paint green"], 9)),
    (3, 5, True, stripes(["paint blue", "sky 4", "paint white"], 7, 1)),
    (4, 1, False, flat(COOL)),
    (5, 2, True, rings(["leaf 1", "leaf 3", "grass 5"], 6)),
    (6, 7, False, stripes(["purple 2", "pink 2"], 9, -1)),
    (7, 3, False, some_faces(checks(["paint red", "paint yellow"], 10), {0, 2, 4})),
    (8, 4, True, star(["paint red", "paint white"], ["paint blue", "teal 1"])),
    (9, 1, False, bands(["roof 1", "roof 2", "orange 2", "gold 3", "paint yellow"])),
    (10, 5, True, dots(["grass 3"], ["paint red", "paint yellow"], 20, 6)),
    (1, 8, True, some_faces(stripes(["wood 2", "wood 4"], 5), {0, 1, 2, 3})),
]


def face_boxes(region):
    """{face: (left, bottom, right, top)} in net points, right and top inclusive."""
    boxes = {}
    for r, row in enumerate(region):
        for c, value in enumerate(row):
            if value >= nets.FIRST_FACE:
                f = value - nets.FIRST_FACE
                x, y = nets.LEFT + c, nets.TOP - r
                left, bottom, right, top = boxes.get(f, (x, y, x, y))
                boxes[f] = (min(left, x), min(bottom, y), max(right, x), max(top, y))
    return boxes


def sample_record(paint_type, palette_set, marker, design, net, region, colours):
    boxes = face_boxes(region)
    canvas = bytearray()
    for r in range(nets.CANVAS_H):
        row = bytearray(PITCH)
        for c in range(nets.CANVAS_W):
            index = net[r][c]
            value = region[r][c]
            if value >= nets.FIRST_FACE:
                f = value - nets.FIRST_FACE
                name = design(f, nets.LEFT + c, nets.TOP - r, boxes[f])
                if name is not None:
                    index = colours[name]
            if index:
                if index + SAMPLE_OFFSET > 255:
                    raise ValueError(f"palette index {index} cannot be kept in a sample")
                row[c] = index + SAMPLE_OFFSET
        canvas += row
    return (struct.pack("<ii", paint_type, palette_set) + bytes(canvas)
            + struct.pack("<hh", 1 if marker else 0, 0))


def read_grey_png(path):
    """The rows of an 8-bit grey PNG as nets.grey_png writes it (no row filters)."""
    with open(path, "rb") as picture:
        data = picture.read()
    at, width, height, packed = 8, 0, 0, b""
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            packed += body
        at += 12 + length
    raw = zlib.decompress(packed)
    rows = []
    for r in range(height):
        line = raw[r * (width + 1):(r + 1) * (width + 1)]
        if line[0] != 0:
            raise ValueError(f"{path}: row {r} is filtered")
        rows.append(list(line[1:]))
    return rows


def main(argv):
    if len(argv) != 3:
        print("usage: make_samples.py PALETTE OUTDIR", file=sys.stderr)
        return 2
    colours = read_palette(argv[1])
    folder = os.path.join(argv[2], "labart")
    pictures = {}
    for n, (paint_type, palette_set, marker, design) in enumerate(SAMPLES):
        net_id = NET_OF_PAINT_TYPE[paint_type - 1]
        if net_id not in pictures:
            pictures[net_id] = (read_grey_png(os.path.join(folder, f"net_{net_id}.png")),
                                read_grey_png(os.path.join(folder, f"region_{net_id + 1}.png")))
        net, region = pictures[net_id]
        record = sample_record(paint_type, palette_set, marker, design, net, region, colours)
        write_if_changed(os.path.join(folder, f"sample_{100 + n}.qiv"), record)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
