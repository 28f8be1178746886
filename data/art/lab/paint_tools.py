"""The painting screen's tool pictures: tool buttons at four thicknesses, thickness buttons, the
colour and pattern popups with their markers, the sixteen fill patterns with their swatches and
pattern-bucket buttons, the stamp page and turn buttons, and the "no colour" mark.

Each function answers (file name, width, height, SVG body); the resource builder maps the SVGs
to the lab's palette. A selected button is drawn pressed: two pixels lower, one shade darker.
"""

import math

INK = "#24202a"
PANEL = "#cdd9e0"
PANEL_DOWN = "#9dadb6"
WHITE = "#ffffff"
WOOD = "#dead88"
WOOD_DARK = "#c7a070"
METAL = "#4f8db3"
RED = "#e61e28"
YELLOW = "#ffd200"
BLUE = "#1e5adc"
GREEN = "#1eaa3c"
ORANGE = "#ff8200"
PURPLE = "#8c3cc8"
PINK = "#ff78b4"
BROWN = "#78461e"
SKIN = "#fbc084"

# The colour popup's 63 colours (cell 0 is "no colour"), four to a row: warm to cool, then
# earth colours and greys.
POPUP_COLOURS = [
    "#ffffff", "#fff6b0", "#ffe066", "#ffd200",
    "#ffb000", "#ff8200", "#e8742c", "#c8571e",
    "#ffd0e0", "#ff78b4", "#f04080", "#e61e28",
    "#b81c2a", "#8c1420", "#fbc084", "#f79a4a",
    "#e0c0ff", "#b080e0", "#8c3cc8", "#60208c",
    "#c0e0ff", "#7dbde6", "#5fa8d8", "#1e5adc",
    "#143c9c", "#0c2460", "#b0f0e8", "#40c8b8",
    "#1e9c8c", "#0c6058", "#d0f0a0", "#8fce63",
    "#6fbb4e", "#1eaa3c", "#3f8a3a", "#1c5020",
    "#f3f7c2", "#e6dc8c", "#c8b45a", "#a08c3c",
    "#f9e8cf", "#e6c08e", "#c4a070", "#a8733f",
    "#8c5a34", "#6e4326", "#4e2e18", "#78461e",
    "#f3f3f3", "#dbdbdb", "#c2c2c2", "#aaaaaa",
    "#929292", "#797979", "#616161", "#494949",
    "#303030", "#181818", "#9dadb6", "#4f8db3",
    "#3b6e8f", "#ffe0a0", "#ffa0a0",
]


def rect(x, y, w, h, fill, stroke=None, width=2, rx=0):
    line = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{line}/>'


def button_face(w, h, selected):
    """A rounded key: raised when plain, pressed (lower, darker) when selected."""
    dy = 2 if selected else 0
    body = PANEL_DOWN if selected else PANEL
    return (rect(1, 1 + dy, w - 2, h - 4, body, INK, 2, 5)
            + ("" if selected else f'<path d="M4 {h - 4} H{w - 4}" stroke="#9dadb6" stroke-width="2"/>'))


def thickness_width(t):
    return (2, 3, 4, 5)[t]


# ---- tools ----

def _brush(t, dy):
    w = thickness_width(t)
    return (f'<g transform="translate(0 {dy})">'
            f'<path d="M9 24 Q14 18 22 21" fill="none" stroke="{BLUE}" stroke-width="{w}" stroke-linecap="round"/>'
            f'<path d="M17 15 L25 6 L28 9 L20 18 Z" fill="{WOOD}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M13 19 L17 15 L20 18 L16 22 Z" fill="{BLUE}" stroke="{INK}" stroke-width="1.5"/></g>')


def _eraser(t, dy):
    w = thickness_width(t)
    return (f'<g transform="translate(0 {dy})">'
            f'<path d="M7 24 H25" stroke="{WHITE}" stroke-width="{w}" stroke-linecap="round"/>'
            f'<path d="M9 17 L19 7 L27 13 L17 23 Z" fill="{PINK}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M9 17 L13 13 L21 19 L17 23 Z" fill="{WHITE}" stroke="{INK}" stroke-width="1.5"/></g>')


def _oval(t, dy):
    return (f'<ellipse cx="16" cy="{14 + dy}" rx="10" ry="7" fill="none" stroke="{RED}" '
            f'stroke-width="{thickness_width(t)}"/>')


def _rectangle(t, dy):
    return rect(6, 7 + dy, 20, 14, "none", GREEN, thickness_width(t))


def _line(t, dy):
    return (f'<path d="M7 {22 + dy} L25 {7 + dy}" stroke="{PURPLE}" stroke-width="{thickness_width(t)}" '
            f'stroke-linecap="round"/>')


def _bucket(dy, pattern=None):
    fill = f"url(#p)" if pattern is not None else ORANGE
    return (f'<g transform="translate(0 {dy})">'
            f'<path d="M8 11 L22 11 L20 25 L10 25 Z" fill="{METAL}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M8 11 Q15 3 22 11" fill="none" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M21 12 Q27 14 26 22 Q24 25 23 21 Q24 16 21 14 Z" fill="{fill}" stroke="{INK}" stroke-width="1"/>'
            f'</g>')


