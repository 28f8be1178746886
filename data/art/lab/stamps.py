"""The forty stamps (pictures 460..499): five pages of eight a child can drop on a net: stars,
animals, vehicles, flowers and faces. Each is drawn on a transparent 36 x 36 square from a few
numbers, with the dark outline every figure of the game has."""

import math

from paint_tools import INK, WHITE, RED, YELLOW, BLUE, GREEN, ORANGE, PURPLE, PINK, BROWN, SKIN, star_path

SIZE = 36
LINE = f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"'


def _star(points, fill, inner=0.45, turn=-90):
    return f'<path d="{star_path(18, 19, 16, 16 * inner, points, turn)}" fill="{fill}" {LINE}/>'


STARS = [
    _star(5, YELLOW), _star(5, ORANGE, 0.5), _star(6, BLUE, 0.55), _star(4, PINK, 0.4, -45),
    _star(8, RED, 0.6), _star(5, GREEN, 0.4, 90), _star(7, PURPLE, 0.55),
    # a shooting star
    f'<path d="M2 30 L14 18" stroke="{ORANGE}" stroke-width="4" stroke-linecap="round"/>'
    f'<path d="{star_path(22, 13, 12, 5, 5)}" fill="{YELLOW}" {LINE}/>',
]


def _face_parts(cx, cy, eye_gap, eye_y, size=2.2):
    return (f'<circle cx="{cx - eye_gap}" cy="{eye_y}" r="{size}" fill="{INK}"/>'
            f'<circle cx="{cx + eye_gap}" cy="{eye_y}" r="{size}" fill="{INK}"/>')


def _animal(body, ears, snout, extra=""):
    return ears + f'<circle cx="18" cy="20" r="13" fill="{body}" {LINE}/>' + snout + _face_parts(18, 20, 5, 17) + extra


ANIMALS = [
    # cat
    _animal(ORANGE, f'<path d="M7 14 L9 3 L16 9 Z M29 14 L27 3 L20 9 Z" fill="{ORANGE}" {LINE}/>',
            f'<path d="M16 23 L20 23 L18 25 Z" fill="{PINK}"/>',
            f'<path d="M4 22 H12 M24 22 H32" stroke="{INK}" stroke-width="1"/>'),
    # bear
    _animal(BROWN, f'<circle cx="8" cy="9" r="5" fill="{BROWN}" {LINE}/><circle cx="28" cy="9" r="5" fill="{BROWN}" {LINE}/>',
            f'<ellipse cx="18" cy="25" rx="6" ry="4" fill="{SKIN}" {LINE}/><circle cx="18" cy="23.5" r="1.6" fill="{INK}"/>'),
    # frog
    f'<circle cx="11" cy="10" r="6" fill="{GREEN}" {LINE}/><circle cx="25" cy="10" r="6" fill="{GREEN}" {LINE}/>'
    f'<ellipse cx="18" cy="22" rx="15" ry="11" fill="{GREEN}" {LINE}/>'
    f'<circle cx="11" cy="10" r="2.5" fill="{INK}"/><circle cx="25" cy="10" r="2.5" fill="{INK}"/>'
    f'<path d="M10 24 Q18 30 26 24" fill="none" stroke="{INK}" stroke-width="2"/>',
    # pig
    _animal(PINK, f'<path d="M7 12 L8 4 L15 9 Z M29 12 L28 4 L21 9 Z" fill="{PINK}" {LINE}/>',
            f'<ellipse cx="18" cy="25" rx="5" ry="3.5" fill="#ffa0c8" {LINE}/>'
            f'<circle cx="16.3" cy="25" r="1" fill="{INK}"/><circle cx="19.7" cy="25" r="1" fill="{INK}"/>'),
    # mouse
    _animal("#aaaaaa", f'<circle cx="6" cy="10" r="6" fill="#c2c2c2" {LINE}/><circle cx="30" cy="10" r="6" fill="#c2c2c2" {LINE}/>',
            f'<circle cx="18" cy="25" r="2" fill="{PINK}" {LINE}/>'),
    # fish
    f'<path d="M26 19 L35 10 L35 28 Z" fill="{ORANGE}" {LINE}/>'
    f'<ellipse cx="15" cy="19" rx="13" ry="9" fill="{ORANGE}" {LINE}/><circle cx="9" cy="17" r="2" fill="{INK}"/>',
    # bird
    f'<ellipse cx="17" cy="21" rx="12" ry="10" fill="{BLUE}" {LINE}/>'
    f'<path d="M28 18 L35 21 L28 24 Z" fill="{YELLOW}" {LINE}/><circle cx="22" cy="17" r="2" fill="{INK}"/>'
    f'<path d="M8 20 Q14 28 20 22" fill="#7dbde6" {LINE}/>',
    # snail
    f'<path d="M3 31 H30 Q34 31 33 26 L31 22" fill="{SKIN}" {LINE}/>'
    f'<circle cx="15" cy="20" r="10" fill="{PURPLE}" {LINE}/>'
    f'<path d="M15 20 m-5 0 a5 5 0 1 1 5 5" fill="none" stroke="{INK}" stroke-width="2"/>'
    f'<path d="M31 22 L30 14 M33 23 L35 15" stroke="{INK}" stroke-width="1.5"/>',
]


