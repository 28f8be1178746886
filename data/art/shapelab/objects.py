"""The everyday objects of the lab's object sheets (163..171): things a child knows, each shaped
like one of the ten solids, drawn in one view from above and to the left so the shape reads first.

Every object is a solid of a few parameters (its faces projected and shaded from the upper
left, with the dark outline) plus what makes it that thing: pips on a dice, stripes on a party
hat, a label on a can. object_<key>.svg is one 202 x 220 cell; brel-labsheets puts the cells on
the sheets where the lab's key table (activities/shapelab/lab_pictures.cpp) finds them. The keys
of toy blocks with stickers are not drawn here: they must match their problems' decorated nets,
so brel-labsheets draws them with the lab's renderer on block_backdrop.svg."""

import math

from svg import n

CELL_W, CELL_H = 202, 220

# The view: turned about the upright axis, then tipped towards the viewer; light from the upper
# left, in front.
YAW = math.radians(-32)
PITCH = math.radians(24)
LIGHT = (-0.45, 0.75, 0.5)


def _rotate(p):
    x, y, z = p
    x, z = x * math.cos(YAW) + z * math.sin(YAW), -x * math.sin(YAW) + z * math.cos(YAW)
    y, z = y * math.cos(PITCH) - z * math.sin(PITCH), y * math.sin(PITCH) + z * math.cos(PITCH)
    return x, y, z


class View:
    """Projects object points (y up, units of pixels) onto the cell, centred at (cx, cy)."""

    def __init__(self, cx=CELL_W / 2, cy=CELL_H / 2 + 6):
        self.cx, self.cy = cx, cy

    def point(self, p):
        x, y, _ = _rotate(p)
        return self.cx + x, self.cy - y

    def facing(self, normal):
        """How much a face with this outward normal faces the viewer (> 0: seen) and the light."""
        x, y, z = _rotate(normal)
        length = math.sqrt(x * x + y * y + z * z) or 1.0
        lit = (x * LIGHT[0] + y * LIGHT[1] + z * LIGHT[2]) / length
        return z / length, lit


def _d(points):
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points) + " Z"


def _normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def _outward(vertices, faces):
    """The faces, each turned so its corners run counter-clockwise seen from outside (the solids
    here have their middle at the origin)."""
    turned = []
    for face in faces:
        corners = [vertices[i] for i in face]
        normal = _normal(*corners[:3])
        centre = [sum(c[j] for c in corners) / len(corners) for j in range(3)]
        turned.append(face if sum(normal[j] * centre[j] for j in range(3)) > 0 else face[::-1])
    return turned


def shade(ramp, lit):
    """The ramp's colour (light first) for a face lit this much."""
    if lit > 0.55:
        return ramp[0]
    if lit > 0.1:
        return ramp[min(1, len(ramp) - 1)]
    return ramp[-1]


def polyhedron(ink, view, vertices, faces, ramp, extra=None):
    """The faces seen (each a list of vertex numbers, counter-clockwise from outside), shaded.
    extra(face number, projected corners) may add what lies on a face."""
    parts = []
    for number, face in enumerate(faces):
        corners = [vertices[i] for i in face]
        towards, lit = view.facing(_normal(*corners[:3]))
        if towards <= 1e-6:
            continue
        projected = [view.point(c) for c in corners]
        parts.append(ink.path(_d(projected), shade(ramp, lit)))
        if extra:
            parts.append(extra(number, projected))
    return "".join(parts)


def on_face(quad, body):
    """Draws body (in a 100 x 100 square) onto a projected four-cornered face: corner 0 is the
    square's top left, 1 its top right, 3 its bottom left."""
    (x0, y0), (x1, y1), _, (x3, y3) = quad
    a, b = (x1 - x0) / 100, (y1 - y0) / 100
    c, d = (x3 - x0) / 100, (y3 - y0) / 100
    return f'<g transform="matrix({n(a)} {n(b)} {n(c)} {n(d)} {n(x0)} {n(y0)})">{body}</g>'


