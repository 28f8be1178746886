"""The control panel's moving parts on the deck: the signs that tell which kind of number is
asked, the covers, flaps, signs and backgrounds of the three entry rows, the operator signs and
the plus and minus buttons with their cover, the tags that show whose turn it is and the
shutter over the second player's portrait.

Where each stands (stage pixels) is the code's; the sizes here fit those places: the entry rows'
fields lie at y 382..430, row 0 at x 140..208 (whole) or 91..209, row 1 at 276..344 or 276..394,
row 2 at 411..479 or 461..579."""

from panels import label

COVER_H = 84
# Cover widths by row, whole numbers and the others.
COVER_W = ((88, 134), (104, 152), (104, 150))
FLAP_H = 50
ROW_FLAP_W = (72, 124)
SIGN = (22, 30)
SIGN_BOX = (40, COVER_H)
POINTER_H = 26
TAB = (26, 26)
PLUS_BUTTON = (28, 26)
OPERATOR_COVER = (68, 34)
SHUTTER = (72, 72)
TAGS = ((110, 100), (96, 100))


def lid(ink, width, height, fill="wood 4"):
    """A wooden lid with two planks' grain."""
    p = ink.pal
    return (ink.rect(1, 1, width - 2, height - 2, fill, rx=6, width=2) +
            f'<path d="M8 {height / 3:.1f} L{width - 8} {height / 3:.1f} M8 {2 * height / 3:.1f} '
            f'L{width - 8} {2 * height / 3:.1f}" stroke="{p["wood 2"]}" stroke-width="2" '
            f'stroke-linecap="round"/>')


def cover_frame(ink, step):
    """Frame step (0..4) of a cover coming down over a row: a blind unrolling."""
    width, height = COVER_W[0][0], COVER_H
    drop = max(8, round(height * (step + 1) / 5))
    return lid(ink, width, drop, "wood 3")


def cover(ink, width):
    return lid(ink, width, COVER_H, "wood 3")


