"""The painting screen's workshop: its background and its buttons, drawn in module 3's palette."""

import math

from svg import group, n

# Where the net lies on the stage, and the 3-D view's frame (the renderer draws inside it).
NET = (86, 54, 349, 395)
VIEW = (439, 130, 201, 201)


def paint_background(ink):
    parts = [
        ink.rect(0, 0, 640, 480, "pegboard 2", stroke=False),
        # Pegboard holes on the right-hand wall.
        "".join(ink.circle(452 + 22 * i, 350 + 20 * j, 2.2, "pegboard hole", stroke=False)
                for i in range(9) for j in range(6)),
        # The stamp shelf along the top and the tool rack down the left.
        ink.rect(0, 0, 640, 52, "wood 3", stroke=False),
        ink.rect(0, 48, 640, 6, "wood 2", stroke=False),
        ink.rect(0, 54, 84, 426, "wood 4", stroke=False),
        ink.rect(80, 54, 4, 426, "wood 2", stroke=False),
        # The stamp strip's eight cells.
        "".join(ink.rect(94 + 42 * i, 11, 40, 40, "paper", rx=4, stroke=False) for i in range(8)),
        # The bench under the net and the paper the net lies on.
        ink.rect(84, 440, 356, 40, "bench 1", stroke=False),
        ink.rect(84, 444, 356, 4, "bench 2", stroke=False),
        ink.rect(NET[0] - 2, NET[1] - 2, NET[2] + 4, NET[3] + 4, "paper edge", stroke=False),
        ink.rect(*NET, "paper", stroke=False),
        # The 3-D view's window.
        ink.rect(VIEW[0] - 3, VIEW[1] - 3, VIEW[2] + 6, VIEW[3] + 6, "metal 1", rx=6, stroke=False),
        ink.rect(*VIEW, "sky 5", stroke=False),
    ]
    return "".join(parts)


def canvas_frame(ink, step):
    """Frames 122..127: the paper rolling down onto the bench, step 0..5; 127 stays."""
    h = 398 * (step + 1) / 6
    out = [ink.rect(1, 0, 353, h, "paper", rx=3, width=2)]
    if step < 5:
        out.append(ink.rect(0, h - 10, 355, 14, "paper edge", rx=7, width=2))
    else:
        for i in range(1, 8):
            out.append(ink.line(3, 50 * i, 352, 50 * i, 0.8, "paper edge"))
    return "".join(out)


def _plate(ink, w, h, pressed, face="cream 2"):
    dy = 2 if pressed else 0
    fill = "cream 1" if pressed else face
    return ink.rect(1.5, 1.5 + dy, w - 3, h - 5, fill, rx=6, width=2.5), dy


def _button(ink, w, h, pressed, icon, face="cream 2"):
    plate, dy = _plate(ink, w, h, pressed, face)
    return plate + group(icon, 0, dy)


def _arrow(ink, cx, cy, size, left, fill="roof 2"):
    s = -1 if left else 1
    d = (f"M{n(cx + s * size)} {n(cy)} L{n(cx)} {n(cy - size * 0.8)} L{n(cx)} {n(cy - size * 0.35)} "
         f"L{n(cx - s * size)} {n(cy - size * 0.35)} L{n(cx - s * size)} {n(cy + size * 0.35)} "
         f"L{n(cx)} {n(cy + size * 0.35)} L{n(cx)} {n(cy + size * 0.8)} Z")
    return ink.path(d, fill, width=2)


def _curl(ink, cx, cy, left):
    """A curved arrow turning back to the left (undo) or on to the right (redo)."""
    s = 1 if left else -1
    d = f"M{n(cx + 8 * s)} {n(cy + 7)} Q{n(cx + 9 * s)} {n(cy - 7)} {n(cx - 4 * s)} {n(cy - 5)}"
    head = (f"M{n(cx - 9 * s)} {n(cy - 5)} L{n(cx - 3 * s)} {n(cy - 10)} L{n(cx - 2 * s)} {n(cy)} Z")
    return ink.path(d, None, width=3) + ink.path(head, "blue 3", width=1.5)


def _robot_face(ink, w, h, talking):
    cx, cy = w / 2, h / 2
    mouth = ink.ellipse(cx, cy + 4, 4, 2.5 if talking else 0.8, "ink", stroke=False)
    return (ink.rect(cx - 14, cy - 8, 28, 17, "metal 3", rx=5, width=2) +
            ink.circle(cx - 6, cy - 1, 2.2, "ink", stroke=False) + ink.circle(cx + 6, cy - 1, 2.2, "ink", stroke=False) +
            mouth + ink.line(cx, cy - 8, cx, cy - 12, 2) + ink.circle(cx, cy - 13, 2, "orange 3", width=1.5))


def _cube_icon(ink, x, y, s):
    return (ink.path(f"M{x} {y + s * 0.3} L{x + s * 0.6} {y + s * 0.3} L{x + s * 0.6} {y + s} L{x} {y + s} Z", "blue 3", width=2) +
            ink.path(f"M{x} {y + s * 0.3} L{x + s * 0.4} {y} L{x + s} {y} L{x + s * 0.6} {y + s * 0.3} Z", "blue 4", width=2) +
            ink.path(f"M{x + s * 0.6} {y + s * 0.3} L{x + s} {y} L{x + s} {y + s * 0.7} L{x + s * 0.6} {y + s} Z", "blue 2", width=2))


