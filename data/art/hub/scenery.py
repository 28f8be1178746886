"""The hub's still pictures: the village background, the title, the name plate, the exit sign,
the scanning highlight and the sign-in overlay's parts."""

import math

from svg import group, n

# The game's name as the title bar and the adult options give it.
NAME = "Quorra Tallisk"

# The sign-in overlay's panel and the parts laid over it, in panel coordinates. The layout item
# that places them must agree with these numbers.
PANEL_W, PANEL_H = 280, 372
LIST_LEFT, LIST_TOP, LIST_RIGHT = 34, 58, 212
LIST_BOTTOM_TALL = 298          # the list when names cannot be typed
ENTRY_FRAME = (26, 250, 194, 44)  # x, y, width, height of the typing box's picture
OK_BOX = (96, 312, 96, 48)
SCROLL_SIZE = 44


def background(ink):
    p = ink.pal
    out = []
    # Sky in calm bands, a sun and a few clouds.
    for y, colour in ((0, "sky 3"), (60, "sky 4"), (120, "sky 5")):
        out.append(f'<rect y="{y}" width="640" height="{480 - y}" fill="{p[colour]}"/>')
    out.append(f'<circle cx="54" cy="50" r="34" fill="{p["gold 4"]}"/>')
    out.append(f'<circle cx="54" cy="50" r="26" fill="{p["gold 3"]}"/>')
    for cx, cy, s in ((170, 44, 1.0), (520, 30, 0.8), (610, 86, 0.6), (330, 118, 0.7)):
        out.append(group(
            f'<ellipse cx="0" cy="0" rx="40" ry="14" fill="{p["white"]}"/>'
            f'<circle cx="-14" cy="-8" r="15" fill="{p["white"]}"/>'
            f'<circle cx="12" cy="-12" r="19" fill="{p["white"]}"/>'
            f'<ellipse cx="0" cy="6" rx="38" ry="6" fill="{p["sky 5"]}"/>', cx, cy, s, s))
    # Far hills, then the meadow.
    out.append(f'<path d="M0 190 Q90 130 200 170 Q300 120 420 168 Q530 128 640 176 L640 480 L0 480 Z" '
               f'fill="{p["leaf 4"]}"/>')
    out.append(f'<path d="M0 212 Q160 184 320 204 Q480 188 640 214 L640 480 L0 480 Z" fill="{p["grass 4"]}"/>')
    out.append(f'<path d="M0 300 Q200 270 330 300 Q480 330 640 300 L640 480 L0 480 Z" fill="{p["grass 3"]}"/>')
    # Tufts and flowers scattered on the grass.
    for x, y in ((210, 330), (250, 440), (420, 452), (300, 410), (380, 338), (170, 448), (456, 248)):
        out.append(f'<path d="M{x} {y} l-5 -10 l5 4 l3 -12 l3 12 l5 -4 l-5 10 Z" fill="{p["grass 2"]}"/>')
    for x, y, c in ((232, 352, "pink 2"), (342, 436, "gold 3"), (402, 364, "white"), (190, 412, "purple 4")):
        out.append(f'<circle cx="{x}" cy="{y}" r="5" fill="{p[c]}"/><circle cx="{x}" cy="{y}" r="2" '
                   f'fill="{p["gold 2"]}"/>')
    # The village square behind the name plate, and paths to the four corners.
    for d in ("M250 250 L120 170 L160 160 L280 240 Z", "M390 250 L520 160 L560 170 L420 262 Z",
              "M260 290 L120 360 L170 372 L290 300 Z", "M380 290 L520 370 L570 360 L400 280 Z"):
        out.append(f'<path d="{d}" fill="{p["stone 3"]}"/>')
    out.append(f'<ellipse cx="318" cy="262" rx="186" ry="86" fill="{p["stone 2"]}"/>')
    out.append(f'<ellipse cx="318" cy="256" rx="180" ry="80" fill="{p["stone 3"]}"/>')
    for i in range(14):
        a = math.radians(i * 360 / 14)
        x, y = 318 + 150 * math.cos(a), 256 + 64 * math.sin(a)
        out.append(f'<ellipse cx="{n(x)}" cy="{n(y)}" rx="14" ry="7" fill="{p["stone 4"]}"/>')
    out.append(store(p))
    out.append(lab(p))
    out.append(market(p))
    out.append(pond(p))
    return "".join(out)