def row_flap(ink, width, step):
    """A row's flap, closed (step 0) or folding up (1, 2)."""
    height = (FLAP_H, FLAP_H * 2 // 3, FLAP_H // 3)[step]
    return lid(ink, width, height, "plate 2")


def row_sign(ink, sign):
    """A sign above a row, on a picture as tall as the row's cover so that centring it on the
    cover puts it above the fields: 100 where the piece starts, 101 the jump, 102 where it
    lands, 103 the length of one hop."""
    width = SIGN_BOX[0]
    out = ink.rect(2, 2, width - 4, 18, "cream 2", rx=5, width=1.5)
    if sign == 100:
        out += ink.line(12, 16, 12, 5, width=1.5) + ink.path("M12 5 L22 8 L12 11 Z", "red 3",
                                                            width=1)
        out += ink.line(8, 16, 30, 16, width=1.5)
    elif sign == 101:
        out += ink.path("M8 16 Q20 0 32 16", None, width=2) + ink.path(
            "M32 16 L27 13 M32 16 L32 10", None, width=2)
    elif sign == 102:
        out += ink.circle(20, 11, 6, "gold 3", width=1.5) + ink.circle(20, 11, 2, "red 3",
                                                                        width=1)
    else:
        out += ink.line(8, 14, 32, 14, width=1.5)
        out += ink.line(8, 8, 8, 16, width=1.5) + ink.line(32, 8, 32, 16, width=1.5)
        out += ink.path("M8 8 Q20 0 32 8", None, width=1.5)
    return out


def row_back(ink, width, left, right):
    """A gold ring behind the fields of the row the child types into first."""
    p = ink.pal
    return (f'<rect x="{left}" y="21" width="{right - left}" height="60" rx="9" fill="none" '
            f'stroke="{p["gold 3"]}" stroke-width="4"/>')


def operator_sign(ink, text):
    width, height = SIGN
    return ink.rect(1, 1, width - 2, height - 2, "cream 2", rx=5, width=1.5) + label(
        ink, width / 2, 23, text, 22)


def sign_flap(ink, step):
    """The flap over an operator sign, closed (0) or turning away (1, 2)."""
    width, height = SIGN
    w = (width, width * 2 // 3, width // 3)[step]
    x = (width - w) / 2
    return ink.rect(x + 1, 1, w - 2, height - 2, "wood 4", rx=4, width=1.5)


def plus_button(ink, plus, pressed):
    width, height = PLUS_BUTTON
    dy = 2 if pressed else 0
    fill = "gold 2" if pressed else "gold 3"
    return (ink.rect(2, 2 + dy, width - 4, height - 6, fill, rx=6, width=2) +
            label(ink, width / 2, 19 + dy, "+" if plus else "\u2212", 20))


def operator_cover(ink, step):
    """The lid over the plus and minus buttons: closed (0) or opening (1, 2)."""
    width, height = OPERATOR_COVER
    h = (height, height * 2 // 3, height // 3)[step]
    return lid(ink, width, h, "wood 3")


def pointer(ink, width, text):
    """The answer-kind pointer sliding out left of row 0: a tag, with the kind once out."""
    out = ink.path(f"M1 3 L{width - 2} 3 L{width - 2} {POINTER_H - 3} L1 {POINTER_H - 3} Z",
                   "orange 3", width=1.5)
    if text:
        out += label(ink, width / 2, 19, text, 15)
    return out


def tab(ink, step, text, colour):
    """The answer-kind tab above row 1: it turns to show the kind of number."""
    width, height = TAB
    w = (width, width // 2, width)[step]
    x = (width - w) / 2
    out = ink.rect(x + 1, 1, w - 2, height - 2, colour, rx=5, width=1.5)
    if text:
        out += label(ink, width / 2, 19, text, 14)
    return out


def player_tag(ink, width, height):
    """A gold ring of rays round the portrait of the player whose turn it is."""
    p = ink.pal
    cx, cy = width / 2, height / 2
    rays = "".join(
        f'<path d="M{cx:.1f} {cy - 49:.1f} L{cx - 4:.1f} {cy - 40:.1f} L{cx + 4:.1f} {cy - 40:.1f} Z" '
        f'fill="{p["gold 3"]}" transform="rotate({a} {cx:.1f} {cy:.1f})"/>' for a in range(0, 360, 30))
    return rays + (f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="39" fill="none" stroke="{p["gold 3"]}" '
                   f'stroke-width="4"/>')


def shutter(ink, step):
    """The shutter over the second player's portrait: closed (0) or rolling up (1..3)."""
    width, height = SHUTTER
    h = height - step * height // 4
    p = ink.pal
    out = ink.rect(1, 1, width - 2, h - 2, "wood 3", rx=8, width=2)
    for y in range(10, h - 6, 10):
        out += f'<rect x="6" y="{y}" width="{width - 12}" height="2" fill="{p["wood 2"]}"/>'
    return out


def line_cap(ink, width, left):
    """A post where the jetty ends, over the line's last labels; left is where it starts in the
    picture (the right cap leaves the line's last pixels free)."""
    p = ink.pal
    post = width - left
    return (ink.rect(left + 2, 0, post - 4, 34, "post 1", rx=5, width=2) +
            f'<rect x="{left + 6}" y="4" width="{post - 12}" height="3" fill="{p["post 2"]}"/>')


def pictures(ink):
    """(file name, width, height, SVG body) for the control panel's moving parts."""
    # The posts at the two ends of the line.
    yield "cap_17.svg", 38, 36, line_cap(ink, 38, 0)
    yield "cap_18.svg", 58, 36, line_cap(ink, 58, 20)
    # Answer-kind pointer: in (50, 51), sliding (52), out (53), out with the kind (54, 55).
    for picture, width, text in ((50, 8, ""), (51, 8, ""), (52, 20, ""), (53, 46, ""),
                                 (54, 46, "\u00bd"), (55, 46, "0.5")):
        yield f"kind_{picture}.svg", width, POINTER_H, pointer(ink, width, text)
    # Answer-kind tab: turning (56-58), then the kind shown while going to a number (59, 60, 62)
    # or adding and hopping (61, 63, 64).
    for picture, step, text, colour in ((56, 0, "7", "sky 4"), (57, 1, "", "sky 4"),
                                        (58, 2, "", "sky 4"), (59, 0, "\u00bd", "sky 4"),
                                        (60, 0, "0.5", "sky 4"), (62, 0, "7", "sky 4"),
                                        (61, 0, "7", "gold 3"), (63, 0, "\u00bd", "gold 3"),
                                        (64, 0, "0.5", "gold 3")):
        yield f"kind_{picture}.svg", *TAB, tab(ink, step, text, colour)
    for step in range(5):
        yield f"cover_{67 + step}.svg", COVER_W[0][0], COVER_H, cover_frame(ink, step)
    for row in range(3):
        for parts in (0, 1):
            yield f"cover_{72 + 2 * row + parts}.svg", COVER_W[row][parts], COVER_H, cover(
                ink, COVER_W[row][parts])
    yield "tag_98.svg", *TAGS[0], player_tag(ink, *TAGS[0])
    yield "tag_99.svg", *TAGS[1], player_tag(ink, *TAGS[1])
    for sign in (100, 101, 102, 103):
        yield f"row_sign_{sign}.svg", *SIGN_BOX, row_sign(ink, sign)
    for plus, ids in ((True, (104, 105)), (False, (107, 108))):
        for pressed, picture in zip((False, True), ids):
            yield f"operator_{picture}.svg", *PLUS_BUTTON, plus_button(ink, plus, pressed)
    for picture, text in ((106, "+"), (109, "\u2212"), (113, "\u00d7")):
        yield f"operator_{picture}.svg", *SIGN, operator_sign(ink, text)
    for step in range(3):
        yield f"flap_{110 + step}.svg", *SIGN, sign_flap(ink, step)
    for picture, step in ((114, 0), (115, 1), (116, 2)):
        yield f"operator_{picture}.svg", *OPERATOR_COVER, operator_cover(ink, step)
    for step in range(4):
        yield f"shutter_{134 + step}.svg", *SHUTTER, shutter(ink, step)
    for step in range(3):
        yield f"row_flap_{138 + step}.svg", ROW_FLAP_W[1], FLAP_H, row_flap(ink, ROW_FLAP_W[1], step)
        yield f"row_flap_{141 + step}.svg", ROW_FLAP_W[0], FLAP_H, row_flap(ink, ROW_FLAP_W[0], step)
    # Row backgrounds: row 0 in hops (145 whole, 144 other), row 1 otherwise (147, 146).
    yield "row_back_144.svg", 134, COVER_H, row_back(ink, 134, 4, 128)
    yield "row_back_145.svg", 88, COVER_H, row_back(ink, 88, 3, 83)
    yield "row_back_146.svg", 152, COVER_H, row_back(ink, 152, 23, 153 - 4)
    yield "row_back_147.svg", 104, COVER_H, row_back(ink, 104, 23, 103)
