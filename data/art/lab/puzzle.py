"""The net puzzle's pictures and the marks of the lab's hints.

- The forty puzzle pieces (809..848): piece n is a 38 x 38 tile in colour n % 10 carrying figure
  n // 10 (an arrow, a flag, a house, a fish). Every figure looks different after each quarter
  turn, so a piece turned the wrong way is a wrong piece the child can see.
- The tetrahedron's face outlines: on a full-size net the middle face pointing down (955) and the
  three around it pointing up (956); the same on a choice picture's small net (953, 954).
(The overlays of a folded solid's choice pictures, 950..952 and 957..959, are outlines of the faces
the lab's renderer draws, made with the choice sheets by brel-labsheets.)

Marks are drawn in the hint colour, palette entry 74."""

from paint_tools import INK, WHITE, RED, YELLOW, BLUE, GREEN, ORANGE, PURPLE, PINK, BROWN

PIECE = 38
LINE = f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"'
HINT = "#c48f5a"  # palette entry 74
MARK = f'fill="none" stroke="{HINT}" stroke-width="4" stroke-linejoin="miter"'

TILE_COLOURS = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK, BROWN, "#1eb4b4", "#8c8c96"]


def _arrow():
    return f'<path d="M19 5 L30 17 L23 17 L23 32 L15 32 L15 17 L8 17 Z" fill="{WHITE}" {LINE}/>'


def _flag():
    return (f'<path d="M11 6 V33" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M12 7 L31 12 L12 19 Z" fill="{WHITE}" {LINE}/>')


def _house():
    return (f'<path d="M7 19 L19 7 L31 19 Z" fill="{WHITE}" {LINE}/>'
            f'<rect x="10" y="19" width="18" height="13" fill="{WHITE}" {LINE}/>'
            f'<rect x="20" y="23" width="5" height="9" fill="{INK}"/>')


def _fish():
    return (f'<path d="M24 19 L33 11 L33 27 Z" fill="{WHITE}" {LINE}/>'
            f'<ellipse cx="16" cy="19" rx="11" ry="8" fill="{WHITE}" {LINE}/>'
            f'<circle cx="10" cy="17" r="2" fill="{INK}"/>')


FIGURES = [_arrow, _flag, _house, _fish]


def piece(n):
    colour = TILE_COLOURS[n % len(TILE_COLOURS)]
    tile = f'<rect x="1.5" y="1.5" width="35" height="35" rx="6" fill="{colour}" {LINE}/>'
    return tile + FIGURES[n // len(TILE_COLOURS)]()


def _triangle(width, height, down):
    """An outline inside a width x height box, pointing down or up."""
    inset = 2
    if down:
        points = [(inset, inset), (width - inset, inset), (width / 2, height - inset)]
    else:
        points = [(width / 2, inset), (width - inset, height - inset), (inset, height - inset)]
    d = "M" + " L".join(f"{x:g} {y:g}" for x, y in points) + " Z"
    return f'<path d="{d}" {MARK}/>'


# The tetrahedron's faces: (id, width, height, pointing down).
TETRA_MARKS = [(953, 76, 66, True), (954, 76, 64, False), (955, 146, 130, True),
               (956, 146, 127, False)]

def pictures():
    for n in range(40):
        yield f"piece_{809 + n}.svg", PIECE, PIECE, piece(n)
    for number, width, height, down in TETRA_MARKS:
        yield f"tetra_mark_{number}.svg", width, height, _triangle(width, height, down)
