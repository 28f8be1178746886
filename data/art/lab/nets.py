"""The lab's ten nets, laid out from the solids' own tables.

Every solid's polygons carry texture points into their face's box (u to the right, v upwards,
both counted from the box's lowest-left pixel). A face of the net is that box moved to its place
on the canvas: face f covers the pixels whose cells meet the convex hull of its texture points,
so every point the renderer fetches lies inside the face. Faces that share an edge of the solid
are laid side by side along that edge when the two faces' texture points run the same way, with
a gutter between them for the fold line; the curved solids' caps touch their side where the rim
meets it. The whole net is then moved so that the solid's net marker point lies well inside
face 0 and everything stays on the canvas.
"""

import random
import struct
import zlib

# The canvas: 349 x 395 pixels whose top-left pixel is the net point (86, 424).
CANVAS_W = 349
CANVAS_H = 395
LEFT = 86
TOP = 424

# Palette indices the pictures hold as they are.
UNPAINTED = 229
FOLD = 71          # the solid's outline colour, so the net's edges match the turning solid's
FIRST_FACE = 72    # region pictures mark face f with 72 + f

GUTTER = 4         # pixels between two faces along a fold
BORDER = 2         # thickness of the fold lines and the net's edge
MARGIN = 4         # keep every face this far inside the canvas's counted pixels
MARKER_INSET = 3   # the marker point keeps this far from face 0's edge


def read_table(text):
    """The solids from the net table printed by brel-labnets: a list of dicts."""
    solids = []
    for line in text.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "solid":
            solid_type, net, mx, my = (int(w) for w in words[1:5])
            solids.append({"type": solid_type, "net": net, "marker": (mx, my), "polygons": []})
        elif words[0] == "polygon":
            numbers = [float(w) for w in words[2:]]
            corners = []
            for i in range(0, len(numbers), 5):
                x, y, z, u, v = numbers[i:i + 5]
                corners.append(((x, y, z), (u, v)))
            solids[-1]["polygons"].append((int(words[1]), corners))
        else:
            raise ValueError(f"unknown net table line: {line}")
    return solids


def convex_hull(points):
    points = sorted(set(points))
    if len(points) < 3:
        return points

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in points:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(points):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def _projections(points, axis):
    values = [p[0] * axis[0] + p[1] * axis[1] for p in points]
    return min(values), max(values)