def _wheels(*xs, y=29, r=4):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{INK}"/><circle cx="{x}" cy="{y}" r="1.5" fill="{WHITE}"/>' for x in xs)


VEHICLES = [
    # car
    f'<path d="M3 28 V20 L9 19 L13 12 H24 L29 19 L33 20 V28 Z" fill="{RED}" {LINE}/>'
    f'<path d="M14 14 H23 L26 19 H11 Z" fill="#c0e0ff" {LINE}/>' + _wheels(10, 26),
    # bus
    f'<rect x="2" y="8" width="32" height="20" rx="3" fill="{YELLOW}" {LINE}/>'
    + "".join(f'<rect x="{5 + 7 * k}" y="11" width="5" height="6" fill="#c0e0ff" {LINE}/>' for k in range(4))
    + _wheels(9, 27),
    # lorry
    f'<rect x="2" y="9" width="20" height="18" fill="{BLUE}" {LINE}/>'
    f'<path d="M22 27 V14 H29 L34 20 V27 Z" fill="{ORANGE}" {LINE}/>' + _wheels(8, 28),
    # boat
    f'<path d="M3 22 H33 L28 31 H8 Z" fill="{BROWN}" {LINE}/><path d="M18 3 V22" stroke="{INK}" stroke-width="2"/>'
    f'<path d="M19 5 L31 19 H19 Z" fill="{WHITE}" {LINE}/><path d="M17 8 L8 19 H17 Z" fill="{RED}" {LINE}/>',
    # plane
    f'<path d="M3 18 Q3 14 8 14 H30 Q34 16 30 20 H8 Q3 21 3 18 Z" fill="{WHITE}" {LINE}/>'
    f'<path d="M14 16 L22 4 L25 4 L21 16 Z M14 19 L22 31 L25 31 L21 19 Z" fill="{BLUE}" {LINE}/>'
    f'<path d="M5 15 L3 8 L8 8 L11 14 Z" fill="{RED}" {LINE}/>',
    # train engine
    f'<rect x="4" y="14" width="20" height="13" fill="{GREEN}" {LINE}/><rect x="20" y="7" width="12" height="20" fill="{GREEN}" {LINE}/>'
    f'<rect x="23" y="10" width="6" height="6" fill="#c0e0ff" {LINE}/><rect x="7" y="7" width="5" height="7" fill="{INK}"/>'
    + _wheels(9, 18, 27, r=3.5),
    # rocket
    f'<path d="M18 2 Q27 10 25 26 H11 Q9 10 18 2 Z" fill="{WHITE}" {LINE}/><circle cx="18" cy="14" r="3.5" fill="{BLUE}" {LINE}/>'
    f'<path d="M11 20 L5 29 H11 Z M25 20 L31 29 H25 Z" fill="{RED}" {LINE}/><path d="M14 27 L18 35 L22 27 Z" fill="{ORANGE}" {LINE}/>',
    # bicycle
    f'<circle cx="9" cy="24" r="7" fill="none" {LINE}/><circle cx="27" cy="24" r="7" fill="none" {LINE}/>'
    f'<path d="M9 24 L15 13 H25 L27 24 M15 13 L18 24 L25 13 M14 10 H18 M25 13 L24 8 H28" fill="none" stroke="{RED}" stroke-width="2.5"/>',
]