def _star(ink, cx, cy, r, fill, width=2):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.pi * i / 5 - math.pi / 2
        pts.append(f"{n(cx + rr * math.cos(a))} {n(cy + rr * math.sin(a))}")
    return ink.path("M" + " L".join(pts) + " Z", fill, width=width)


def buttons(ink):
    """(file name, width, height, SVG body) of each button picture, normal and pressed."""
    for pressed in (False, True):
        s = "down" if pressed else "up"
        yield f"back_{s}.svg", 44, 44, _button(ink, 44, 44, pressed, _arrow(ink, 22, 20, 12, True))
        yield f"done_{s}.svg", 72, 22, _button(ink, 72, 22, pressed, ink.path("M26 10 L33 16 L46 4", None, width=4), "frog 4")
        folder = (ink.path("M7 9 L14 9 L16 12 L27 12 L27 24 L7 24 Z", "gold 3", width=2))
        yield f"open_{s}.svg", 34, 31, _button(ink, 34, 31, pressed, folder)
        disk = (ink.rect(8, 6, 18, 18, "blue 2", rx=2, width=2) + ink.rect(12, 7, 10, 6, "paint white", stroke=False) +
                ink.rect(11, 16, 12, 7, "metal 5", stroke=False))
        yield f"save_{s}.svg", 34, 31, _button(ink, 34, 31, pressed, disk)
        frame = (ink.rect(7, 6, 20, 18, "wood 3", rx=2, width=2) + ink.rect(10, 9, 14, 12, "sky 4", stroke=False) +
                 ink.path("M10 21 L15 14 L19 19 L21 16 L24 21 Z", "grass 3", stroke=False))
        yield f"sample_{s}.svg", 34, 31, _button(ink, 34, 31, pressed, frame)
        question = (ink.circle(17, 14, 10, "blue 3", width=2) +
                    ink.path("M13 11 Q13 6 17 6 Q21 6 21 10 Q21 13 17 14 L17 17", None, width=2.5).replace(ink.pal["ink"], ink.pal["paint white"]) +
                    ink.circle(17, 21, 1.6, "paint white", stroke=False))
        yield f"help_{s}.svg", 34, 31, _button(ink, 34, 31, pressed, question)
        yield f"undo_{s}.svg", 44, 30, _button(ink, 44, 30, pressed, _curl(ink, 22, 14, True))
        yield f"redo_{s}.svg", 44, 30, _button(ink, 44, 30, pressed, _curl(ink, 22, 14, False))
        sponge = (ink.rect(18, 6, 24, 14, "gold 3", rx=4, width=2) + ink.circle(24, 11, 1.5, "gold 1", stroke=False) +
                  ink.circle(33, 14, 1.5, "gold 1", stroke=False) + ink.path("M10 22 Q16 18 22 22 Q28 26 34 22", None, width=2))
        yield f"clear_{s}.svg", 60, 30, _button(ink, 60, 30, pressed, sponge)
        yield f"print_{s}.svg", 72, 30, _button(ink, 72, 30, pressed,
                                               ink.rect(24, 4, 24, 8, "paint white", width=2) +
                                               ink.rect(18, 10, 36, 12, "metal 3", rx=3, width=2) +
                                               ink.rect(24, 18, 24, 7, "paint white", width=2))
        yield f"solid_{s}.svg", 110, 24, _button(ink, 110, 24, pressed,
                                                _cube_icon(ink, 8, 3, 15) + _arrow(ink, 92, 10, 8, False, "frog 3"))
        ramp = "".join(ink.rect(14 + 12 * i, 4, 12, 9, c, stroke=False)
                       for i, c in enumerate(("roof 2", "orange 3", "gold 3", "frog 3", "teal 2", "blue 3", "purple 2")))
        yield f"palette_{s}.svg", 110, 20, _button(ink, 110, 20, pressed, ramp + ink.rect(14, 4, 84, 9, None, width=1.5))
    yield "guide_talking.svg", 72, 22, _robot_face(ink, 72, 22, True)
    yield "guide_resting.svg", 72, 22, _robot_face(ink, 72, 22, False)
    # Marker on (117 while on) and off (119 while off); 116 and 118 are the buttons not chosen.
    for picture, on, chosen in ((116, True, False), (117, True, True), (118, False, False), (119, False, True)):
        icon = _star(ink, 20, 13, 9, "paint red" if on else "stone 2")
        if not on:
            icon += ink.line(9, 24, 31, 2, 3, "ink")
        plate, dy = _plate(ink, 58, 28, chosen, "gold 4" if chosen else "cream 2")
        label = ink.circle(44, 13, 6, "frog 3" if on else "roof 2", width=2)
        yield f"marker_button_{picture}.svg", 58, 28, plate + group(icon + label, 0, dy)
    for step in range(6):
        yield f"canvas_{122 + step}.svg", 355, 398, canvas_frame(ink, step)
