"""The panels the number line opens over the dimmed pond: the choice panel (what to do on the
line, and which line) and the button that opens it, the twin choice panel of a two-player game
(the type of problem and the kind of number, or everything mixed), the score panel, their OK
and Cancel buttons, and the scoreboard at the top of the screen with its round markers."""

from panels import label

CHOICE_PANEL = (440, 236)
MODE_BUTTON = (112, 56)
LINE_BUTTON = (80, 58)
OK_BUTTON = (62, 36)
CHOOSE_BUTTON = (64, 36)
TWIN_PANEL = (480, 240)
MIXED_BUTTON = (100, 80)
SCORE_PANEL = (424, 292)
BOARD = (88, 28)


def board(ink, width, height):
    """A panel: a wooden frame round a light board."""
    return (ink.rect(2, 2, width - 4, height - 4, "wood 3", rx=14, width=3) +
            ink.rect(12, 12, width - 24, height - 24, "plate 3", rx=8, width=2))


def toggle(ink, width, height, pressed):
    """A button of a group; chosen, it sits lower, darker and ringed in gold."""
    dy = 2 if pressed else 0
    fill = "sky 2" if pressed else "sky 4"
    body = ink.rect(2, 2 + dy, width - 4, height - 6, fill, rx=8, width=2)
    if pressed:
        body += (f'<rect x="5" y="{5 + dy}" width="{width - 10}" height="{height - 12}" rx="6" '
                 f'fill="none" stroke="{ink.pal["gold 3"]}" stroke-width="3"/>')
    return body


def mode_button(ink, mode, pressed):
    """Going to a number (a hop to a flag), adding and subtracting, or hops of one length."""
    width, height = MODE_BUTTON
    dy = 2 if pressed else 0
    body = toggle(ink, width, height, pressed)
    base = 40 + dy
    body += ink.line(10, base, 102, base, width=2)
    if mode == 0:
        body += ink.path(f"M20 {base} Q50 {base - 34} 80 {base}", None, width=2.5)
        body += ink.path(f"M80 {base} L80 {base - 24} L94 {base - 19} L80 {base - 14}", "red 3",
                         width=1.5)
    elif mode == 1:
        body += label(ink, 36, 32 + dy, "+", 30) + label(ink, 76, 32 + dy, "\u2212", 30)
    else:
        for k in range(3):
            x = 14 + 28 * k
            body += ink.path(f"M{x} {base} Q{x + 14} {base - 26} {x + 28} {base}", None,
                             width=2.5)
    return body


def line_button(ink, top, big, pressed):
    """A line to choose: its span on top, a number of its kind big below."""
    width, height = LINE_BUTTON
    dy = 2 if pressed else 0
    return (toggle(ink, width, height, pressed) + label(ink, width / 2, 18 + dy, top, 12) +
            label(ink, width / 2, 44 + dy, big, 20))


def ok_button(ink, ok, pressed):
    """OK (a tick on green) or Cancel (a cross on red)."""
    width, height = OK_BUTTON
    dy = 2 if pressed else 0
    fill = ("reed 1" if pressed else "reed 3") if ok else ("red 2" if pressed else "red 3")
    body = ink.rect(2, 2 + dy, width - 4, height - 6, fill, rx=8, width=2)
    if ok:
        mark = f"M20 {16 + dy} L28 {24 + dy} L43 {9 + dy}"
    else:
        mark = f"M22 {8 + dy} L40 {24 + dy} M40 {8 + dy} L22 {24 + dy}"
    return body + (f'<path d="{mark}" fill="none" stroke="{ink.pal["white"]}" stroke-width="5" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')


def choose_button(ink, pressed):
    """The button that opens the choice panel: a board with a list, its first line chosen."""
    width, height = CHOOSE_BUTTON
    dy = 2 if pressed else 0
    fill = "sky 2" if pressed else "sky 4"
    body = ink.rect(2, 2 + dy, width - 4, height - 6, fill, rx=8, width=2)
    for k, y in enumerate((10, 17, 24)):
        body += ink.circle(16, y + dy, 3, "gold 3" if k == 0 else "white", width=1.5)
        body += ink.line(24, y + dy, 50, y + dy, width=3)
    return body


def kind_button(ink, text, pressed):
    """A kind of number for a two-player game: whole numbers, fractions or decimals."""
    width, height = MODE_BUTTON
    dy = 2 if pressed else 0
    return toggle(ink, width, height, pressed) + label(ink, width / 2, 37 + dy, text, 26)