def _flower(petals, colour, centre=YELLOW, length=8, width=5.5):
    stem = f'<path d="M18 22 Q17 30 18 35" stroke="{GREEN}" stroke-width="3" fill="none"/>'
    leaf = f'<path d="M18 30 Q24 26 27 28 Q23 32 18 31 Z" fill="{GREEN}" {LINE}/>'
    body = ""
    for k in range(petals):
        a = 360 * k / petals
        body += (f'<ellipse cx="18" cy="{14 - length / 1.6:.2f}" rx="{width / 2:.2f}" ry="{length / 1.6:.2f}" '
                 f'fill="{colour}" {LINE} transform="rotate({a:.1f} 18 14)"/>')
    return stem + leaf + body + f'<circle cx="18" cy="14" r="4" fill="{centre}" {LINE}/>'


FLOWERS = [
    _flower(5, PINK), _flower(6, RED), _flower(8, YELLOW, ORANGE, 9, 4.5), _flower(5, BLUE, WHITE),
    _flower(4, PURPLE), _flower(12, WHITE, YELLOW, 10, 3.5),
    # tulip
    f'<path d="M18 22 V35" stroke="{GREEN}" stroke-width="3"/>'
    f'<path d="M9 8 L13 12 L18 5 L23 12 L27 8 Q28 22 18 23 Q8 22 9 8 Z" fill="{RED}" {LINE}/>',
    _flower(7, ORANGE, BROWN),
]


def _face(fill, eyes, mouth, extra=""):
    return f'<circle cx="18" cy="18" r="16" fill="{fill}" {LINE}/>' + eyes + mouth + extra


_EYES = _face_parts(18, 18, 6, 14, 2.5)
FACES = [
    _face(YELLOW, _EYES, f'<path d="M10 21 Q18 30 26 21" fill="none" stroke="{INK}" stroke-width="2.5"/>'),
    _face(YELLOW, _EYES, f'<path d="M10 20 Q18 32 26 20 Z" fill="{WHITE}" {LINE}/>'),
    _face(SKIN, _face_parts(18, 18, 6, 14, 2), f'<circle cx="18" cy="24" r="3.5" fill="{INK}"/>'),
    _face(YELLOW, f'<path d="M9 15 Q12 11 15 15 M21 15 Q24 11 27 15" fill="none" stroke="{INK}" stroke-width="2.5"/>',
          f'<path d="M10 21 Q18 30 26 21" fill="none" stroke="{INK}" stroke-width="2.5"/>'),
    _face(ORANGE, _EYES, f'<path d="M11 22 Q18 28 25 22" fill="none" stroke="{INK}" stroke-width="2.5"/>'
          f'<path d="M21 24 Q22 30 25 27 L24 22 Z" fill="{PINK}" {LINE}/>'),
    _face(PINK, f'<path d="M9 14 L15 14 M21 14 L27 14" stroke="{INK}" stroke-width="2.5"/>',
          f'<path d="M12 23 H24" stroke="{INK}" stroke-width="2.5"/>', f'<circle cx="9" cy="21" r="2.5" fill="{RED}"/><circle cx="27" cy="21" r="2.5" fill="{RED}"/>'),
    _face(YELLOW, _face_parts(18, 18, 6, 14, 2.5) + f'<path d="M8 9 L14 11 M28 9 L22 11" stroke="{INK}" stroke-width="2"/>',
          f'<ellipse cx="18" cy="25" rx="4" ry="5" fill="{INK}"/>'),
    # a robot's face, like the lab's guide
    f'<path d="M18 2 V6" stroke="{INK}" stroke-width="2"/><circle cx="18" cy="2.5" r="2" fill="{RED}"/>'
    f'<rect x="3" y="6" width="30" height="27" rx="6" fill="#7dbde6" {LINE}/>'
    f'<circle cx="11" cy="17" r="4.5" fill="{WHITE}" {LINE}/><circle cx="25" cy="17" r="4.5" fill="{WHITE}" {LINE}/>'
    f'<circle cx="11" cy="17" r="2" fill="{INK}"/><circle cx="25" cy="17" r="2" fill="{INK}"/>'
    f'<rect x="10" y="25" width="16" height="4" rx="2" fill="{WHITE}" {LINE}/>',
]

PAGES = [STARS, ANIMALS, VEHICLES, FLOWERS, FACES]


def pictures():
    for page, stamps in enumerate(PAGES):
        assert len(stamps) == 8, f"stamp page {page} has {len(stamps)} stamps"
        for i, body in enumerate(stamps):
            yield f"stamp_{460 + 8 * page + i}.svg", SIZE, SIZE, body