def store(p):
    """Top left: the bear's shop with a striped awning and a window of fruit."""
    out = [f'<rect x="0" y="100" width="196" height="168" fill="{p["cream 2"]}"/>',
           f'<rect x="0" y="100" width="196" height="10" fill="{p["cream 1"]}"/>',
           f'<path d="M-6 100 L98 56 L202 100 Z" fill="{p["roof 2"]}"/>',
           f'<path d="M-6 100 L98 56 L98 66 L6 104 Z" fill="{p["roof 1"]}"/>']
    for i in range(7):
        colour = "apron 2" if i % 2 == 0 else "white"
        x = i * 28
        out.append(f'<path d="M{x} 112 L{x + 28} 112 L{x + 28} 132 Q{x + 14} 142 {x} 132 Z" fill="{p[colour]}"/>')
    out.append(f'<rect x="132" y="150" width="54" height="56" rx="4" fill="{p["wood 2"]}"/>')
    out.append(f'<rect x="138" y="156" width="42" height="44" fill="{p["sky 4"]}"/>')
    for x, y, c in ((148, 186, "apron 2"), (166, 188, "gold 3"), (156, 172, "orange 2"), (172, 170, "frog 3")):
        out.append(f'<circle cx="{x}" cy="{y}" r="7" fill="{p[c]}"/>')
    out.append(f'<rect x="40" y="150" width="60" height="118" rx="6" fill="{p["wood 2"]}"/>')
    out.append(f'<rect x="46" y="156" width="48" height="112" rx="4" fill="{p["wood 3"]}"/>')
    out.append(f'<rect x="0" y="262" width="200" height="10" fill="{p["stone 2"]}"/>')
    return "".join(out)


def lab(p):
    """Top right: the robot's workshop with a gear sign and stacked solids."""
    out = [f'<rect x="444" y="104" width="196" height="160" fill="{p["metal 5"]}"/>',
           f'<path d="M432 108 L540 60 L652 108 Z" fill="{p["purple 2"]}"/>',
           f'<path d="M432 108 L540 60 L540 70 L446 112 Z" fill="{p["purple 1"]}"/>',
           f'<rect x="444" y="108" width="196" height="8" fill="{p["metal 4"]}"/>']
    # The gear sign on the gable.
    teeth = []
    for i in range(8):
        a = i * 45
        teeth.append(f'<rect x="-4" y="-18" width="8" height="10" fill="{p["gold 2"]}" '
                     f'transform="rotate({a})"/>')
    out.append(group("".join(teeth) + f'<circle r="12" fill="{p["gold 2"]}"/>'
                     f'<circle r="5" fill="{p["purple 2"]}"/>', 540, 88))
    out.append(f'<rect x="468" y="140" width="56" height="50" rx="4" fill="{p["metal 2"]}"/>')
    out.append(f'<rect x="474" y="146" width="44" height="38" fill="{p["sky 5"]}"/>')
    out.append(f'<rect x="560" y="150" width="60" height="114" rx="6" fill="{p["purple 1"]}"/>')
    out.append(f'<rect x="566" y="156" width="48" height="108" rx="4" fill="{p["purple 3"]}"/>')
    # Solids waiting outside: a cube, a pyramid and a ball.
    out.append(f'<path d="M596 236 L622 236 L622 262 L596 262 Z" fill="{p["orange 2"]}"/>'
               f'<path d="M596 236 L606 228 L632 228 L622 236 Z" fill="{p["orange 3"]}"/>'
               f'<path d="M622 236 L632 228 L632 254 L622 262 Z" fill="{p["orange 1"]}"/>')
    out.append(f'<path d="M540 262 L556 230 L572 262 Z" fill="{p["teal 2"]}"/>'
               f'<path d="M556 230 L572 262 L562 262 Z" fill="{p["teal 1"]}"/>')
    out.append(f'<circle cx="452" cy="254" r="10" fill="{p["pink 1"]}"/>'
               f'<circle cx="449" cy="251" r="3" fill="{p["pink 3"]}"/>')
    out.append(f'<rect x="440" y="262" width="200" height="8" fill="{p["stone 2"]}"/>')
    return "".join(out)