def box(ink, width, height, depth, ramp, extra=None, view=None):
    """A box standing on the ground, its middle at the origin. extra gets each seen face's corners
    as on_face wants them: top left, top right, bottom right, bottom left."""
    w, h, d = width / 2, height / 2, depth / 2
    v = [(-w, -h, -d), (w, -h, -d), (w, h, -d), (-w, h, -d),
         (-w, -h, d), (w, -h, d), (w, h, d), (-w, h, d)]
    # Front, right, top, back, left, bottom, each from its top-left corner as a face of a dice
    # would be read (counter-clockwise from outside for the front, right and top).
    faces = [[7, 4, 5, 6], [6, 5, 1, 2], [3, 7, 6, 2], [2, 1, 0, 3], [3, 0, 4, 7], [4, 0, 1, 5]]
    reading = {0: [7, 6, 5, 4], 1: [6, 2, 1, 5], 2: [3, 2, 6, 7]}
    view = view or View()

    def read(number, _):
        if extra is None or number not in reading:
            return ""
        return extra(number, [view.point(v[i]) for i in reading[number]])
    return polyhedron(ink, view, v, faces, ramp, read)


def prism(ink, sides, radius, length, ramp, extra=None, lying=True, turn=0.0, view=None, along="x"):
    """A prism on a regular polygon; lying along x (a pencil) or z (a tent, its end towards the
    viewer), or standing (a nut)."""
    ring = [(radius * math.sin(turn + 2 * math.pi * i / sides),
             radius * math.cos(turn + 2 * math.pi * i / sides)) for i in range(sides)]
    half = length / 2
    if lying and along == "z":
        near = [(x, y, half) for x, y in ring]
        far = [(x, y, -half) for x, y in ring]
    elif lying:
        near = [(-half, y, z) for z, y in ring]
        far = [(half, y, z) for z, y in ring]
    else:
        near = [(x, -half, z) for x, z in ring]
        far = [(x, half, z) for x, z in ring]
    vertices = near + far
    k = sides
    caps = [list(range(k)), list(range(2 * k - 1, k - 1, -1))]
    sides_faces = [[i, (i + 1) % k, k + (i + 1) % k, k + i] for i in range(k)]
    faces = _outward(vertices, caps + sides_faces)
    return polyhedron(ink, view or View(), vertices, faces, ramp, extra)


def pyramid(ink, base, height, ramp, extra=None, view=None):
    """A pyramid on a polygon base [(x, z), ...] in the ground, its apex above the middle."""
    bottom = -height / 2
    vertices = [(x, bottom, z) for x, z in base] + [(0.0, height / 2, 0.0)]
    apex = len(base)
    faces = [list(range(len(base)))[::-1]]
    faces += [[i, (i + 1) % len(base), apex] for i in range(len(base))]
    return polyhedron(ink, view or View(), vertices, _outward(vertices, faces), ramp, extra)


def upright_round(ink, radius, height, ramp, apex=False, top_colour=None, view=None):
    """A cylinder (or with apex a cone) standing on the ground: its side shaded across, its top
    (or base rim) an ellipse."""
    view = view or View()
    ry = radius * math.sin(PITCH)
    rise = height * math.cos(PITCH)
    cx, cy = view.cx, view.cy + rise / 2
    top = cy - rise
    gradient = (f'<linearGradient id="side" x1="0" x2="1" y1="0" y2="0">'
                f'<stop offset="0" stop-color="{ink.pal[ramp[0]]}"/>'
                f'<stop offset="0.55" stop-color="{ink.pal[ramp[1]]}"/>'
                f'<stop offset="1" stop-color="{ink.pal[ramp[-1]]}"/></linearGradient>')
    if apex:
        side = (f"M{n(cx - radius)} {n(cy)} L{n(cx)} {n(top)} L{n(cx + radius)} {n(cy)} "
                f"A{n(radius)} {n(ry)} 0 0 1 {n(cx - radius)} {n(cy)} Z")
        return f"<defs>{gradient}</defs>" + ink.path(side, None).replace('fill="none"', 'fill="url(#side)"')
    side = (f"M{n(cx - radius)} {n(top)} L{n(cx - radius)} {n(cy)} "
            f"A{n(radius)} {n(ry)} 0 0 0 {n(cx + radius)} {n(cy)} L{n(cx + radius)} {n(top)} Z")
    return (f"<defs>{gradient}</defs>" + ink.path(side, None).replace('fill="none"', 'fill="url(#side)"')
            + ink.ellipse(cx, top, radius, ry, top_colour or ramp[0]))


def shadow(ink, width, y=None):
    return ink.ellipse(CELL_W / 2, y or CELL_H - 26, width / 2, 9, "stone 3", stroke=False)


# ---- The objects ----