def hull_cells(hull):
    """The texture cells (column, row) whose square [c, c+1) x [r, r+1) meets the hull."""
    eps = 1e-6
    axes = [(1.0, 0.0), (0.0, 1.0)]
    for i, a in enumerate(hull):
        b = hull[(i + 1) % len(hull)]
        axes.append((b[1] - a[1], a[0] - b[0]))
    cells = set()
    min_u = int(min(p[0] for p in hull) // 1)
    max_u = int(max(p[0] for p in hull) // 1)
    min_v = int(min(p[1] for p in hull) // 1)
    max_v = int(max(p[1] for p in hull) // 1)
    hull_ranges = [_projections(hull, axis) for axis in axes]
    for c in range(min_u, max_u + 1):
        for r in range(min_v, max_v + 1):
            square = [(c, r), (c + 1 - eps, r), (c + 1 - eps, r + 1 - eps), (c, r + 1 - eps)]
            if all(lo <= hi_s and lo_s <= hi
                   for axis, (lo, hi) in zip(axes, hull_ranges)
                   for lo_s, hi_s in [_projections(square, axis)]):
                cells.add((c, r))
    return cells


class Face:
    def __init__(self, number, polygons):
        self.number = number
        self.polygons = polygons  # lists of (position, texture point)
        points = [uv for polygon in polygons for _, uv in polygon]
        if min(u for u, _ in points) != 0 or min(v for _, v in points) != 0:
            raise ValueError(f"face {number}'s texture points do not start at its box's corner")
        self.hull = convex_hull(points)
        self.cells = hull_cells(self.hull)
        self.centre = (sum(p[0] for p in self.hull) / len(self.hull),
                       sum(p[1] for p in self.hull) / len(self.hull))

    def edges(self):
        for polygon in self.polygons:
            for i, (a, uv_a) in enumerate(polygon):
                b, uv_b = polygon[(i + 1) % len(polygon)]
                yield a, uv_a, b, uv_b

    def texture_point(self, position):
        for polygon in self.polygons:
            for p, uv in polygon:
                if all(abs(p[k] - position[k]) < 1e-3 for k in range(3)):
                    return uv
        return None


def _placed_cells(face, offset):
    return {(c + offset[0], r + offset[1]) for c, r in face.cells}


def _halo(cells):
    """The cells and every cell next to one of them (diagonals too)."""
    return {(x + dx, y + dy) for x, y in cells for dx in (-1, 0, 1) for dy in (-1, 0, 1)}


# Where the curved solids' caps go, relative to their side (face 0): the cap's rim point that
# meets the side's rim, below the side's bottom rim or above its top rim.
CAPS = {
    2: {1: lambda side, cap: (122 - 42, -84 - GUTTER)},
    3: {1: lambda side, cap: (157 - 50, -100 - GUTTER),
        2: lambda side, cap: (157 - 50, 99 + GUTTER)},
}


def _edge_offset(placed, offset, face, a, uv_a, b, uv_b, tolerance=4.0):
    """Where face goes to lie along the edge a-b of the placed face, or None."""
    uq_a, uq_b = face.texture_point(a), face.texture_point(b)
    if uq_a is None or uq_b is None:
        return None
    run_p = (uv_b[0] - uv_a[0], uv_b[1] - uv_a[1])
    run_q = (uq_b[0] - uq_a[0], uq_b[1] - uq_a[1])
    if abs(run_p[0] - run_q[0]) > tolerance or abs(run_p[1] - run_q[1]) > tolerance:
        return None
    shift_x = (uv_a[0] - uq_a[0] + uv_b[0] - uq_b[0]) / 2
    shift_y = (uv_a[1] - uq_a[1] + uv_b[1] - uq_b[1]) / 2
    length = (run_p[0] ** 2 + run_p[1] ** 2) ** 0.5
    normal = (run_p[1] / length, -run_p[0] / length)
    mid = ((uv_a[0] + uv_b[0]) / 2, (uv_a[1] + uv_b[1]) / 2)
    towards_placed = (placed.centre[0] - mid[0], placed.centre[1] - mid[1])
    if normal[0] * towards_placed[0] + normal[1] * towards_placed[1] > 0:
        normal = (-normal[0], -normal[1])
    return (round(offset[0] + shift_x + GUTTER * normal[0]),
            round(offset[1] + shift_y + GUTTER * normal[1]))


def faces_of(solid):
    """Face number -> Face, checking that the faces are numbered 0..n-1."""
    grouped = {}
    for number, corners in solid["polygons"]:
        grouped.setdefault(number, []).append(corners)
    numbers = sorted(grouped)
    if numbers != list(range(len(numbers))):
        raise ValueError(f"solid {solid['type']}: faces are not numbered 0..n-1")
    return {n: Face(n, grouped[n]) for n in numbers}


def lay_out(solid, faces, rng):
    """Face number -> offset of its box's lowest-left pixel, before moving the net; None when
    some face finds no place. rng orders the edges tried, so other calls give other nets."""
    placed = {0: (0, 0)}
    taken = _halo(_placed_cells(faces[0], (0, 0)))
    for number, where in CAPS.get(solid["type"], {}).items():
        offset = where(faces[0], faces[number])
        cells = _placed_cells(faces[number], offset)
        if not cells.isdisjoint(taken):
            raise ValueError(f"solid {solid['type']}: cap {number} overlaps")
        placed[number] = offset
        taken |= _halo(cells)
    queue = list(placed)
    while queue:
        p = queue.pop(0)
        edges = list(faces[p].edges())
        rng.shuffle(edges)
        for a, uv_a, b, uv_b in edges:
            for q in faces:
                if q in placed:
                    continue
                offset = _edge_offset(faces[p], placed[p], faces[q], a, uv_a, b, uv_b)
                if offset is None:
                    continue
                cells = _placed_cells(faces[q], offset)
                if not cells.isdisjoint(taken):
                    continue
                placed[q] = offset
                taken |= _halo(cells)
                queue.append(q)
    if len(placed) != len(faces):
        return None
    return placed


def _net_point_cells(faces, layout, shift):
    """Face number -> set of net points it covers once the net is moved by shift."""
    return {n: {(x + shift[0], y + shift[1]) for x, y in _placed_cells(faces[n], offset)}
            for n, offset in layout.items()}


def _best_shift(solid, cells):
    """(how far the net's middle is off the canvas's middle, shift) that puts the marker well
    inside face 0 with the whole net on the canvas; None when there is none."""
    every = set().union(*cells.values())
    xs = [x for x, _ in every]
    ys = [y for _, y in every]
    lowest_x, highest_x = LEFT + 1 + MARGIN, LEFT + CANVAS_W - 2 - MARGIN
    lowest_y, highest_y = TOP - (CANVAS_H - 2) + MARGIN, TOP - MARGIN
    shift_x = (lowest_x - min(xs), highest_x - max(xs))
    shift_y = (lowest_y - min(ys), highest_y - max(ys))
    centre = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
    middle = ((lowest_x + highest_x) / 2, (lowest_y + highest_y) / 2)
    mx, my = solid["marker"]
    face0 = cells[0]
    best = None
    for x, y in face0:
        shift = (mx - x, my - y)
        if not (shift_x[0] <= shift[0] <= shift_x[1] and shift_y[0] <= shift[1] <= shift_y[1]):
            continue
        if not all((x + dx, y + dy) in face0
                   for dx in range(-MARKER_INSET, MARKER_INSET + 1)
                   for dy in range(-MARKER_INSET, MARKER_INSET + 1)):
            continue
        off = (centre[0] + shift[0] - middle[0]) ** 2 + (centre[1] + shift[1] - middle[1]) ** 2
        if best is None or off < best[0]:
            best = (off, shift)
    return best


# How many ways of unfolding each solid are tried; the best centred one is kept.
TRIES = 12


def place(solid):
    """Face number -> set of net points, with the marker well inside face 0."""
    faces = faces_of(solid)
    best = None
    for seed in range(TRIES):
        layout = lay_out(solid, faces, random.Random(seed))
        if layout is None:
            continue
        cells = _net_point_cells(faces, layout, (0, 0))
        found = _best_shift(solid, cells)
        if found is not None and (best is None or found[0] < best[0]):
            best = (found[0], layout, found[1])
    if best is None:
        raise ValueError(f"solid {solid['type']}: no net fits the canvas with the marker in face 0")
    return _net_point_cells(faces, best[1], best[2])


def net_pictures(solid):
    """(net picture rows, region picture rows): palette indices, top row first."""
    faces = place(solid)
    net = [[0] * CANVAS_W for _ in range(CANVAS_H)]
    region = [[0] * CANVAS_W for _ in range(CANVAS_H)]
    for number, points in faces.items():
        for x, y in points:
            for dx in range(-BORDER, BORDER + 1):
                for dy in range(-BORDER, BORDER + 1):
                    net[TOP - y - dy][x + dx - LEFT] = FOLD
    for number, points in faces.items():
        for x, y in points:
            net[TOP - y][x - LEFT] = UNPAINTED
            region[TOP - y][x - LEFT] = FIRST_FACE + number
    return net, region


def grey_png(rows):
    """An 8-bit grey PNG whose values are the given palette indices."""
    height, width = len(rows), len(rows[0])

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
