"""The problem screen's moving furniture and its buttons, drawn in module 3's palette.

Each panel opens in steps shown one after another from the same top-left point, so its frames
are the open picture cut off at growing heights: the answer panel (266 closed, 267, 268 open at
(144, 316)), the left panel rising from behind the bench (263, 264, 265 at (90, 247), (90, 222)
and (90, 196), so the bottom stays put), the lower panel (258..262 at (328, 361)), the top board
(308..312 at (80, 13)), the choice frame (285..289 at (283, 0)) and the piece tray (302..307 at
(267, 0)).

The buttons, normal and pressed (one id on): YES (269) and NO (271) on the open answer panel,
the hints (281 above the net, 283 between the four choices), the answer buttons 1 to 4
(290, 292, 294, 296), the net puzzle's check (317), and the frames that light a pressed choice
(298..301).
"""

from svg import group, n

# The open panels: (width, height) as the problem screen places them.
ANSWER_PANEL = (120, 86)
LEFT_PANEL = (180, 120)
# The open left panel's top rows left clear: the 3-D view's window ends at y 226.
LEFT_PANEL_CLEAR = 226 - 196
LOWER_PANEL = (300, 110)
TOP_BOARD = (216, 272)
CHOICE_FRAME = (354, 440)
PIECE_TRAY = (370, 62)

# Where YES and NO sit on the open answer panel, from its corner: the screen puts them at
# (157, 348) and (157, 371) with the panel at (144, 316).
YES_NO_SIZE = (94, 22)
YES_AT = (157 - 144, 348 - 316)
NO_AT = (157 - 144, 371 - 316)

# The eight tray pieces stand 42 pixels apart from (287, 11), 39 pixels square.
TRAY_FIRST_PIECE = (287 - 267, 11)
TRAY_PIECE_STEP = 42
TRAY_PIECE_SIZE = 39

# A pressed choice's frame is placed at its answer region's corner; the choice picture (160 x 168)
# lies 7 pixels right and 11 down from there and is brought over the frame.
CHOICE_FRAME_SIZE = (176, 186)

FONT = 'font-family="Andika" font-weight="bold"'


def _text(ink, x, y, size, words, colour="ink"):
    return (f'<text x="{n(x)}" y="{n(y)}" text-anchor="middle" {FONT} font-size="{size}" '
            f'fill="{ink.pal[colour]}">{words}</text>')


def _cut(body, width, height):
    """The part of a picture's body above `height`: one step of a panel opening."""
    return (f'<defs><clipPath id="c"><rect x="0" y="0" width="{width}" height="{height}"/></clipPath>'
            f'</defs><g clip-path="url(#c)">{body}</g>')


def _steps(prefix, first, count, body, size):
    """Pictures first .. first + count - 1: the open body cut off at growing heights."""
    width, height = size
    for k in range(count):
        shown = round(height * (k + 1) / (count + 1))
        yield f"{prefix}_{first + k}.svg", width, shown, _cut(body, width, shown)


def _rising(prefix, pictures, body, size, tops):
    """A panel that rises: each picture shows the open body's top `height - top` rows, placed
    `top` lower, so its bottom stays where the open panel's is."""
    width, height = size
    for picture, top in zip(pictures, tops):
        yield f"{prefix}_{picture}.svg", width, height - top, _cut(body, width, height - top)


def _bolts(ink, points):
    return "".join(ink.circle(x, y, 2.2, "metal 4", width=1.2) for x, y in points)


def answer_panel(ink):
    w, h = ANSWER_PANEL
    body = [ink.rect(2, 2, w - 4, h - 4, "metal 3", rx=8, width=3)]
    for x, y in (YES_AT, NO_AT):
        bw, bh = YES_NO_SIZE
        body.append(ink.rect(x - 3, y - 2, bw + 6, bh + 4, "metal 5", rx=6, width=1.5))
    body.append(_bolts(ink, [(8, 9), (w - 8, 9), (8, h - 9), (w - 8, h - 9)]))
    body.append(ink.line(20, 14, w - 20, 14, 2, "metal 5"))
    return "".join(body)


def left_panel(ink):
    """The console of the rotation arrows under the 3-D view's window: its top rows are left clear
    so the open panel stops just under the window (y 226) and never hides the solid."""
    w, h = LEFT_PANEL
    top = LEFT_PANEL_CLEAR
    return "".join([
        ink.rect(3, top, w - 6, h - top, "metal 2", rx=10, width=3),
        ink.rect(10, top + 8, w - 20, h - top - 18, "metal 3", rx=8, width=1.5),
        _bolts(ink, [(12, top + 5), (w - 12, top + 5)]),
    ])


def lower_panel(ink):
    w, h = LOWER_PANEL
    return ink.rect(2, 2, w - 4, h - 4, "wood 3", rx=10, width=3)


def top_board(ink):
    w, h = TOP_BOARD
    return "".join([
        ink.rect(2, 2, w - 4, h - 4, "wood 2", rx=8, width=3),
        ink.rect(8, 8, w - 16, h - 16, "paper", rx=4, width=1.5),
        # The clips the board hangs from.
        ink.rect(30, 0, 18, 12, "metal 3", rx=3, width=2),
        ink.rect(w - 48, 0, 18, 12, "metal 3", rx=3, width=2),
    ])