def _pips(count):
    spots = {1: [(50, 50)], 2: [(28, 28), (72, 72)], 3: [(25, 25), (50, 50), (75, 75)],
             4: [(28, 28), (72, 28), (28, 72), (72, 72)],
             5: [(25, 25), (75, 25), (50, 50), (25, 75), (75, 75)],
             6: [(28, 22), (72, 22), (28, 50), (72, 50), (28, 78), (72, 78)]}
    return "".join(f'<circle cx="{x}" cy="{y}" r="10" fill="#24202a"/>' for x, y in spots[count])


def dice(ink):
    pips = {0: 1, 1: 3, 2: 2}
    return shadow(ink, 150) + box(ink, 110, 110, 110, ["paint white", "cream 2", "stone 3"],
                                  lambda f, q: on_face(q, _pips(pips.get(f, 6))))


def gift_box(ink):
    ribbon = ('<rect x="42" y="0" width="16" height="100" fill="#e61e28"/>'
              '<rect x="0" y="42" width="100" height="16" fill="#e61e28"/>')
    bow = (ink.ellipse(88, 44, 16, 9, "paint red", rotate=-20) + ink.ellipse(114, 44, 16, 9, "paint red", rotate=20)
           + ink.circle(101, 48, 6, "apron 1"))
    return shadow(ink, 150) + box(ink, 110, 110, 110, ["purple 3", "purple 2", "purple 1"],
                                  lambda f, q: on_face(q, ribbon)) + bow


def toy_block(ink, letter, ramp):
    text = (f'<rect x="12" y="12" width="76" height="76" rx="8" fill="#fbf4e4"/>'
            f'<text x="50" y="78" font-family="Andika" font-weight="bold" font-size="72" '
            f'text-anchor="middle" fill="#24202a">{letter}</text>')
    return shadow(ink, 150) + box(ink, 108, 108, 108, ramp, lambda f, q: on_face(q, text) if f == 0 else "")


def cardboard_box(ink):
    tape = '<rect x="0" y="44" width="100" height="12" fill="#e0ab78"/>'
    return shadow(ink, 160) + box(ink, 112, 122, 112, ["wood 4", "wood 3", "wood 2"],
                                  lambda f, q: on_face(q, tape) if f == 2 else "")


def juice_box(ink):
    label = ('<circle cx="50" cy="45" r="24" fill="#f79a4a" stroke="#24202a" stroke-width="3"/>'
             '<path d="M50 21 q8 -10 16 -4" fill="none" stroke="#3f8a3a" stroke-width="5"/>')
    straw = ink.limb(118, 34, 128, 4, 4, "paint pink")
    return (shadow(ink, 130) + straw + box(ink, 84, 130, 84, ["sky 4", "sky 3", "sky 2"],
                                           lambda f, q: on_face(q, label) if f == 0 else ""))


def party_hat(ink):
    hat = upright_round(ink, 52, 140, ["pink 3", "pink 1", "apron 2"], apex=True)
    stripes = "".join(ink.line(CELL_W / 2 - 52 + 20 * i + 6, 180 - (i % 2) * 3, CELL_W / 2 - 6 + 4 * i, 60 + 12 * i,
                               5, "gold 3") for i in range(1, 5))
    return shadow(ink, 120) + hat + stripes + ink.circle(CELL_W / 2, 42, 12, "gold 3")


def traffic_cone(ink):
    body = upright_round(ink, 50, 130, ["orange 3", "orange 2", "orange 1"], apex=True)
    band = ink.path("M86 110 L116 110 L122 134 L80 134 Z", "paint white", width=2)
    base = ink.rect(36, 176, 130, 14, "mask 2", rx=4)
    return base + body + band


def can(ink):
    body = upright_round(ink, 52, 130, ["fur 5", "fur 4", "fur 2"], top_colour="fur 5")
    label = ('<path d="M49 92 L49 150 A52 21.15 0 0 0 153 150 L153 92 A52 21.15 0 0 1 49 92 Z" '
             f'fill="{ink.pal["paint red"]}" stroke="{ink.ink}" stroke-width="3"/>')
    star = ink.path("M101 104 L107 117 L121 118 L110 127 L114 141 L101 133 L88 141 L92 127 L81 118 L95 117 Z",
                    "paint yellow", width=2)
    return shadow(ink, 130) + body + label + star


def drum(ink):
    body = upright_round(ink, 62, 90, ["paint blue", "blue 2", "blue 1"], top_colour="cream 3")
    zigzag = ink.path("M41 118 L61 158 L81 126 L101 164 L121 126 L141 158 L161 118", None, width=3)
    sticks = ink.limb(70, 60, 120, 30, 5, "wood 4") + ink.limb(132, 60, 90, 24, 5, "wood 4")
    return shadow(ink, 150) + body + zigzag + sticks


