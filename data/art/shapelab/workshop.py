"""The painting screen's workshop: its background and its buttons, drawn in module 3's palette."""

from svg import group, n

# Where the net lies on the stage, and the 3-D view's frame (the renderer draws inside it).
NET = (86, 54, 349, 395)
VIEW = (439, 130, 201, 201)


def paint_background(ink):
    parts = [
        ink.rect(0, 0, 640, 480, "pegboard 2", stroke=False),
        # Pegboard holes on the right-hand wall.
        "".join(ink.circle(452 + 22 * i, 350 + 20 * j, 2.2, "pegboard hole", stroke=False)
                for i in range(9) for j in range(5)),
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
        ink.rect(VIEW[0] - 3, VIEW[1] - 3, VIEW[2] + 6, VIEW[3] + 6, "metal 1", rx=6,
                 stroke=False),
        ink.rect(*VIEW, "sky 5", stroke=False),
    ]
    return "".join(parts)


def _button(ink, w, h, pressed, icon, face="cream 2"):
    """A rounded button with an icon; pressed, it shifts 2 pixels down and darkens a step."""
    dy = 2 if pressed else 0
    body = ink.rect(1.5, 1.5 + dy, w - 3, h - 5, "cream 1" if pressed else face, rx=6)
    return body + group(icon(w, h - 2), 0, dy)


def _arrow_back(ink):
    def icon(w, h):
        cx, cy = w / 2, h / 2
        d = (f"M{n(cx - 11)} {n(cy)} L{n(cx - 1)} {n(cy - 9)} L{n(cx - 1)} {n(cy - 4)} "
             f"L{n(cx + 11)} {n(cy - 4)} L{n(cx + 11)} {n(cy + 4)} L{n(cx - 1)} {n(cy + 4)} "
             f"L{n(cx - 1)} {n(cy + 9)} Z")
        return ink.path(d, "roof 2", width=2)
    return icon


def _tick(ink):
    def icon(w, h):
        cx, cy = w / 2, h / 2
        return ink.path(f"M{n(cx - 9)} {n(cy)} L{n(cx - 3)} {n(cy + 6)} L{n(cx + 10)} {n(cy - 7)}",
                        None, width=4)
    return icon


def buttons(ink):
    """(file name, width, height, SVG body) of each button picture, normal and pressed."""
    for pressed, suffix in ((False, "up"), (True, "down")):
        yield f"back_{suffix}.svg", 44, 44, _button(ink, 44, 44, pressed, _arrow_back(ink))
        yield f"done_{suffix}.svg", 72, 22, _button(ink, 72, 22, pressed, _tick(ink), "frog 4")
