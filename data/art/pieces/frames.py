"""Every picture of the two swimmers as a few pose numbers.

A piece's pictures are drawn so that the point where the swimmer meets the water lies where the
game anchors the picture on the line: (40, 53) facing right and (41, 53) facing left in normal
mode, the hop frames' foot offsets in arc mode. Facing left is the facing-right drawing mirrored.
"""

from scenery import star
from svg import group

import swimmers

LINE_CANVAS = (84, 64)
ARC_CANVAS = (84, 76)
PORTRAIT_CANVAS = (70, 70)
SCALE = {0: 0.55, 1: 0.46}
# Where the feet are drawn in a portrait, and at what scale, so the head fills the badge.
PORTRAIT_FEET = {0: (35, 80), 1: (35, 104)}
PORTRAIT_SCALE = {0: 0.8, 1: 0.85}

NORMAL_FEET = {"right": (40, 53), "left": (41, 53)}
# The arc hop frames' foot offsets, frames 0..3 (take-off, rising, top, landing).
ARC_FEET = {
    "right": [(43, 60), (36, 68), (38, 61), (36, 68)],
    "left": [(30, 60), (34, 68), (39, 61), (34, 68)],
}
ARC_STAND_FEET = {"right": (43, 60), "left": (30, 60)}

STAND = {"look": 0.7}
PADDLE = [dict(look=0.7, squash=0.9, lift=2), dict(look=0.7, squash=0.95, wave=0.35)]
SWIM = [dict(look=0.8, squash=0.72, rotate=22), dict(look=0.8, squash=0.78, rotate=16, wave=0.6)]
DIVE = dict(look=0.9, squash=1.05, lift=4, rotate=28)
HOP = [dict(look=0.6, squash=0.86), dict(look=0.6, squash=1.08, lift=6, rotate=10),
       dict(look=0.3, squash=1.05, lift=2), dict(look=0.6, squash=0.92, lift=4, rotate=-6)]
# Half way round when turning: the eyes to the front, crouched a little for the small hop.
TURN = dict(look=0.0, squash=0.94, lift=2)
# Portrait faces of the leaps and celebrations: an open-mouthed "whee" and a happy squint.
WHEE = dict(look=0.0, talk=1.0, puff=0.3, wave=1.0)
HAPPY = dict(look=0.0, blink=1, wave=0.7)

# Picture ids of each player (module 2).
IDS = {
    0: {
        "stand": {"left": 620, "right": 604},
        "paddle": {"left": (610, 611), "right": (612, 613)},
        "swim": {"left": (614, 615), "right": (617, 618)},
        "dive": {"left": 622, "right": 630},
        "arc stand": {"left": 771, "right": 781},
        "hop": {"left": (772, 764, 765, 766), "right": (782, 761, 762, 763)},
        "turn": {"right": 641, "left": 642},
        "arc turn": {"right": 643, "left": 644},
        "faces": {645: WHEE, 646: HAPPY},
        "portrait": 554,
        "mouths": (555, 556, 557),
        "arc portraits": {568: {"look": 0.2}, 569: {"puff": 0.6}, 570: {"talk": 0.5},
                          571: {"wave": 0.8}, 572: {"blink": 1}, 573: {"talk": 1.0, "wave": 0.5}},
    },
    1: {
        "stand": {"left": 360, "right": 354},
        "paddle": {"left": (361, 362), "right": (364, 365)},
        "swim": {"left": (366, 367), "right": (369, 370)},
        "dive": {"left": 374, "right": 383},
        "arc stand": {"left": 701, "right": 711},
        "hop": {"left": (702, 695, 696, 697), "right": (712, 692, 693, 694)},
        "turn": {"right": 651, "left": 652},
        "arc turn": {"right": 653, "left": 654},
        "faces": {655: WHEE, 656: HAPPY},
        "portrait": 514,
        "mouths": (516, 517, 518),
        "arc portraits": {515: {"look": 0.2}, 532: {"talk": 0.5}, 533: {"wave": 0.8},
                          534: {"blink": 1}, 535: {"talk": 1.0, "wave": 0.5}},
    },
}
NAMES = {0: "frog", 1: "otter"}


def piece(ink, player, canvas, feet, facing, pose):
    """A line frame: the swimmer at the given feet point, mirrored when facing left."""
    pose = dict(pose)
    rotate = pose.pop("rotate", 0)
    s = SCALE[player]
    body = group(swimmers.DRAW[player](ink, **pose), rotate=rotate)
    sx = s if facing == "right" else -s
    return canvas[0], canvas[1], group(body, feet[0], feet[1], sx, s)


def portrait(ink, player, pose):
    """The talking portrait: the swimmer's head and shoulders in a round badge."""
    w, h = PORTRAIT_CANVAS
    r = w / 2 - 2
    fx, fy = PORTRAIT_FEET[player]
    s = PORTRAIT_SCALE[player]
    body = group(swimmers.DRAW[player](ink, **{"look": 0.3, **pose}), fx, fy, s, s)
    badge = ink.circle(w / 2, h / 2, r, "sky 4" if player == 0 else "cream 3")
    ring = ink.circle(w / 2, h / 2, r, None)
    clip = (f'<clipPath id="badge"><circle cx="{w / 2}" cy="{h / 2}" r="{r}"/></clipPath>'
            f'<g clip-path="url(#badge)">{body}</g>')
    return w, h, badge + clip + ring