def candle(ink):
    body = upright_round(ink, 38, 130, ["cream 3", "cream 1", "stone 3"], top_colour="cream 2")
    flame = ink.path("M101 20 Q116 44 101 56 Q86 44 101 20 Z", "gold 3", width=2)
    wick = ink.line(101, 56, 101 + 0.1, 64, 3)
    return shadow(ink, 100) + body + wick + flame


def tent(ink):
    def door(f, q):
        if len(q) != 3:
            return ""
        (x0, y0), (x1, y1), (x2, y2) = q
        mx, my = (x0 + x1 + x2) / 3, (y0 + y1 + y2) / 3
        bottom = max(y0, y1, y2)
        return ink.path(f"M{n(mx)} {n(my - 10)} L{n(mx + 14)} {n(bottom)} L{n(mx - 14)} {n(bottom)} Z", "leaf edge", width=2)
    return shadow(ink, 170) + prism(ink, 3, 64, 130, ["grass 4", "grass 3", "grass 1"], door, along="z")


def chocolate(ink):
    def label(f, q):
        if len(q) != 4:
            return ""
        return on_face([q[1], q[2], q[3], q[0]], '<rect x="0" y="38" width="100" height="24" fill="#f7c948"/>')
    return shadow(ink, 170) + prism(ink, 3, 48, 150, ["wood 3", "wood 2", "wood 1"], label)


def pencil(ink):
    body = prism(ink, 6, 20, 140, ["gold 3", "gold 2", "gold 1"], turn=math.pi / 6)
    view = View()
    tip_base = view.point((70, 0, 0))
    tip = view.point((104, 0, 0))
    tip_part = ink.path(f"M{n(tip_base[0])} {n(tip_base[1] - 18)} L{n(tip[0])} {n(tip[1])} "
                        f"L{n(tip_base[0])} {n(tip_base[1] + 18)} Z", "wood 5", width=2)
    lead = ink.circle(tip[0] - 3, tip[1], 4, "ink", stroke=False)
    return shadow(ink, 170) + body + tip_part + lead


def nut(ink):
    hole = View().point((0, 20, 0))
    return (shadow(ink, 150) + prism(ink, 6, 62, 40, ["fur 5", "fur 4", "fur 3"], lying=False)
            + ink.ellipse(hole[0], hole[1], 24, 24 * math.sin(PITCH) + 2, "fur 1"))


def birdhouse(ink):
    # A house's end (a square under a roof) made long: five sides.
    end = [(-45, -55), (45, -55), (45, 15), (0, 60), (-45, 15)]
    vertices = [(x, y, 50) for x, y in end] + [(x, y, -50) for x, y in end]
    faces = [[0, 1, 2, 3, 4], [9, 8, 7, 6, 5]] + [[i, 5 + i, 5 + (i + 1) % 5, (i + 1) % 5][::-1] for i in range(5)]
    fixed = _outward(vertices, faces)
    hole = View().point((0, 0, 50))
    return (shadow(ink, 160) + polyhedron(ink, View(), vertices, fixed, ["roof 4", "roof 3", "roof 1"])
            + ink.circle(hole[0], hole[1], 13, "wood edge") + ink.line(hole[0], hole[1] + 24, hole[0], hole[1] + 34, 4))


def candy_tin(ink):
    lid = View().point((0, 36, 0))
    return (shadow(ink, 160) + prism(ink, 5, 66, 64, ["teal 3", "teal 2", "teal 1"], lying=False)
            + ink.path("M" + " L".join(f"{n(lid[0] + 22 * math.sin(a))} {n(lid[1] - 9 * math.cos(a))}"
                                        for a in [2 * math.pi * i / 5 for i in range(5)]) + " Z", "pink 3", width=2))


def stone_pyramid(ink, base_w, base_d, ramp):
    base = [(-base_w / 2, -base_d / 2), (base_w / 2, -base_d / 2), (base_w / 2, base_d / 2), (-base_w / 2, base_d / 2)]
    sand = ink.ellipse(CELL_W / 2, CELL_H - 30, 96, 14, "gold 4", stroke=False)

    def bricks(f, q):
        if len(q) != 3:
            return ""
        # Lines across the face, parallel to its base.
        top, a, b = sorted(q, key=lambda p: p[1])
        return "".join(ink.line(a[0] + (top[0] - a[0]) * t, a[1] + (top[1] - a[1]) * t,
                                b[0] + (top[0] - b[0]) * t, b[1] + (top[1] - b[1]) * t, 1.5, "wood 2")
                       for t in (0.25, 0.5, 0.75))
    return sand + pyramid(ink, base, 120, ramp, bricks)