def market(p):
    """Bottom right: the trader's stall under an orange canopy, with crates."""
    out = [f'<rect x="488" y="300" width="8" height="128" fill="{p["wood 2"]}"/>',
           f'<rect x="624" y="300" width="8" height="128" fill="{p["wood 2"]}"/>']
    for i in range(6):
        colour = "orange 2" if i % 2 == 0 else "gold 4"
        x = 476 + i * 28
        out.append(f'<path d="M{x} 292 L{x + 28} 292 L{x + 28} 312 Q{x + 14} 322 {x} 312 Z" fill="{p[colour]}"/>')
    out.append(f'<path d="M470 294 L560 262 L650 294 Z" fill="{p["orange 1"]}"/>')
    out.append(f'<rect x="488" y="380" width="144" height="48" fill="{p["wood 3"]}"/>')
    out.append(f'<rect x="488" y="380" width="144" height="8" fill="{p["wood 4"]}"/>')
    for x in (438, 600):
        out.append(f'<rect x="{x}" y="430" width="34" height="30" fill="{p["wood 3"]}"/>'
                   f'<rect x="{x}" y="430" width="34" height="6" fill="{p["wood 4"]}"/>'
                   f'<line x1="{x}" y1="445" x2="{x + 34}" y2="445" stroke="{p["wood 2"]}" stroke-width="2"/>')
    out.append(f'<circle cx="455" cy="424" r="6" fill="{p["apron 2"]}"/><circle cx="614" cy="423" r="7" '
               f'fill="{p["gold 3"]}"/>')
    return "".join(out)


def pond(p):
    """Bottom left: the frog's pond with a row of lily pads, a number line of stepping pads."""
    out = [f'<ellipse cx="90" cy="418" rx="176" ry="70" fill="{p["sky 1"]}"/>',
           f'<ellipse cx="90" cy="414" rx="166" ry="62" fill="{p["sky 2"]}"/>',
           f'<path d="M20 400 q14 -6 28 0 M120 440 q14 -6 28 0 M180 410 q10 -5 20 0" '
           f'stroke="{p["sky 4"]}" stroke-width="3" fill="none" stroke-linecap="round"/>']
    for i, (x, y) in enumerate(((34, 452), (84, 440), (130, 378), (186, 428), (226, 402))):
        r = 24 if i != 2 else 42
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.4}" fill="{p["frog 1"]}"/>'
                   f'<ellipse cx="{x}" cy="{y - 2}" rx="{r - 2}" ry="{r * 0.4 - 2}" fill="{p["frog 3"]}"/>'
                   f'<path d="M{x} {y - 2} L{x + r - 4} {y - 6} L{x + r - 4} {y + 2} Z" fill="{p["frog 1"]}"/>')
    for x, y in ((150, 330), (196, 350)):
        out.append(f'<rect x="{x}" y="{y}" width="4" height="40" fill="{p["wood 1"]}"/>'
                   f'<ellipse cx="{x + 2}" cy="{y}" rx="5" ry="11" fill="{p["wood 2"]}"/>')
    return "".join(out)


