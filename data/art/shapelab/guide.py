"""The robot guide's waving poses (380..382) on the painting screen, standing at stage
(321, 119) where the talking robot stood."""

import characters
from svg import group

# The robot is drawn around its feet; its antenna reaches 174 pixels above them.
HAT_TOP = 174


def guide_pictures(ink):
    for picture, wave in ((380, 0.0), (381, 0.5), (382, 1.0)):
        yield f"guide_{picture}.svg", 120, 180, group(characters.robot(ink, wave=wave), dx=60, dy=HAT_TOP)