def square_pyramid(ink):
    return stone_pyramid(ink, 130, 130, ["gold 4", "gold 3", "gold 1"])


def rect_pyramid(ink):
    return stone_pyramid(ink, 160, 90, ["stone 4", "stone 3", "stone 1"])


def tepee(ink, base_w, base_d):
    base = [(-base_w / 2, -base_d / 2), (base_w / 2, -base_d / 2), (base_w / 2, base_d / 2), (-base_w / 2, base_d / 2)]

    def flap(f, q):
        if len(q) != 3 or f != 2:
            return ""
        bottom = sorted(q, key=lambda p: p[1])[1:]
        mx = (bottom[0][0] + bottom[1][0]) / 2
        my = (bottom[0][1] + bottom[1][1]) / 2
        return ink.path(f"M{n(mx)} {n(my - 50)} L{n(mx + 16)} {n(my)} L{n(mx - 16)} {n(my)} Z", "orange edge", width=2)
    return shadow(ink, 170) + pyramid(ink, base, 130, ["orange 4", "orange 3", "orange 1"], flap)


def tea_bag(ink):
    third = [(70 * math.sin(a), 70 * math.cos(a)) for a in (0.6, 0.6 + 2 * math.pi / 3, 0.6 + 4 * math.pi / 3)]
    view = View()
    apex = view.point((0, 55, 0))
    string = ink.path(f"M{n(apex[0])} {n(apex[1])} Q{n(apex[0] + 30)} {n(apex[1] - 20)} {n(apex[0] + 44)} {n(apex[1] + 10)}",
                      None, width=2)
    tag = ink.rect(apex[0] + 34, apex[1] + 10, 22, 26, "paper", rx=3, width=2)
    return shadow(ink, 140) + pyramid(ink, third, 110, ["wood 5", "wood 4", "wood 3"]) + string + tag


def d4(ink):
    third = [(72 * math.sin(a), 72 * math.cos(a)) for a in (0.4, 0.4 + 2 * math.pi / 3, 0.4 + 4 * math.pi / 3)]

    def number(f, q):
        if len(q) != 3:
            return ""
        mx = sum(p[0] for p in q) / 3
        my = sum(p[1] for p in q) / 3
        return (f'<text x="{n(mx)}" y="{n(my + 9)}" font-family="Andika" font-weight="bold" font-size="26" '
                f'text-anchor="middle" fill="{ink.pal["paint white"]}">{f + 1}</text>')
    return shadow(ink, 140) + pyramid(ink, third, 110, ["blue 3", "blue 2", "blue 1"], number)


def tower_roof(ink):
    base = [(-58, -58), (58, -58), (58, 58), (-58, 58)]
    return shadow(ink, 150) + pyramid(ink, base, 120, ["roof 3", "roof 2", "roof 1"])


# What each key of the lab's key table shows (keys 50 and up are toy blocks drawn elsewhere).
OBJECTS = {
    1: dice, 2: party_hat, 3: can, 4: gift_box, 5: tea_bag, 6: tent, 7: candy_tin, 8: pencil,
    9: square_pyramid, 10: lambda ink: tepee(ink, 150, 96), 11: lambda ink: toy_block(ink, "A", ["sky 3", "sky 2", "sky 1"]),
    12: gift_box, 13: drum, 15: d4, 16: chocolate, 17: birdhouse, 18: nut, 19: lambda ink: tepee(ink, 120, 120),
    20: rect_pyramid, 21: cardboard_box, 22: tea_bag, 23: square_pyramid, 24: tent, 25: birdhouse,
    26: pencil, 31: lambda ink: toy_block(ink, "B", ["frog 4", "frog 3", "frog 1"]), 32: d4,
    33: tower_roof, 34: chocolate, 35: candy_tin, 36: nut, 40: dice, 41: traffic_cone, 42: candle,
    43: d4, 44: square_pyramid, 45: rect_pyramid, 46: juice_box, 47: tent, 49: pencil,
}


def object_pictures(ink):
    for key, draw in OBJECTS.items():
        yield f"object_{key}.svg", CELL_W, CELL_H, draw(ink)
    yield "block_backdrop.svg", CELL_W, CELL_H, shadow(ink, 170)