def mixed_button(ink, pressed):
    """Every type of problem mixed: three small cards fanned out."""
    width, height = MIXED_BUTTON
    dy = 2 if pressed else 0
    body = toggle(ink, width, height, pressed)
    for k, (text, angle) in enumerate((("+", -14), ("7", 0), ("×", 14))):
        cx = 30 + 20 * k
        card = (ink.rect(cx - 13, 16 + dy, 26, 36, "plate 3", rx=4, width=1.5) +
                label(ink, cx, 41 + dy, text, 20))
        body += f'<g transform="rotate({angle} {cx} {60 + dy})">{card}</g>'
    return body


def score_board(ink):
    """The score panel: the frame, and a slate under the rows of names and numbers."""
    width, height = SCORE_PANEL
    return board(ink, width, height) + ink.rect(14, 138, width - 28, 96, "cream 2", rx=6,
                                                width=1.5)


def scoreboard(ink):
    """The little board under the score that carries the round markers."""
    width, height = BOARD
    return ink.rect(1, 1, width - 2, height - 2, "wood 3", rx=6, width=2)


# The backdrop (picture 19, at the stage's corner) under the two players' scores: a window for
# each score where its cover shuts, player 0's at (99, 5) and player 1's at (392, 5), each with a
# coin on its outer side; the score's text (139..241 and 399..501) shows in the window.
BACKDROP = (540, 38)
SCORE_WINDOWS = ((99, 5), (392, 5))
SCORE_WINDOW = (146, 30)


def backdrop(ink):
    width, height = SCORE_WINDOW
    body = ""
    for player, (x, y) in enumerate(SCORE_WINDOWS):
        body += ink.rect(x - 2, y - 2, width + 4, height + 4, "wood 3", rx=8, width=2)
        body += ink.rect(x + 3, y + 3, width - 6, height - 6, "plate 3", rx=5, width=1.5)
        coin_x = x + 20 if player == 0 else x + width - 20
        body += ink.circle(coin_x, y + height / 2, 9, "gold 3", width=1.5)
        body += ink.circle(coin_x, y + height / 2, 5, "gold 4", stroke=False)
    return body


def marker(ink, size):
    """A round marker: a gold coin."""
    r = size / 2 - 1
    return ink.circle(size / 2, size / 2, r, "gold 3", width=1.5)


# The choice panel's lines, in the order of their buttons: span and a number of the line's kind.
LINES = (("0 to 1", "0.1"), ("0 to 1", "\u00bc"), ("0 to 10", "2.5"), ("0 to 100", "50"),
         ("0 to 1000", "500"))
MODE_PICTURES = ((886, 899), (887, 881), (888, 880))
LINE_PICTURES = ((891, 870), (889, 869), (892, 868), (893, 867), (894, 866))


def pictures(ink):
    """(file name, width, height, SVG body) for the panels' pictures."""
    for pressed, picture in ((False, 36), (True, 37)):
        yield f"choose_{picture}.svg", *CHOOSE_BUTTON, choose_button(ink, pressed)
    yield "choice_890.svg", *CHOICE_PANEL, board(ink, *CHOICE_PANEL)
    for mode, ids in enumerate(MODE_PICTURES):
        for pressed, picture in zip((False, True), ids):
            yield f"choice_{picture}.svg", *MODE_BUTTON, mode_button(ink, mode, pressed)
    for (top, big), ids in zip(LINES, LINE_PICTURES):
        for pressed, picture in zip((False, True), ids):
            yield f"choice_{picture}.svg", *LINE_BUTTON, line_button(ink, top, big, pressed)
    yield "twin_874.svg", *TWIN_PANEL, board(ink, *TWIN_PANEL)
    for text, ids in (("7", (13, 879)), ("½", (14, 878)), ("0.5", (15, 872))):
        for pressed, picture in zip((False, True), ids):
            yield f"twin_{picture}.svg", *MODE_BUTTON, kind_button(ink, text, pressed)
    yield "twin_16.svg", *MIXED_BUTTON, mixed_button(ink, False)
    yield "twin_871.svg", *MIXED_BUTTON, mixed_button(ink, True)
    yield "score_876.svg", *SCORE_PANEL, score_board(ink)
    yield "scoreboard_118.svg", *BOARD, scoreboard(ink)
    yield "backdrop_19.svg", *BACKDROP, backdrop(ink)
    yield "marker_117.svg", 12, 12, marker(ink, 12)
    yield "marker_119.svg", 10, 10, marker(ink, 10)
    for ok, ids in ((True, (895, 896)), (False, (897, 898))):
        for pressed, picture in zip((False, True), ids):
            yield f"ok_{picture}.svg", *OK_BUTTON, ok_button(ink, ok, pressed)