TOOLS = [(14, _brush, True), (23, _eraser, True), (34, _oval, True), (43, _rectangle, True),
         (52, _line, True)]


def tool_buttons():
    for first, draw, thick in TOOLS:
        for t in range(4):
            for selected in (False, True):
                picture = first + 2 * t + (1 if selected else 0)
                dy = 2 if selected else 0
                yield (f"tool_{picture}.svg", 32, 32, button_face(32, 32, selected) + draw(t, dy))
    for selected in (False, True):
        yield (f"tool_{32 + selected}.svg", 32, 32,
               button_face(32, 32, selected) + _bucket(2 if selected else 0))


def thickness_buttons():
    for k in range(4):
        for selected in (True, False):
            picture = 180 + 2 * k + (0 if selected else 1)
            dy = 2 if selected else 0
            bar = rect(3, 10 + dy - thickness_width(k) // 2, 11, thickness_width(k), INK)
            yield (f"thickness_{picture}.svg", 17, 22, button_face(17, 22, selected) + bar)


# ---- colour popup ----

def colour_popup():
    body = rect(1, 1, 80, 301, WOOD, INK, 2, 6)
    for c in range(64):
        x, y = 5 + 18 * (c % 4) + 2, 9 + 18 * (c // 4) + 2
        if c == 0:
            body += rect(x, y, 14, 14, WHITE, INK, 1)
            body += f'<path d="M{x + 2} {y + 12} L{x + 12} {y + 2}" stroke="{RED}" stroke-width="2"/>'
        else:
            body += rect(x, y, 14, 14, POPUP_COLOURS[c - 1], INK, 1)
    yield "colour_popup.svg", 82, 303, body


def popup_markers():
    yield "marker_dark.svg", 18, 18, rect(1, 1, 16, 16, "none", INK, 2)
    yield "marker_light.svg", 18, 18, rect(1, 1, 16, 16, "none", WHITE, 2) + rect(0, 0, 18, 18, "none", INK, 1)
    yield "marker_pattern.svg", 36, 38, rect(1, 1, 34, 36, "none", INK, 2) + rect(3, 3, 30, 32, "none", WHITE, 1)


def no_colour():
    return ("no_colour.svg", 30, 14,
            rect(1, 1, 28, 12, WHITE, INK, 1)
            + f'<path d="M4 11 L26 3" stroke="{RED}" stroke-width="2"/>')


# ---- patterns: 16 x 16 tiles, opaque everywhere (a pattern pixel becomes a face pixel) ----

def _dots(a, b):
    return rect(0, 0, 16, 16, a) + f'<circle cx="4" cy="4" r="2.5" fill="{b}"/><circle cx="12" cy="12" r="2.5" fill="{b}"/>'


def _stripes(a, b, vertical):
    body = rect(0, 0, 16, 16, a)
    return body + (rect(0, 0, 4, 16, b) + rect(8, 0, 4, 16, b) if vertical
                   else rect(0, 0, 16, 4, b) + rect(0, 8, 16, 4, b))


def _checks(a, b):
    return rect(0, 0, 16, 16, a) + rect(0, 0, 8, 8, b) + rect(8, 8, 8, 8, b)


def _diagonal(a, b):
    return rect(0, 0, 16, 16, a) + f'<path d="M-4 4 L4 -4 M-4 20 L20 -4 M12 20 L20 12" stroke="{b}" stroke-width="3"/>'


def _bricks(a, b):
    return (rect(0, 0, 16, 16, a) + f'<path d="M0 0.5 H16 M0 8.5 H16 M4 0 V8 M12 8 V16" '
            f'stroke="{b}" stroke-width="1.5"/>')


def _waves(a, b):
    return rect(0, 0, 16, 16, a) + f'<path d="M0 5 Q4 1 8 5 T16 5 M0 13 Q4 9 8 13 T16 13" fill="none" stroke="{b}" stroke-width="2"/>'


def _zigzag(a, b):
    return rect(0, 0, 16, 16, a) + f'<path d="M0 10 L4 4 L8 10 L12 4 L16 10" fill="none" stroke="{b}" stroke-width="2.5"/>'


def _hearts(a, b):
    return rect(0, 0, 16, 16, a) + f'<path d="M8 13 L3 8 Q1 5 4 3.5 Q6.5 3 8 6 Q9.5 3 12 3.5 Q15 5 13 8 Z" fill="{b}"/>'


def _stars(a, b):
    return rect(0, 0, 16, 16, a) + f'<path d="{star_path(8, 8.5, 6.5, 2.8, 5)}" fill="{b}"/>'


def _grid(a, b):
    return rect(0, 0, 16, 16, a) + f'<path d="M0 0.5 H16 M0.5 0 V16 M0 8.5 H16 M8.5 0 V16" stroke="{b}" stroke-width="1"/>'


def _scales(a, b):
    return rect(0, 0, 16, 16, a) + f'<path d="M0 8 Q4 16 8 8 Q12 16 16 8 M-4 0 Q0 8 4 0 Q8 8 12 0 Q16 8 20 0" fill="none" stroke="{b}" stroke-width="1.5"/>'


def _flowers(a, b):
    petals = "".join(f'<circle cx="{8 + 3 * math.cos(k * math.pi / 2.5):.2f}" cy="{8 + 3 * math.sin(k * math.pi / 2.5):.2f}" r="2.2" fill="{b}"/>' for k in range(5))
    return rect(0, 0, 16, 16, a) + petals + f'<circle cx="8" cy="8" r="1.8" fill="{YELLOW}"/>'


PATTERNS = [
    lambda: _dots(WHITE, RED), lambda: _stripes(YELLOW, ORANGE, False),
    lambda: _stripes(WHITE, BLUE, True), lambda: _checks(WHITE, INK),
    lambda: _diagonal("#c0e0ff", BLUE), lambda: _bricks("#e8742c", "#f9e8cf"),
    lambda: _waves("#7dbde6", WHITE), lambda: _zigzag(YELLOW, PURPLE),
    lambda: _hearts(WHITE, PINK), lambda: _stars("#143c9c", YELLOW),
    lambda: _grid(WHITE, GREEN), lambda: _scales("#8fce63", "#1c5020"),
    lambda: _flowers("#d0f0a0", PINK), lambda: _checks(RED, YELLOW),
    lambda: _dots(GREEN, WHITE), lambda: _stripes(PINK, WHITE, True),
]


def _tiled(p, x, y, w, h):
    """A w x h area filled with pattern p, drawn as SVG tiles."""
    return (f'<defs><pattern id="p" x="{x}" y="{y}" width="16" height="16" patternUnits="userSpaceOnUse">'
            f'{PATTERNS[p]()}</pattern></defs>')


def patterns():
    for p in range(16):
        yield f"pattern_{131 + p}.svg", 16, 16, PATTERNS[p]()
        yield (f"pattern_swatch_{147 + p}.svg", 37, 20,
               _tiled(p, 0, 0, 37, 20) + rect(1, 1, 35, 18, "url(#p)", INK, 2))
        for selected in (False, True):
            dy = 2 if selected else 0
            yield (f"pattern_bucket_{320 + 2 * p + selected}.svg", 40, 30,
                   _tiled(p, 0, 0, 40, 30) + button_face(40, 30, selected)
                   + rect(27, 6 + dy, 9, 16, "url(#p)", INK, 1)
                   + f'<g transform="translate(-2 -1)">{_bucket(dy, p)}</g>')


def pattern_popup():
    body = rect(1, 1, 80, 310, WOOD, INK, 2, 6)
    for p in range(16):
        x, y = 5 + 36 * (p % 2) + 3, 4 + 38 * (p // 2) + 3
        body += (f'<defs><pattern id="q{p}" x="{x}" y="{y}" width="16" height="16" '
                 f'patternUnits="userSpaceOnUse">{PATTERNS[p]()}</pattern></defs>'
                 + rect(x, y, 30, 32, f"url(#q{p})", INK, 1))
    yield "pattern_popup.svg", 82, 312, body


# ---- stamp strip buttons ----

def stamp_buttons():
    for picture, pointing in ((98, -1), (99, -1), (100, 1), (101, 1)):
        pressed = picture in (99, 101)
        dy = 2 if pressed else 0
        if pointing < 0:
            arrow = f'<path d="M11 {9 + dy} L4 {16 + dy} L11 {23 + dy} Z" fill="{ORANGE}" stroke="{INK}" stroke-width="1.5"/>'
        else:
            arrow = f'<path d="M5 {9 + dy} L12 {16 + dy} L5 {23 + dy} Z" fill="{ORANGE}" stroke="{INK}" stroke-width="1.5"/>'
        yield f"stamp_page_{picture}.svg", 16, 34, button_face(16, 34, pressed) + arrow
    for turn in (0, 2, 4, 6):
        for pressed in (False, True):
            dy = 2 if pressed else 0
            angle = 45 * turn
            curl = (f'<g transform="rotate({angle} 20 {16 + dy})">'
                    f'<path d="M12 {20 + dy} A8 8 0 1 1 24 {23 + dy}" fill="none" stroke="{BLUE}" stroke-width="3"/>'
                    f'<path d="M8 {17 + dy} L12 {24 + dy} L16 {17 + dy} Z" fill="{BLUE}" stroke="{INK}" stroke-width="1"/>'
                    f'<circle cx="20" cy="{7 + dy}" r="2.5" fill="{RED}"/></g>')
            yield f"stamp_turn_{102 + turn + pressed}.svg", 40, 34, button_face(40, 34, pressed) + curl


def star_path(cx, cy, outer, inner, points, turn=-90):
    corners = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180 / points)
        corners.append(f"{cx + r * math.cos(a):.2f} {cy + r * math.sin(a):.2f}")
    return "M" + " L".join(corners) + " Z"


def pictures():
    yield from tool_buttons()
    yield from thickness_buttons()
    yield from colour_popup()
    yield from popup_markers()
    yield no_colour()
    yield from patterns()
    yield from pattern_popup()
    yield from stamp_buttons()