def splash(ink, size, facing):
    """A splash of water behind a swimmer, size 0..3 (growing, then breaking up)."""
    w, h = 40, 30
    out = []
    drops = [(20, 24, 9, 4), (12, 18, 4, 5), (28, 16, 4, 6), (20, 10, 3, 4), (7, 8, 3, 3),
             (33, 6, 3, 3)]
    for k, (x, y, rx, ry) in enumerate(drops[: 2 + size]):
        out.append(ink.ellipse(x, y + (3 - size) * 2, rx + size, ry + size * 0.5,
                               "sky 2" if k % 2 else "white", width=2))
    body = "".join(out)
    if facing == "right":
        body = group(body, w, 0, -1, 1)
    return w, h, body


def fly_lines(ink, facing):
    """Speed lines left behind a piece that takes off."""
    w, h = 60, 40
    out = [ink.line(6, 8 + 8 * k, 50 - 8 * (k % 2), 8 + 8 * k, 3, "sky 2") for k in range(4)]
    body = "".join(out)
    if facing == "left":
        body = group(body, w, 0, -1, 1)
    return w, h, body


def ripple(ink, size):
    """Rings spreading on the water where a piece turns or comes down, size 0..2."""
    w, h = 36 + 24 * size, 12 + 4 * size
    rings = [(w / 2 - 2, h / 2 - 2, "white")]
    if size > 0:
        rings.append((w / 2 - 12, h / 2 - 4, "sky 2"))
    out = [f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{rx}" ry="{ry}" fill="none" '
           f'stroke="{ink.pal[colour]}" stroke-width="2.5"/>' for rx, ry, colour in rings]
    return w, h, "".join(out)


def twinkle(ink, size):
    """A star of a celebration, small or big."""
    r = 7 if size == 0 else 11
    w = h = 2 * r + 6
    return w, h, star(ink, w / 2, h / 2, r, "gold 3")


def bubble(ink, size):
    """A shining bubble rising from a happy swimmer, small or big."""
    r = 5 if size == 0 else 8
    w = h = 2 * r + 6
    return w, h, (ink.circle(w / 2, h / 2, r, "sky 4", width=2) +
                  ink.circle(w / 2 - r / 3, h / 2 - r / 3, r / 3, "white", stroke=False))


def cloud(ink):
    """A small cloud that a piece flying far away passes."""
    w, h = 64, 30
    puffs = [(16, 18, 11), (30, 12, 12), (46, 17, 11), (30, 20, 10)]
    body = "".join(ink.circle(x, y, r, "white", width=2) for x, y, r in puffs)
    return w, h, body + "".join(ink.circle(x, y, r - 2, "white", stroke=False) for x, y, r in puffs)


def score_bubble(ink):
    """The bubble a collected target's points are written on."""
    w = h = 48
    return w, h, (ink.circle(24, 24, 21, "gold 4", width=2.5) +
                  ink.circle(16, 15, 5, "white", stroke=False))


def pictures(ink):
    """(file name, width, height, SVG body) for every picture of the pieces."""
    for player, ids in IDS.items():
        name = NAMES[player]
        for facing in ("left", "right"):
            feet = NORMAL_FEET[facing]
            yield (f"{name}_{ids['stand'][facing]}.svg",
                   *piece(ink, player, LINE_CANVAS, feet, facing, STAND))
            for picture, pose in zip(ids["paddle"][facing], PADDLE):
                yield f"{name}_{picture}.svg", *piece(ink, player, LINE_CANVAS, feet, facing, pose)
            for picture, pose in zip(ids["swim"][facing], SWIM):
                yield f"{name}_{picture}.svg", *piece(ink, player, LINE_CANVAS, feet, facing, pose)
            yield (f"{name}_{ids['dive'][facing]}.svg",
                   *piece(ink, player, LINE_CANVAS, feet, facing, DIVE))
            yield (f"{name}_{ids['arc stand'][facing]}.svg",
                   *piece(ink, player, ARC_CANVAS, ARC_STAND_FEET[facing], facing, STAND))
            for picture, foot, pose in zip(ids["hop"][facing], ARC_FEET[facing], HOP):
                yield f"{name}_{picture}.svg", *piece(ink, player, ARC_CANVAS, foot, facing, pose)
        for facing in ("left", "right"):
            yield (f"{name}_{ids['turn'][facing]}.svg",
                   *piece(ink, player, LINE_CANVAS, NORMAL_FEET[facing], facing, TURN))
            yield (f"{name}_{ids['arc turn'][facing]}.svg",
                   *piece(ink, player, ARC_CANVAS, ARC_STAND_FEET[facing], facing, TURN))
        for picture, pose in ids["faces"].items():
            yield f"{name}_{picture}.svg", *portrait(ink, player, pose)
        yield f"{name}_{ids['portrait']}.svg", *portrait(ink, player, {})
        for k, picture in enumerate(ids["mouths"]):
            yield f"{name}_{picture}.svg", *portrait(ink, player, {"talk": (k + 1) / 3})
        for picture, pose in ids["arc portraits"].items():
            yield f"{name}_{picture}.svg", *portrait(ink, player, pose)
    for k in range(4):
        yield f"splash_{397 + k}.svg", *splash(ink, k, "left")
        yield f"splash_{401 + k}.svg", *splash(ink, k, "right")
    yield "fly_410.svg", *fly_lines(ink, "left")
    yield "fly_428.svg", *fly_lines(ink, "right")
    for k in range(3):
        yield f"ripple_{661 + k}.svg", *ripple(ink, k)
    for k in range(2):
        yield f"star_{664 + k}.svg", *twinkle(ink, k)
        yield f"bubble_{666 + k}.svg", *bubble(ink, k)
    yield "cloud_668.svg", *cloud(ink)
    yield "score_669.svg", *score_bubble(ink)
