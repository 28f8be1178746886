"""The robot guide: its waving poses (380..382) on the painting screen, standing at stage
(321, 119) where the talking robot stood, and its poses on the problem screen (429 standing
with 430 and 432 its mouth opening as it speaks, 441..445 explaining, 450 in between, 451
waiting, 453 and 454 greeting)."""

import characters
from svg import group

# The robot is drawn around its feet; its antenna reaches 174 pixels above them.
HAT_TOP = 174
# Where the robot's mouth lies in its picture.
MOUTH = (60, HAT_TOP - 108)

# Problem-screen poses: picture and the robot's builder arguments.
POSES = (
    (429, {}),
    (441, {"wave": 0.3}),
    (442, {"wave": 0.9, "look": 0.5}),
    (443, {"wave": 1.0, "look": 0.8}),
    (444, {"wave": 0.6}),
    (445, {"wave": 0.7, "tilt": 4}),
    (450, {"step": 0.5, "look": -0.3}),
    (451, {"glow": 0, "look": -0.6, "squash": 0.97}),
    (453, {"wave": 0.8, "tilt": -3}),
    (454, {"wave": 1.0, "tilt": -5}),
)


def _robot(ink, **kwargs):
    return group(characters.robot(ink, **kwargs), dx=60, dy=HAT_TOP)


def guide_pictures(ink):
    for picture, wave in ((380, 0.0), (381, 0.5), (382, 1.0)):
        yield f"guide_{picture}.svg", 120, 180, _robot(ink, wave=wave)
    for picture, kwargs in POSES:
        yield f"guide_{picture}.svg", 120, 180, _robot(ink, **kwargs)
    # Talking: the mouth half and wide open over the standing pose.
    for picture, height in ((430, 4), (432, 8)):
        mouth = ink.rect(MOUTH[0] - 6, MOUTH[1] - height / 2, 12, height, "ink", rx=height / 2, stroke=False)
        yield f"guide_{picture}.svg", 120, 180, _robot(ink) + mouth
