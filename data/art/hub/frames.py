"""Every frame of the hub's four characters as a few pose numbers.

A frame is (picture id, stage point where the hub's scripts show it, pose). The picture's canvas
is the character's, with the feet at the character's foot point, so the scripts' moves carry the
character; a frame may instead pin the feet to a stage point (`at`), which keeps the body still
while the scripts shift the picture (the frog's idle loop).
"""

import characters
from svg import group

# canvas width, height, where the feet stand in it, and the drawing's scale
CANVAS = {
    "frog": (130, 130, 65, 120, 1.0),
    "bear": (130, 170, 65, 166, 0.8),
    "raccoon": (190, 160, 62, 155, 0.88),
    "robot": (120, 150, 62, 147, 0.8),
}

DRAW = {
    "frog": characters.frog,
    "bear": characters.bear,
    "raccoon": characters.raccoon,
    "robot": characters.robot,
}

HOP = {"lift": 30, "squash": 1.08}
CROUCH = {"squash": 0.86}
FROG_IDLE_FEET = (130, 376)

FRAMES = {
    "frog": [
        (141, (179, 268), {}),
        (142, (155, 234), dict(HOP, look=-0.6)),
        (200, (184, 290), {}),
        (201, (185, 290), {"blink": 1}),
        (202, (188, 290), {"puff": 1.0}),
        (203, (201, 269), dict(CROUCH, look=0.5)),
        (204, (198, 261), dict(HOP, lift=20)),
        (205, (201, 266), dict(CROUCH)),
        (206, (219, 259), dict(HOP, look=0.4)),
        (207, (200, 382), dict(HOP, look=-0.3)),
        (208, (162, 458), dict(HOP, look=-0.6)),
        (209, (81, 458), dict(HOP, look=-0.8)),
        (210, (35, 430), dict(CROUCH, look=-0.8)),
        (211, (-43, 394), dict(HOP, look=0.8)),
        (212, (-24, 362), dict(CROUCH, look=0.8)),
        (213, (-7, 316), dict(HOP, look=0.8)),
        (214, (54, 278), {"look": 0.6, "at": FROG_IDLE_FEET}),
        (215, (49, 277), {"at": FROG_IDLE_FEET}),
        (216, (66, 276), {"puff": 0.5, "at": FROG_IDLE_FEET}),
        (217, (77, 277), {"puff": 1.0, "look": -0.3, "at": FROG_IDLE_FEET}),
    ],
    "bear": [
        (143, (288, 290), {}),
        (144, (276, 272), {"wave": 0.5, "lift": 10}),
        (145, (264, 254), {"wave": 1.0, "lift": 20, "squash": 1.04}),
        (260, (289, 310), {}),
        (261, (289, 310), {"wave": 0.5}),
        (262, (291, 310), {"wave": 1.0, "lean": 3}),
        (263, (289, 310), {"wave": 0.5, "blink": 1}),
        (264, (301, 294), {"step": 1, "look": 0.3}),
        (265, (300, 290), {"step": -1}),
        (266, (290, 290), {"step": 1, "look": -0.4}),
        (267, (288, 349), {"step": -1}),
        (268, (260, 462), {"step": 1, "look": -0.5}),
        (269, (-61, 279), {"step": -1, "look": 0.7, "lean": 4}),
        (270, (-24, 208), {"step": 1, "look": 0.7, "lean": 4}),
        (271, (7, 163), {"step": -1, "look": 0.5, "lean": 2}),
        (272, (24, 110), {"look": 0.5}),
        (273, (24, 109), {"look": 0.5, "squash": 1.01}),
        (274, (24, 110), {"look": 0.5}),
        (275, (24, 112), {"look": 0.5, "blink": 1, "squash": 0.99}),
        (276, (24, 109), {"look": 0.5, "wave": 1.0}),
        (277, (24, 110), {"look": 0.5, "wave": 0.6}),
    ],
    "raccoon": [
        (146, (358, 194), {"step": 1, "turn": 0}),
        (147, (344, 176), {"step": -1, "turn": 20}),
        (148, (326, 157), {"step": 1, "turn": 40}),
        (240, (374, 213), {"look": -0.4}),
        (241, (368, 200), {"step": -1, "turn": 0}),
        (242, (347, 184), {"step": 1, "turn": 20}),
        (243, (314, 179), {"step": -1, "turn": 40}),
        (244, (303, 194), {"step": 1, "turn": 0}),
        (245, (330, 308), {"step": -1, "turn": 20}),
        (246, (377, 404), {"step": 1, "turn": 40}),
        (247, (577, 409), {"step": -1, "turn": 0, "look": -0.8}),
        (248, (533, 384), {"step": 1, "turn": 20, "look": -0.8}),
        (249, (484, 335), {"step": -1, "turn": 40, "look": -0.8}),
        (250, (479, 304), {"step": 1, "turn": 0, "look": -0.6}),
        (251, (441, 267), {"look": -0.5}),
        (252, (441, 267), {"look": -0.5, "wave": 0.6}),
        (253, (441, 267), {"look": -0.5, "wave": 1.0, "blink": 1}),
    ],
    "robot": [
        (149, (477, 183), {}),
        (150, (477, 183), {"wave": 1.0}),
        (151, (445, 150), {"lift": 12, "wave": 0.6, "squash": 1.04}),
        (220, (488, 205), {"look": -0.4}),
        (221, (490, 205), {"look": -0.4, "glow": 0}),
        (222, (488, 205), {"look": -0.4, "tilt": -5}),
        (223, (486, 190), {"step": 1}),
        (224, (456, 181), {"step": -1, "look": -0.7}),
        (225, (410, 198), {"step": 1, "look": -0.7}),
        (226, (367, 229), {"step": -1, "look": -0.4}),
        (227, (424, 352), {"step": 1, "look": 0.4}),
        (228, (478, 421), {"step": -1, "look": 0.6}),
        (229, (586, 228), {"step": 1, "look": -0.7}),
        (230, (540, 192), {"step": -1, "look": -0.7}),
        (231, (493, 152), {"step": 1, "look": -0.5}),
        (232, (440, 113), {"look": -0.5}),
        (233, (440, 112), {"look": -0.5, "glow": 0}),
        (234, (440, 113), {"look": -0.5, "tilt": -4}),
        (235, (440, 114), {"look": -0.5, "wave": 0.5}),
        (236, (440, 113), {"look": -0.5, "blink": 1}),
    ],
}


def frame_svg(ink, who, point, pose):
    """The SVG body of one frame: the character drawn with its feet where the frame wants."""
    width, height, foot_x, foot_y, scale = CANVAS[who]
    pose = dict(pose)
    at = pose.pop("at", None)
    if at is not None:
        foot_x, foot_y = at[0] - point[0], at[1] - point[1]
    body = DRAW[who](ink, **pose)
    return width, height, group(body, foot_x, foot_y, scale, scale)


def all_frames():
    """(character, picture id, stage point, pose) for every frame."""
    for who, frames in FRAMES.items():
        for picture, point, pose in frames:
            yield who, picture, point, pose
