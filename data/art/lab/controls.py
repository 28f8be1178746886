"""The painting screen's cursors, the six rotation arrows and the net markers.

Cursors (pictures 891..895 and 897 for the cursor sets 1..5 and 7): brush, eraser, bucket, the
cross of the line, rectangle and oval tools, pattern bucket, and the open hand over the stamps;
each at most 32 x 32, its hot spot given beside it in data/Brel3.manifest. Arrows: left 86,
right 92, up 88, down 90, spin one way 313, spin the other way 315, each pressed one id on.
Net markers (230 and 232, 233 and 235): the mark the screens put in face 0, steady and
blinking.
"""

from paint_tools import INK, WHITE, RED, YELLOW, BLUE, ORANGE, PINK, METAL, WOOD, button_face

LINE = f'stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"'


def _pouring_bucket(paint):
    """A bucket tipping paint out at its lower right, where the hot spot is."""
    return (f'<path d="M5 9 L21 9 L19 25 L7 25 Z" fill="{METAL}" {LINE}/>'
            f'<path d="M5 9 Q13 1 21 9" fill="none" {LINE}/>'
            f'<path d="M20 10 Q28 12 28 24 Q26 27 25 22 Q25 15 20 13 Z" fill="{paint}" {LINE}/>')


# (cursor set, picture, hot x, hot y, body)
CURSORS = [
    (1, 891, 3, 28,
     f'<path d="M4 28 Q3 22 8 20 L12 24 Q10 29 4 28 Z" fill="{BLUE}" {LINE}/>'
     f'<path d="M9 19 L25 3 L29 7 L13 23 Z" fill="{WOOD}" {LINE}/>'),
    (2, 892, 4, 27,
     f'<path d="M4 20 L18 6 L28 14 L14 28 Z" fill="{PINK}" {LINE}/>'
     f'<path d="M4 20 L9 15 L19 23 L14 28 Z" fill="{WHITE}" {LINE}/>'),
    (3, 893, 27, 26, _pouring_bucket(ORANGE)),
    (4, 894, 15, 15,
     f'<path d="M15 2 V12 M15 18 V28 M2 15 H12 M18 15 H28" stroke="{WHITE}" stroke-width="4"/>'
     f'<path d="M15 2 V12 M15 18 V28 M2 15 H12 M18 15 H28" stroke="{INK}" stroke-width="2"/>'),
    (5, 895, 27, 26,
     _pouring_bucket(YELLOW)
     + f'<circle cx="11" cy="16" r="1.6" fill="{RED}"/><circle cx="16" cy="20" r="1.6" fill="{RED}"/>'),
    (7, 897, 14, 14,
     f'<path d="M8 28 Q4 20 5 15 Q6 12 9 14 L10 17 V6 Q10 3 12.5 3 Q15 3 15 6 V5 Q15 2 17.5 2 '
     f'Q20 2 20 5 V6 Q20 3.5 22.5 3.5 Q25 3.5 25 6 V9 Q25 7 27 7 Q29 7 29 10 V19 Q29 26 24 29 Z" '
     f'fill="{WHITE}" {LINE}/>'),
]


def cursors():
    for _, picture, _, _, body in CURSORS:
        yield f"cursor_{picture}.svg", 32, 32, body


def _arrow(w, h, pressed, points):
    dy = 2 if pressed else 0
    shape = " L".join(f"{x} {y + dy}" for x, y in points)
    return button_face(w, h, pressed) + f'<path d="M{shape} Z" fill="{ORANGE}" {LINE}/>'


def _spin(w, h, pressed, clockwise):
    dy = 2 if pressed else 0
    flip = "" if clockwise else f' transform="translate({w} 0) scale(-1 1)"'
    return (button_face(w, h, pressed)
            + f'<g{flip}><path d="M9 {22 + dy} A8 8 0 1 1 21 {22 + dy}" fill="none" stroke="{ORANGE}" stroke-width="4"/>'
            f'<path d="M16 {19 + dy} L26 {19 + dy} L21 {27 + dy} Z" fill="{ORANGE}" {LINE}/></g>')


def arrows():
    for pressed in (False, True):
        yield f"arrow_{86 + pressed}.svg", 25, 23, _arrow(25, 23, pressed, [(5, 10), (14, 3), (14, 7), (21, 7), (21, 13), (14, 13), (14, 17)])
        yield f"arrow_{92 + pressed}.svg", 25, 23, _arrow(25, 23, pressed, [(20, 10), (11, 3), (11, 7), (4, 7), (4, 13), (11, 13), (11, 17)])
        yield f"arrow_{88 + pressed}.svg", 23, 25, _arrow(23, 25, pressed, [(11, 3), (19, 11), (14, 11), (14, 19), (8, 19), (8, 11), (3, 11)])
        yield f"arrow_{90 + pressed}.svg", 23, 24, _arrow(23, 24, pressed, [(11, 19), (19, 11), (14, 11), (14, 3), (8, 3), (8, 11), (3, 11)])
        yield f"arrow_{313 + pressed}.svg", 30, 33, _spin(30, 33, pressed, True)
        yield f"arrow_{315 + pressed}.svg", 30, 33, _spin(30, 33, pressed, False)


def _marker(size, fill, dot):
    r = size / 2
    return (f'<circle cx="{r}" cy="{r}" r="{r - 1.5}" fill="{fill}" {LINE}/>'
            f'<circle cx="{r}" cy="{r}" r="{r / 3:.2f}" fill="{dot}"/>')


def markers():
    # 230 steady and 232 its blink; 233 and 235 the same pair, a little larger, for the longer
    # faces of the square prism.
    yield "marker_230.svg", 18, 18, _marker(18, RED, WHITE)
    yield "marker_232.svg", 18, 18, _marker(18, YELLOW, RED)
    yield "marker_233.svg", 22, 22, _marker(22, RED, WHITE)
    yield "marker_235.svg", 22, 22, _marker(22, YELLOW, RED)


def pictures():
    yield from cursors()
    yield from arrows()
    yield from markers()