def title(ink):
    """The game's name on a ribbon across the top of the village (picture 544)."""
    p = ink.pal
    out = [ink.path("M70 40 L110 36 L110 84 L70 88 L86 62 Z", "apron 1"),
           ink.path("M568 40 L528 36 L528 84 L568 88 L552 62 Z", "apron 1"),
           ink.path("M100 20 Q319 4 538 20 L538 80 Q319 64 100 80 Z", "apron 2"),
           ink.path("M108 28 Q319 13 530 28", None, width=2)]
    colours = ("gold 3", "frog 4", "metal 4", "orange 3")
    letters = [ch for ch in NAME if ch != " "]
    painted = iter(p[colours[i % len(colours)]] for i in range(len(letters)))
    spans = "".join(" " if ch == " " else f'<tspan fill="{next(painted)}">{ch}</tspan>'
                    for ch in NAME)
    out.append(f'<text x="319" y="64" font-family="Andika" font-weight="bold" font-size="42" '
               f'letter-spacing="1" text-anchor="middle" stroke="{p["ink"]}" stroke-width="3" '
               f'paint-order="stroke" stroke-linejoin="round" xml:space="preserve">{spans}</text>')
    for x, y in ((132, 48), (506, 48)):
        out.append(star(ink, x, y, 13, "gold 3"))
    return "".join(out)


def star(ink, cx, cy, r, fill):
    points = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.48
        points.append(f"{n(cx + rr * math.cos(a))} {n(cy + rr * math.sin(a))}")
    return ink.path("M" + " L".join(points) + " Z", fill, width=2.5)


def name_plate(ink):
    """A name tag hanging in the square (picture 543): a smiling band above a space for the name,
    which the hub writes 70 pixels below the picture's top."""
    out = [ink.rect(3, 14, 242, 96, "white", rx=14),
           ink.path("M3 64 L3 28 Q3 14 17 14 L231 14 Q245 14 245 28 L245 64 Z", "apron 2"),
           ink.circle(124, 39, 17, "gold 3", width=2.5),
           ink.circle(118, 35, 2.5, "ink", stroke=False), ink.circle(130, 35, 2.5, "ink", stroke=False),
           ink.path("M116 43 Q124 51 132 43", None, width=2.5),
           star(ink, 36, 39, 11, "white"), star(ink, 212, 39, 11, "white"),
           ink.rect(10, 68, 228, 36, "cream 4", rx=8, stroke=False)]
    return "".join(out)


def exit_sign(ink, pressed, home):
    """The exit sign (pictures 10 and 11), or under the child desktop the way home (12 and 13):
    a post with a board; pressed, it sits 2 pixels lower and one step darker."""
    dy = 2 if pressed else 0
    board = ("blue 1", "blue 2") if home else ("frog 1", "frog 2")
    fill = board[0] if pressed else board[1]
    out = [ink.rect(8, 4 + dy, 88, 34, fill, rx=8)]
    if home:
        out.append(ink.path(f"M36 {22 + dy} L52 {10 + dy} L68 {22 + dy} Z", "white", width=2.5))
        out.append(ink.rect(40, 21 + dy, 24, 12, "white", width=2.5))
        out.append(ink.rect(49, 25 + dy, 6, 8, "roof 2", stroke=False))
    else:
        out.append(ink.rect(24, 9 + dy, 22, 25, "wood 3", rx=2, width=2.5))
        out.append(ink.circle(41, 22 + dy, 1.8, "ink", stroke=False))
        out.append(ink.path(f"M54 {21 + dy} L74 {21 + dy} M67 {14 + dy} L75 {21 + dy} L67 {28 + dy}",
                            None, width=4))
    return "".join(out)


def highlight(ink):
    """The switch-scanning pointer (picture 14): a big friendly arrow whose tip is the picture's
    top-left corner, so it points at the middle of what is chosen."""
    return (ink.path("M3 3 L3 34 L11 27 L17 40 L24 37 L18 24 L29 24 Z", "gold 3", width=3) +
            ink.path("M7 12 L7 24 L12 20", None, width=2))


