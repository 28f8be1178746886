"""The control panel's pictures: the go button, the number strip's cards and arrows, and the
entry panel's caret, fraction bars and typing pointer."""

from svg import n

DIGIT_CARD = (22, 24)
VALUE_CARD = (44, 24)
STRIP_ARROW = (14, 22)
GO_BUTTON = (84, 32)
BAR = (50, 50)


def label(ink, x, y, text, size, colour="ink"):
    """Text in Andika Bold, centred on x, its baseline at y."""
    return (f'<text x="{n(x)}" y="{n(y)}" font-family="Andika" font-weight="bold" '
            f'font-size="{n(size)}" text-anchor="middle" fill="{ink.pal[colour]}">{text}</text>')


def card(ink, width, height, pressed):
    """A blank card of the strip; pressed, it sits lower and a step darker."""
    dy = 2 if pressed else 0
    fill = "plate 1" if pressed else "plate 3"
    return ink.rect(1, 1 + dy, width - 2, height - 4, fill, rx=4, width=2)


def digit_card(ink, index, pressed):
    """Card 0-9 with its digit, card 10 the backspace (an arrow pointing left)."""
    width, height = DIGIT_CARD
    dy = 2 if pressed else 0
    body = card(ink, width, height, pressed)
    if index < 10:
        return body + label(ink, width / 2, 17 + dy, str(index), 17)
    return body + ink.path(f"M17 {11 + dy} L6 {11 + dy} M10 {7 + dy} L6 {11 + dy} L10 {15 + dy}",
                           None, width=2)


def value_card(ink, pressed):
    width, height = VALUE_CARD
    return card(ink, width, height, pressed)


def strip_arrow(ink, right, pressed):
    dy = 2 if pressed else 0
    fill = "gold 2" if pressed else "gold 3"
    tip = "M3 {a} L11 {b} L3 {c} Z" if right else "M11 {a} L3 {b} L11 {c} Z"
    return ink.path(tip.format(a=3 + dy, b=11 + dy, c=19 + dy), fill, width=2)


def go_button(ink, pressed):
    """The go button: a green board with "Go!" and an arrow."""
    width, height = GO_BUTTON
    dy = 2 if pressed else 0
    fill = "reed 1" if pressed else "reed 3"
    return (ink.rect(2, 2 + dy, width - 4, height - 6, fill, rx=10) +
            label(ink, 34, 22 + dy, "Go!", 18, "white") +
            ink.path(f"M56 {15 + dy} L72 {15 + dy} M66 {9 + dy} L72 {15 + dy} L66 {21 + dy}",
                     None, width=3))


def caret(ink):
    """The typing caret: a thin upright bar."""
    return f'<rect x="0" y="0" width="3" height="28" fill="{ink.pal["ink"]}"/>'


def fraction_bar(ink):
    """The bar between a typed numerator and denominator."""
    return f'<rect x="3" y="24" width="44" height="3" rx="1" fill="{ink.pal["ink"]}"/>'


def typing_pointer(ink):
    """The mouse pointer over a field one can type in: an I-beam, its hot spot in the middle."""
    p = ink.pal
    return (f'<path d="M10 4 L22 4 M16 4 L16 28 M10 28 L22 28" fill="none" stroke="{p["white"]}" '
            f'stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M10 4 L22 4 M16 4 L16 28 M10 28 L22 28" fill="none" stroke="{p["ink"]}" '
            f'stroke-width="2" stroke-linecap="round"/>')


def pictures(ink):
    """(file name, width, height, SVG body) for the control panel's pictures."""
    for pressed, picture in ((False, 42), (True, 43)):
        yield f"go_{picture}.svg", *GO_BUTTON, go_button(ink, pressed)
    for pressed, picture in ((False, 216), (True, 217)):
        yield f"card_{picture}.svg", *VALUE_CARD, value_card(ink, pressed)
    for index in range(11):
        yield f"card_{218 + index}.svg", *DIGIT_CARD, digit_card(ink, index, False)
        yield f"card_{229 + index}.svg", *DIGIT_CARD, digit_card(ink, index, True)
    for right, ids in ((True, (882, 883)), (False, (884, 885))):
        for pressed, picture in zip((False, True), ids):
            yield f"strip_arrow_{picture}.svg", *STRIP_ARROW, strip_arrow(ink, right, pressed)
    yield "caret_580.svg", 3, 28, caret(ink)
    yield "bar_168.svg", *BAR, fraction_bar(ink)
    yield "bar_169.svg", *BAR, fraction_bar(ink)
    yield "pointer_581.svg", 32, 32, typing_pointer(ink)
