"""The stickers of the lab's decorated nets: the puzzle's forty pieces (puzzle.py) drawn larger,
one size for the cube's square faces and a smaller one that fits inside the tetrahedron's
triangles whichever way it is turned. brel-labsheets lays them on the nets' faces."""

from puzzle import PIECE, piece

# (name, side in pixels): decor_<name>_<n>.svg holds piece n at that size.
SIZES = [("square", 60), ("triangle", 56)]


def pictures():
    for name, side in SIZES:
        for n in range(40):
            body = f'<g transform="scale({side / PIECE:g})">{piece(n)}</g>'
            yield f"decor_{name}_{n}.svg", side, side, body
