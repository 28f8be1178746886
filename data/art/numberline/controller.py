"""The controller's own pictures: the blinking hint arrows a piece points with while it explains
the screen, the game buttons, the title, the turn button and the covers over the scores."""

from overlay_panels import CHOOSE_BUTTON
from panels import label

# The free-play button, and the game button below it (8, 402), fit left of row 0's slate.
GAME_BUTTON = (74, 22)
# The one- and two-player buttons either side of the title at the top (258, 7) and (360, 6).
PLAYERS_BUTTON = (28, 28)
TITLE = (72, 22)
# The turn button (84, 442), right of the back button.
TURN_BUTTON = (34, 30)
# A score cover shut over a player's score at the top; opening, it rolls up to a thin roll.
COVER = (146, 30)
COVER_ROLL = (66, 10)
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
    yield from more_pictures(ink)


def players_button(ink, players, pressed):
    """One or two little figures on a round-cornered board."""
    width, height = PLAYERS_BUTTON
    dy = 1 if pressed else 0
    fill = "reed 1" if pressed else "reed 3"
    body = ink.rect(1, 1 + dy, width - 2, height - 3, fill, rx=6, width=2)
    xs = (width / 2,) if players == 1 else (width / 2 - 6, width / 2 + 6)
    for x in xs:
        body += ink.circle(x, 9 + dy, 3.5, "gold 3", width=1.2)
        body += ink.rect(x - 4, 14 + dy, 8, 8, "gold 3", rx=3, width=1.2)
    return body


def title(ink, text):
    """The game's name on a sign between the player buttons."""
    width, height = TITLE
    return ink.rect(1, 1, width - 2, height - 2, "cream 2", rx=6, width=1.5) + label(
        ink, width / 2, 15, text, 12)


def turn_button(ink, player, pressed):
    """Whose turn it is: the frog's green or the otter's brown, with the player's number."""
    width, height = TURN_BUTTON
    dy = 1 if pressed else 0
    fill = ("reed 1" if pressed else "reed 3") if player == 0 else ("wood 2" if pressed else "wood 4")
    return (ink.rect(2, 1 + dy, width - 4, height - 3, fill, rx=10, width=2) +
            label(ink, width / 2, 20 + dy, str(player + 1), 16, "white"))


def cover_lid(ink, width, height):
    """A wooden lid over a score; the lower it is drawn, the further it has rolled up."""
    body = ink.rect(1, 1, width - 2, height - 2, "wood 4", rx=min(6, height / 2 - 1), width=2)
    for x in range(16, width - 8, 18):
        body += ink.line(x, 3, x, height - 3, width=1)
    return body


def choose_level_button(ink, pressed):
    """The ladder's levels: a board with a little ladder."""
    width, height = CHOOSE_BUTTON
    dy = 2 if pressed else 0
    fill = "sky 2" if pressed else "sky 4"
    body = ink.rect(2, 2 + dy, width - 4, height - 6, fill, rx=8, width=2)
    body += ink.line(24, 6 + dy, 24, 28 + dy, width=2.5) + ink.line(40, 6 + dy, 40, 28 + dy, width=2.5)
    for y in (10, 17, 24):
        body += ink.line(24, y + dy, 40, y + dy, width=2)
    return body


def more_pictures(ink):
    for pressed, picture in ((False, 40), (True, 41)):
        yield f"game_{picture}.svg", *GAME_BUTTON, game_button(ink, "Game", pressed)
    for players, pictures_ in ((1, (46, 47)), (2, (48, 49))):
        for pressed, picture in zip((False, True), pictures_):
            yield f"players_{picture}.svg", *PLAYERS_BUTTON, players_button(ink, players, pressed)
    yield "title_122.svg", *TITLE, title(ink, "1 player")
    yield "title_123.svg", *TITLE, title(ink, "2 players")
    for player in (0, 1):
        for pressed in (False, True):
            picture = 124 + 2 * player + (1 if pressed else 0)
            yield f"turn_{picture}.svg", *TURN_BUTTON, turn_button(ink, player, pressed)
    for pressed, picture in ((False, 34), (True, 35)):
        yield f"choose_{picture}.svg", *CHOOSE_BUTTON, choose_level_button(ink, pressed)
    # Cover 0 (90-93) and cover 1 (94-97): the roll, then the lid ever lower, then shut.
    width, height = COVER
    for first in (90, 94):
        yield f"cover_{first}.svg", *COVER_ROLL, cover_lid(ink, *COVER_ROLL)
        for k, h in enumerate((12, 20), start=1):
            yield f"cover_{first + k}.svg", width, h, cover_lid(ink, width, h)
        yield f"cover_{first + 3}.svg", width, height, cover_lid(ink, width, height)