def choice_frame(ink):
    w, h = CHOICE_FRAME
    # The four places of the choices, as the screen lays them out (from the frame's corner).
    places = [(284 - 283, 36), (458 - 283, 36), (284 - 283, 221), (458 - 283, 221)]
    cells = "".join(ink.rect(x + 4, y + 8, 166, 176, "paper", rx=6, width=1.5) for x, y in places)
    return ink.rect(2, 2, w - 4, h - 4, "wood 2", rx=10, width=3) + cells


def piece_tray(ink):
    w, h = PIECE_TRAY
    x0, y0 = TRAY_FIRST_PIECE
    wells = "".join(
        ink.rect(x0 + TRAY_PIECE_STEP * i - 2, y0 - 2, TRAY_PIECE_SIZE + 4, TRAY_PIECE_SIZE + 4,
                 "wood 4", rx=4, width=1.2)
        for i in range(8))
    return ink.rect(2, -8, w - 4, h + 6, "wood 2", rx=10, width=3) + wells


def panels(ink):
    body = answer_panel(ink)
    w, h = ANSWER_PANEL
    yield "answer_panel_267.svg", w, h * 3 // 4, _cut(body, w, h * 3 // 4)
    yield "answer_panel_268.svg", w, h, body
    # The left panel's bottom stays at y 316 while its top rises from 247 to 196.
    yield from _rising("left_panel", (263, 264, 265), left_panel(ink), LEFT_PANEL,
                       (247 - 196, 222 - 196, 0))
    yield from _steps("lower_panel", 258, 4, lower_panel(ink), LOWER_PANEL)
    yield from _steps("top_board", 308, 4, top_board(ink), TOP_BOARD)
    yield "top_board_312.svg", TOP_BOARD[0], TOP_BOARD[1], top_board(ink)
    yield from _steps("choice_frame", 285, 4, choice_frame(ink), CHOICE_FRAME)
    yield "choice_frame_289.svg", CHOICE_FRAME[0], CHOICE_FRAME[1], choice_frame(ink)
    yield from _steps("piece_tray", 302, 5, piece_tray(ink), PIECE_TRAY)
    yield "piece_tray_307.svg", PIECE_TRAY[0], PIECE_TRAY[1], piece_tray(ink)


def _plate(ink, w, h, pressed, face):
    dy = 2 if pressed else 0
    fill = "cream 1" if pressed else face
    return ink.rect(1.5, 1.5 + dy, w - 3, h - 5, fill, rx=6, width=2.5), dy


def _round(ink, size, pressed, face):
    dy = 2 if pressed else 0
    r = size / 2 - 2.5
    return ink.circle(size / 2, size / 2 - 1 + dy, r, "cream 1" if pressed else face, width=2.5), dy


def _tick(ink, x, y, s):
    return ink.path(f"M{n(x)} {n(y + s * 0.5)} L{n(x + s * 0.35)} {n(y + s * 0.85)} "
                    f"L{n(x + s)} {n(y)}", None, width=3.5)


def _cross(ink, x, y, s):
    return (ink.line(x, y, x + s, y + s, 3.5) + ink.line(x + s, y, x, y + s, 3.5))


def buttons(ink):
    w, h = YES_NO_SIZE
    for picture, pressed in ((269, False), (270, True)):
        plate, dy = _plate(ink, w, h, pressed, "frog 4")
        icon = _tick(ink, 10, 5, 10) + _text(ink, 56, 15, 14, "YES")
        yield f"yes_{picture}.svg", w, h, plate + group(icon, 0, dy)
    for picture, pressed in ((271, False), (272, True)):
        plate, dy = _plate(ink, w, h, pressed, "roof 4")
        icon = _cross(ink, 11, 6, 8) + _text(ink, 56, 15, 14, "NO")
        yield f"no_{picture}.svg", w, h, plate + group(icon, 0, dy)
    # The hints: a question mark on a round yellow button.
    for first, size in ((281, 40), (283, 36)):
        for picture, pressed in ((first, False), (first + 1, True)):
            plate, dy = _round(ink, size, pressed, "gold 4")
            mark = _text(ink, size / 2, size / 2 + size * 0.2, round(size * 0.6), "?")
            yield f"hint_{picture}.svg", size, size, plate + group(mark, 0, dy)
    # The answer buttons 1 to 4, over the four choices.
    for k in range(4):
        for pressed in (False, True):
            picture = 290 + 2 * k + (1 if pressed else 0)
            plate, dy = _plate(ink, 40, 32, pressed, "sky 4")
            yield f"answer_{picture}.svg", 40, 32, plate + group(_text(ink, 20, 21, 18, str(k + 1)), 0, dy)
    # The net puzzle's check: a tick on a green plate.
    for picture, pressed in ((317, False), (318, True)):
        plate, dy = _plate(ink, 76, 30, pressed, "frog 4")
        icon = _tick(ink, 10, 7, 13) + _text(ink, 48, 19, 13, "Check")
        yield f"check_{picture}.svg", 76, 30, plate + group(icon, 0, dy)
    # The frames that light a pressed choice, one for each of the four places.
    fw, fh = CHOICE_FRAME_SIZE
    for k in range(4):
        yield (f"choice_lit_{298 + k}.svg", fw, fh,
               ink.rect(3, 3, fw - 6, fh - 6, "gold 3", rx=10, width=2.5) +
               ink.rect(8, 8, fw - 16, fh - 16, "gold 4", rx=6, stroke=False))


def furniture(ink):
    yield from panels(ink)
    yield from buttons(ink)
