"""The problem screen's room and fixed furniture, drawn in module 3's palette: the background
(250), the lower panel (262), the closed answer panel (266), the level button (275/276), the
painting button (279/280) and its base (278, and 277 once used)."""

from svg import group

# The 3-D view's windows of the problem kinds and the net's paper on the right.
VIEW_LEFT = (80, 22, 200, 200)
VIEW_RIGHT = (342, 96, 200, 200)


def problem_background(ink):
    parts = [
        ink.rect(0, 0, 640, 480, "pegboard 2", stroke=False),
        "".join(ink.circle(20 + 24 * i, 16 + 24 * j, 2.0, "pegboard hole", stroke=False)
                for i in range(27) for j in range(17) if not (2 <= i <= 11 and j <= 9)),
        # The bench along the bottom the guide stands on.
        ink.rect(0, 420, 640, 60, "bench 1", stroke=False),
        ink.rect(0, 424, 640, 4, "bench 2", stroke=False),
        # The 3-D view's window of the kinds that show the solid on the left.
        ink.rect(VIEW_LEFT[0] - 4, VIEW_LEFT[1] - 4, VIEW_LEFT[2] + 8, VIEW_LEFT[3] + 8, "metal 1", rx=6, stroke=False),
        ink.rect(*VIEW_LEFT, "sky 5", stroke=False),
    ]
    return "".join(parts)


def _plate(ink, w, h, pressed, face="cream 2"):
    dy = 2 if pressed else 0
    return ink.rect(1.5, 1.5 + dy, w - 3, h - 5, "cream 1" if pressed else face, rx=6, width=2.5), dy


def _ladder_icon(ink):
    rails = ink.line(14, 4, 14, 30, 3) + ink.line(30, 4, 30, 30, 3)
    rungs = "".join(ink.line(14, 8 + 6 * i, 30, 8 + 6 * i, 2.5) for i in range(4))
    star = ink.circle(44, 10, 6, "gold 3", width=2)
    return rails + rungs + star


def _brush_icon(ink):
    handle = ink.limb(10, 28, 30, 10, 5, "wood 3")
    tip = ink.path("M28 12 L36 4 L40 8 L32 16 Z", "paint red", width=2)
    return handle + tip


def furniture(ink):
    yield "problem_background.svg", 640, 480, problem_background(ink)
    yield "lower_panel_262.svg", 300, 110, ink.rect(2, 2, 296, 106, "wood 3", rx=10, width=3)
    yield "answer_panel_266.svg", 120, 40, (ink.rect(2, 2, 116, 36, "metal 3", rx=8, width=3) +
                                            ink.line(60, 6, 60, 34, 2))
    for picture, pressed in ((275, False), (276, True)):
        plate, dy = _plate(ink, 60, 40, pressed)
        yield f"level_{picture}.svg", 60, 40, plate + group(_ladder_icon(ink), 0, dy)
    for picture, pressed in ((279, False), (280, True)):
        plate, dy = _plate(ink, 56, 36, pressed, "gold 4")
        yield f"painting_{picture}.svg", 56, 36, plate + group(_brush_icon(ink), 4, dy)
    for picture, used in ((278, False), (277, True)):
        yield f"painting_base_{picture}.svg", 56, 16, ink.rect(1.5, 1.5, 53, 13, "orange 3" if used else "wood 2", rx=4, width=2)
    # The greeting's pointer: a hand-sized arrow pointing up and to the left.
    yield "pointer_319.svg", 40, 40, ink.path("M4 4 L34 16 L22 20 L32 34 L26 38 L16 24 L8 32 Z", "paint white", width=2.5)
