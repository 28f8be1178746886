"""The controller's own pictures: the blinking hint arrows a piece points with while it explains
the screen, and the free-play button."""

from panels import label

# The free-play button, and the game button below it (8, 402), fit left of row 0's slate.
GAME_BUTTON = (74, 22)
# Rings around the parts of the screen a hint names (the ring's picture starts at the hint's
# position, the part a few pixels inside it).
RING = (42, 38)
# (picture, width, height, what it rings or points at)
HINTS = (
    (21, 282, 40, "the number strip"),
    (22, 48, 44, "the go button"),
    (23, *RING, "the left scroll arrow"),
    (24, *RING, "the right scroll arrow"),
    (25, *RING, "the turn button"),
    (26, 32, 36, "the top of the screen: an arrow pointing up"),
    (27, 84, 40, "the choose button"),
)


def ring(ink, width, height):
    """A bright rounded ring just inside the picture's edge."""
    return (ink.rect(3, 3, width - 6, height - 6, None, rx=9, width=5) +
            f'<rect x="3" y="3" width="{width - 6}" height="{height - 6}" rx="9" fill="none" '
            f'stroke="{ink.pal["gold 3"]}" stroke-width="3"/>')


def up_arrow(ink, width, height):
    mid = width / 2
    return ink.path(f"M{mid} 2 L{width - 3} {height / 2} L{mid + 6} {height / 2} "
                    f"L{mid + 6} {height - 2} L{mid - 6} {height - 2} L{mid - 6} {height / 2} "
                    f"L3 {height / 2} Z", "gold 3", width=2.5)


def game_button(ink, text, pressed):
    width, height = GAME_BUTTON
    dy = 1 if pressed else 0
    fill = "plate 1" if pressed else "plate 3"
    return (ink.rect(2, 1 + dy, width - 4, height - 3, fill, rx=6, width=2) +
            label(ink, width / 2, 16 + dy, text, 13))


def pictures(ink):
    """(file name, width, height, SVG body) for the controller's pictures."""
    for picture, width, height, _ in HINTS:
        body = up_arrow(ink, width, height) if picture == 26 else ring(ink, width, height)
        yield f"hint_{picture}.svg", width, height, body
    for pressed, picture in ((False, 38), (True, 39)):
        yield f"game_{picture}.svg", *GAME_BUTTON, game_button(ink, "Free play", pressed)