def panel(ink):
    """The sign-in overlay's card: a wooden frame, a header with two faces, the list's well."""
    out = [ink.rect(3, 3, PANEL_W - 6, PANEL_H - 6, "wood 3", rx=18),
           ink.rect(12, 12, PANEL_W - 24, PANEL_H - 24, "cream 3", rx=12, width=2),
           ink.rect(LIST_LEFT - 2, LIST_TOP - 2, LIST_RIGHT - LIST_LEFT + 4,
                    LIST_BOTTOM_TALL - LIST_TOP + 4, "cream 4", rx=4, width=2)]
    for x, body, hair in ((124, "muzzle 2", "wood 2"), (156, "pink 3", "gold 2")):
        out.append(ink.circle(x, 34, 14, body, width=2.5))
        out.append(ink.path(f"M{x - 14} 32 Q{x} 12 {x + 14} 32 Q{x} 24 {x - 14} 32 Z", hair, width=2))
        out.append(ink.circle(x - 5, 36, 1.8, "ink", stroke=False))
        out.append(ink.circle(x + 5, 36, 1.8, "ink", stroke=False))
        out.append(ink.path(f"M{x - 5} 41 Q{x} 45 {x + 5} 41", None, width=2))
    return "".join(out)


def scroll_button(ink, up, state):
    """A round arrow button: state 0 normal, 1 pressed (2 pixels down, darker), 2 dimmed (grey)."""
    dy = 2 if state == 1 else 0
    fill = {0: "blue 3", 1: "blue 2", 2: "fur 5"}[state]
    arrow = "white" if state != 2 else "fur 4"
    s = SCROLL_SIZE
    out = [ink.circle(s / 2, s / 2 + dy, s / 2 - 3, fill)]
    if up:
        d = f"M{s / 2} {11 + dy} L{s - 11} {s - 16 + dy} L11 {s - 16 + dy} Z"
    else:
        d = f"M{s / 2} {s - 11 + dy} L{s - 11} {16 + dy} L11 {16 + dy} Z"
    out.append(ink.path(d, arrow, width=2.5 if state != 2 else 2))
    return "".join(out)


def cue(ink):
    """The pointer that shows which part of the overlay the keys go to: a small gold arrow."""
    return ink.path("M3 4 L19 12 L3 20 Q7 12 3 4 Z", "gold 3", width=2.5)


def entry_frame(ink):
    """The typing box, drawn over the lower end of the list's well when names may be typed."""
    x, y, w, h = ENTRY_FRAME
    return (f'<rect x="0" y="0" width="{w}" height="{h + 8}" fill="{ink.pal["cream 3"]}"/>' +
            ink.rect(4, 8, w - 8, h - 4, "white", rx=6, width=2.5) +
            ink.line(12, 12, w - 12, 12, 2, "cream 1"))


def caret(ink):
    return f'<rect width="3" height="24" fill="{ink.pal["ink"]}"/>'


def ok_button(ink, pressed):
    """The OK button: a green tab with a white tick; pressed, 2 pixels down and darker."""
    w, h = OK_BOX[2], OK_BOX[3]
    dy = 2 if pressed else 0
    fill = "grass 1" if pressed else "grass 2"
    tick = f"M{w / 2 - 16} {h / 2 + dy} L{w / 2 - 4} {h / 2 + 10 + dy} L{w / 2 + 18} {h / 2 - 12 + dy}"
    return (ink.rect(3, 3 + dy, w - 6, h - 8, fill, rx=14) +
            ink.rect(10, 7 + dy, w - 20, 8, "grass 3", rx=4, stroke=False) +
            ink.path(tick, None, width=10) +
            f'<path d="{tick}" fill="none" stroke="{ink.pal["white"]}" stroke-width="5" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
