#!/usr/bin/env python3
"""Draws the store's goods and price tags (module 5).

    make_goods_art.py GOODS PALETTE OUTDIR

GOODS is store/goods.txt (what each department sells, with each thing's shelf size); PALETTE
the GIMP palette whose colour names the pictures paint with (the hub's). The pictures go to
OUTDIR/store_goods/ as SVG files, named as data/Brel5.manifest lists them:

  goods_NNN     six pictures per thing, from 204 on in goods.txt's order (make_goods.py gives
                the item definitions the same ids): on the shelf (its size in goods.txt), held
                in the hand while it is dragged (a fifth larger), on the counter (the shelf
                size: it stands on the counter top), then three frames of its reaction on the
                counter (leaning left, leaning right, squashed as it lands)
  tag_NNN       the price tags: 122, 123, 124 hang under the shelf's three columns and 125,
                126, 127 are the same tags marked as a deal; 135 stands on the stand by the
                window, 136 is its deal

Each thing is drawn once in a box whose long side is 100 units, scaled to each size with an
outline of about one pixel. A tag leaves the box of its price text plain, so the digits read.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "hub"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "store"))

from svg import Ink, Palette, group, n, svg, write_if_changed  # noqa: E402
from make_goods import FIRST_PICTURE, PICTURES_PER_ITEM, GoodsError, read_goods  # noqa: E402

DRAG_SCALE = 1.2
# The reaction frames: lean left, lean right (degrees about the bottom centre), squash.
LEAN = 10
SQUASH = (1.08, 0.86)

# The tags: id, size, and the box of the price text within it (left, top, right, bottom).
SHELF_TAG = (50, 28, (4, 5, 47, 25))
STAND_TAG = (60, 46, (5, 10, 54, 40))
SHELF_TAG_IDS = (122, 123, 124)
# Each column of the shelf has its own card colour.
SHELF_TAG_CARDS = ("cream 4", "sky 5", "belly 3")
SHELF_DEAL_IDS = (125, 126, 127)
STAND_TAG_ID, STAND_DEAL_ID = 135, 136


# ---- The things. Each draws in a box W x H (the long side 100) with outline width w. ----

def round_fruit(body, light, leaf="leaf 3"):
    def draw(ink, W, H, w):
        return (ink.path(f"M50 24 Q86 6 92 48 Q92 92 62 94 Q50 88 38 94 Q8 92 8 48 Q14 6 50 24 Z",
                         body, width=w)
                + ink.line(50, 24, 54, 6, width=w * 1.4, colour="wood 1")
                + ink.ellipse(68, 12, 14, 7, leaf, width=w * 0.7, rotate=-20)
                + ink.ellipse(28, 44, 8, 14, light, stroke=False, rotate=20))
    return draw


def banana(ink, W, H, w):
    return (ink.path("M6 18 Q30 58 92 36 Q96 46 88 52 Q28 82 4 28 Z", "gold 3", width=w)
            + ink.path("M16 34 Q38 60 84 46", None, width=w * 0.6)
            + ink.rect(2, 12, 8, 12, "wood 1", rx=2, width=w * 0.6)
            + ink.circle(90, 44, 3, "wood 2", stroke=False))


def pear(ink, W, H, w):
    return (ink.path(f"M{W / 2} 14 Q{W * 0.78} 16 {W * 0.72} 48 Q{W - 4} 70 {W * 0.8} 92 "
                     f"Q{W / 2} 102 {W * 0.2} 92 Q4 70 {W * 0.28} 48 Q{W * 0.22} 16 {W / 2} 14 Z",
                     "belly 1", width=w)
            + ink.line(W / 2, 16, W / 2 + 4, 2, width=w * 1.4, colour="wood 1")
            + ink.ellipse(W * 0.34, 70, 6, 12, "belly 3", stroke=False, rotate=15))


def orange(ink, W, H, w):
    dimples = "".join(ink.circle(x, y, 2, "orange 1", stroke=False)
                      for x, y in ((36, 40), (62, 36), (70, 60), (44, 66), (56, 80), (28, 58)))
    return (ink.circle(50, 54, 42, "orange 2", width=w) + dimples
            + ink.ellipse(36, 36, 8, 12, "orange 4", stroke=False, rotate=30)
            + ink.ellipse(60, 12, 14, 6, "leaf 3", width=w * 0.7, rotate=-15))


def lemon(ink, W, H, w):
    return (ink.path("M2 54 Q8 50 12 44 Q24 14 50 12 Q76 14 88 44 Q92 50 98 54 Q92 58 88 64 "
                     "Q76 92 50 94 Q24 92 12 64 Q8 58 2 54 Z", "gold 3", width=w)
            + ink.ellipse(36, 34, 12, 6, "gold 4", stroke=False, rotate=-20)
            + ink.ellipse(62, 12, 14, 6, "leaf 3", width=w * 0.7, rotate=-15))


def loaf(ink, W, H, w):
    slashes = "".join(ink.path(f"M{x} {H * 0.3} Q{x + 8} {H * 0.42} {x + 4} {H * 0.58}", None,
                               width=w * 0.8) for x in (26, 46, 66))
    return (ink.path(f"M4 {H - 4} L4 {H * 0.5} Q6 4 50 4 Q94 4 96 {H * 0.5} L96 {H - 4} Z",
                     "wood 4", width=w)
            + ink.ellipse(34, H * 0.22, 16, 4, "wood 5", stroke=False) + slashes)


def roll(ink, W, H, w):
    return (ink.path(f"M4 {H - 4} Q2 {H * 0.3} 30 {H * 0.14} Q50 4 70 {H * 0.14} Q98 {H * 0.3} 96 "
                     f"{H - 4} Z", "wood 4", width=w)
            + ink.path(f"M30 {H * 0.2} Q40 {H * 0.5} 36 {H * 0.8}", None, width=w * 0.8)
            + ink.path(f"M54 {H * 0.14} Q64 {H * 0.46} 60 {H * 0.8}", None, width=w * 0.8)
            + ink.ellipse(44, H * 0.28, 10, 3, "wood 5", stroke=False))


def cake(ink, W, H, w):
    top = H * 0.28
    return (ink.rect(6, top, 88, H - top - 6, "cream 2", rx=6, width=w)
            + ink.rect(6, top + (H - top) * 0.45, 88, 8, "pink 2", stroke=False)
            + ink.path(f"M6 {top + 4} Q6 {top - 6} 20 {top - 6} L80 {top - 6} Q94 {top - 6} 94 "
                       f"{top + 4} L94 {top + 12} Q86 {top + 20} 78 {top + 12} Q70 {top + 22} 62 "
                       f"{top + 12} Q50 {top + 22} 40 {top + 12} Q30 {top + 22} 22 {top + 12} "
                       f"Q14 {top + 20} 6 {top + 12} Z", "pink 3", width=w)
            + ink.circle(50, top - 12, 8, "apron 2", width=w * 0.8)
            + ink.line(50, top - 20, 56, top - 30, width=w * 0.8, colour="leaf 1")
            + ink.rect(4, H - 8, 92, 5, "stone 3", rx=2, width=w * 0.6))


def cupcake(ink, W, H, w):
    cup = ink.path(f"M{W * 0.12} {H * 0.5} L{W * 0.88} {H * 0.5} L{W * 0.76} {H - 4} "
                   f"L{W * 0.24} {H - 4} Z", "blue 4", width=w)
    stripes = "".join(ink.line(W * f, H * 0.54, W * (0.5 + (f - 0.5) * 0.75), H - 8,
                               width=w * 0.6, colour="blue 2") for f in (0.32, 0.5, 0.68))
    frosting = ink.path(f"M{W * 0.06} {H * 0.52} Q{W * 0.02} {H * 0.3} {W * 0.3} {H * 0.28} "
                        f"Q{W * 0.36} {H * 0.1} {W * 0.6} {H * 0.16} Q{W * 0.96} {H * 0.22} "
                        f"{W * 0.94} {H * 0.52} Z", "pink 3", width=w)
    return (cup + stripes + frosting + ink.circle(W * 0.5, H * 0.1, W * 0.1, "apron 2", width=w * 0.8))


def cookie(ink, W, H, w):
    chips = "".join(ink.ellipse(x, y, 5, 3, "wood 1", stroke=False)
                    for x, y in ((28, H * 0.4), (52, H * 0.3), (70, H * 0.55), (40, H * 0.62),
                                 (80, H * 0.36)))
    return ink.ellipse(50, H / 2, 46, H / 2 - 4, "wood 4", width=w) + chips


def pie(ink, W, H, w):
    lattice = "".join(ink.line(x, H * 0.2, x + 10, H * 0.5, width=w * 0.6, colour="wood 2")
                      for x in (20, 36, 52, 68))
    return (ink.path(f"M4 {H * 0.44} L12 {H - 4} L88 {H - 4} L96 {H * 0.44} Z", "metal 4",
                     width=w)
            + ink.path(f"M2 {H * 0.44} Q6 {H * 0.08} 50 {H * 0.08} Q94 {H * 0.08} 98 {H * 0.44} Z",
                       "wood 5", width=w)
            + lattice)


def ball(colours):
    def draw(ink, W, H, w):
        a, b, c = colours
        return (ink.circle(50, 50, 46, a, width=w)
                + ink.path("M50 4 Q24 50 50 96 Q34 50 50 4 Z", b, width=w * 0.6)
                + ink.path("M50 4 Q76 50 50 96 Q66 50 50 4 Z", c, width=w * 0.6)
                + ink.path("M50 4 Q24 50 50 96 M50 4 Q76 50 50 96", None, width=w)
                + ink.ellipse(30, 28, 9, 6, "white", stroke=False, rotate=-35))
    return draw


def bouncy_ball(ink, W, H, w):
    return (ink.circle(50, 50, 46, "purple 3", width=w)
            + ink.path("M8 56 Q50 30 92 56", None, width=w * 1.2)
            + ink.path("M4 56 Q50 44 96 56 L94 66 Q50 54 6 66 Z", "gold 3", stroke=False)
            + ink.ellipse(32, 26, 10, 6, "purple 4", stroke=False, rotate=-30))


def vehicle(body, dark, truck):
    def draw(ink, W, H, w):
        wheel_y = H - 14
        if truck:
            shell = (ink.rect(4, H * 0.3, 58, H * 0.42, dark, rx=4, width=w)
                     + ink.path(f"M62 {H * 0.72} L62 {H * 0.14} L84 {H * 0.14} L96 {H * 0.44} "
                                f"L96 {H * 0.72} Z", body, width=w)
                     + ink.path(f"M68 {H * 0.22} L82 {H * 0.22} L90 {H * 0.42} L68 {H * 0.42} Z",
                                "sky 4", width=w * 0.7))
        else:
            shell = (ink.path(f"M4 {H * 0.72} L4 {H * 0.44} Q6 {H * 0.36} 20 {H * 0.36} L28 "
                              f"{H * 0.08} L70 {H * 0.08} L80 {H * 0.36} Q96 {H * 0.38} 96 "
                              f"{H * 0.52} L96 {H * 0.72} Z", body, width=w)
                     + ink.path(f"M33 {H * 0.16} L48 {H * 0.16} L48 {H * 0.36} L28 {H * 0.36} Z",
                                "sky 4", width=w * 0.7)
                     + ink.path(f"M54 {H * 0.16} L67 {H * 0.16} L74 {H * 0.36} L54 {H * 0.36} Z",
                                "sky 4", width=w * 0.7))
        wheels = "".join(ink.circle(x, wheel_y, 11, "fur 1", width=w) + ink.circle(x, wheel_y, 4, "fur 4",
                                                                                 stroke=False)
                         for x in (22, 76))
        return shell + wheels + ink.circle(92, H * 0.56, 3, "gold 4", stroke=False)
    return draw


def teddy(ink, W, H, w):
    cx = W / 2
    ears = "".join(ink.circle(cx + dx, 14, 9, "bear 3", width=w) + ink.circle(cx + dx, 14, 4, "muzzle 1",
                                                                              stroke=False)
                   for dx in (-20, 20))
    return (ink.ellipse(cx, 72, 30, 26, "bear 3", width=w)
            + ink.ellipse(cx - 26, 66, 9, 14, "bear 3", width=w, rotate=20)
            + ink.ellipse(cx + 26, 66, 9, 14, "bear 3", width=w, rotate=-20)
            + ink.ellipse(cx - 16, 92, 12, 7, "bear 4", width=w)
            + ink.ellipse(cx + 16, 92, 12, 7, "bear 4", width=w)
            + ears + ink.circle(cx, 32, 23, "bear 3", width=w)
            + ink.ellipse(cx, 74, 16, 14, "muzzle 2", stroke=False)
            + ink.ellipse(cx, 40, 10, 8, "muzzle 2", width=w * 0.6)
            + ink.circle(cx - 9, 28, 3, "ink", stroke=False) + ink.circle(cx + 9, 28, 3, "ink", stroke=False)
            + ink.ellipse(cx, 36, 4, 3, "ink", stroke=False)
            + ink.path(f"M{cx - 14} 52 L{cx} 58 L{cx + 14} 52 L{cx + 14} 62 L{cx} 56 L{cx - 14} 62 Z",
                       "apron 2", width=w * 0.6))


def blocks(ink, W, H, w):
    cubes = [("roof 3", 8), ("gold 3", 36), ("blue 3", 64)]
    faces = "".join(ink.rect(x, 8, 26, 26, colour, rx=3, width=w) for colour, x in cubes)
    return (faces + ink.rect(4, H * 0.36, 92, H * 0.62, "wood 4", rx=4, width=w)
            + ink.rect(30, H * 0.5, 40, H * 0.3, "cream 3", rx=3, width=w * 0.7)
            + ink.rect(38, H * 0.58, 7, 10, "roof 3", stroke=False)
            + ink.rect(50, H * 0.58, 7, 10, "blue 3", stroke=False))


def stick(body, tip, end, label=None):
    """A long thing standing up: a pencil, a crayon."""
    def draw(ink, W, H, w):
        parts = [ink.path(f"M{W * 0.14} {H * 0.16} L{W * 0.86} {H * 0.16} L{W * 0.86} {H - 10} "
                          f"L{W * 0.14} {H - 10} Z", body, width=w),
                 ink.path(f"M{W * 0.14} {H * 0.16} L{W / 2} 2 L{W * 0.86} {H * 0.16} Z", tip, width=w),
                 ink.rect(W * 0.14, H - 12, W * 0.72, 10, end, rx=2, width=w)]
        if label:
            parts.append(ink.rect(W * 0.14, H * 0.4, W * 0.72, H * 0.3, label, width=w * 0.6))
        else:
            parts.append(ink.path(f"M{W * 0.4} {H * 0.1} L{W * 0.6} {H * 0.1} L{W / 2} 2 Z", "ink",
                                  stroke=False))
        return "".join(parts)
    return draw


def book(cover, spiral_top, picture):
    def draw(ink, W, H, w):
        if spiral_top:
            body = ink.rect(6, 10, W - 12, H - 14, "white", rx=3, width=w)
            rings = "".join(ink.circle(x, 10, 4, "metal 4", width=w * 0.6)
                            for x in range(14, int(W - 8), 10))
            art = (ink.circle(W * 0.35, H * 0.38, 10, "gold 3", width=w * 0.6)
                   + ink.path(f"M12 {H - 16} Q{W * 0.4} {H * 0.55} {W - 12} {H - 16}", "grass 3",
                              width=w * 0.6))
            return body + art + rings
        body = ink.rect(10, 4, W - 14, H - 8, cover, rx=4, width=w)
        rings = "".join(ink.circle(10, y, 4, "metal 4", width=w * 0.6) for y in range(12, int(H - 6), 11))
        label = ink.rect(W * 0.34, H * 0.2, W * 0.48, H * 0.18, "cream 3", rx=2, width=w * 0.6)
        lines = ink.line(W * 0.4, H * 0.29, W * 0.76, H * 0.29, width=w * 0.5, colour=picture)
        return body + label + lines + rings
    return draw


def ruler(ink, W, H, w):
    ticks = "".join(ink.line(W * 0.14, y, W * (0.5 if k % 2 else 0.62), y, width=w * 0.5)
                    for k, y in enumerate(range(10, 92, 8)))
    return ink.rect(W * 0.12, 2, W * 0.76, 96, "gold 3", rx=3, width=w) + ticks


def glue(ink, W, H, w):
    return (ink.rect(W * 0.14, H * 0.3, W * 0.72, H * 0.66, "white", rx=4, width=w)
            + ink.rect(W * 0.18, 2, W * 0.64, H * 0.3, "orange 2", rx=5, width=w)
            + ink.rect(W * 0.14, H * 0.5, W * 0.72, H * 0.22, "purple 3", width=w * 0.6))


def flower(petal, centre):
    def draw(ink, W, H, w):
        cx, cy, r = W / 2, W / 2 + 2, W * 0.2
        petals = "".join(ink.ellipse(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.85, r * 0.55,
                                     petal, width=w * 0.8, rotate=math.degrees(a))
                         for a in (k * math.pi / 3 for k in range(6)))
        return (ink.line(cx, cy, cx, H - 2, width=w * 2.4, colour="leaf 2")
                + ink.ellipse(cx - 10, H * 0.7, 10, 4, "leaf 3", width=w * 0.7, rotate=-30)
                + ink.ellipse(cx + 10, H * 0.8, 10, 4, "leaf 3", width=w * 0.7, rotate=30)
                + petals + ink.circle(cx, cy, r * 0.6, centre, width=w * 0.8))
    return draw


def tulip(ink, W, H, w):
    cx = W / 2
    return (ink.line(cx, 40, cx, H - 2, width=w * 2.4, colour="leaf 2")
            + ink.path(f"M{cx} {H - 4} Q{cx - 30} {H * 0.7} {cx - 26} {H * 0.44} Q{cx - 8} {H * 0.6} "
                       f"{cx} {H - 4} Z", "leaf 3", width=w * 0.7)
            + ink.path(f"M{cx} {H - 4} Q{cx + 30} {H * 0.7} {cx + 26} {H * 0.48} Q{cx + 8} {H * 0.62} "
                       f"{cx} {H - 4} Z", "leaf 3", width=w * 0.7)
            + ink.path(f"M{cx - 24} 10 L{cx - 12} 22 L{cx} 6 L{cx + 12} 22 L{cx + 24} 10 "
                       f"Q{cx + 26} 44 {cx} 46 Q{cx - 26} 44 {cx - 24} 10 Z", "roof 3", width=w))


def packet(ink, W, H, w):
    return (ink.rect(6, 4, W - 12, H - 8, "cream 3", rx=2, width=w)
            + ink.rect(6, 4, W - 12, 12, "grass 3", width=w * 0.7)
            + ink.line(W / 2, H * 0.62, W / 2, H - 12, width=w, colour="leaf 2")
            + ink.circle(W / 2, H * 0.5, W * 0.18, "apron 3", width=w * 0.7)
            + ink.circle(W / 2, H * 0.5, W * 0.07, "gold 3", stroke=False))


def watering_can(ink, W, H, w):
    return (ink.path(f"M64 {H * 0.5} L92 {H * 0.14} L98 {H * 0.2} L72 {H * 0.66} Z", "frog 3", width=w)
            + ink.rect(86, H * 0.06, 12, 8, "frog 2", rx=2, width=w * 0.7, rotate=(40, 92, H * 0.1))
            + ink.path(f"M22 {H * 0.3} Q40 2 56 {H * 0.3}", None, width=w * 2)
            + ink.rect(10, H * 0.3, 58, H * 0.66, "frog 3", rx=8, width=w)
            + ink.rect(10, H * 0.5, 58, 8, "frog 2", stroke=False))


def flower_pot(ink, W, H, w):
    return (ink.path(f"M14 {H * 0.3} L86 {H * 0.3} L76 {H - 4} L24 {H - 4} Z", "orange 1", width=w)
            + ink.rect(6, H * 0.16, 88, H * 0.2, "orange 2", rx=3, width=w)
            + ink.ellipse(50, H * 0.16, 40, 5, "wood 1", stroke=False))


def sack(ink, W, H, w):
    bulbs = "".join(ink.path(f"M{x} {H * 0.3} Q{x - 10} {H * 0.2} {x} 6 Q{x + 10} {H * 0.2} {x} {H * 0.3} Z",
                             "cream 2", width=w * 0.7) for x in (W * 0.36, W * 0.64))
    return (bulbs + ink.path(f"M{W * 0.2} {H * 0.3} Q4 {H * 0.7} {W * 0.14} {H - 4} L{W * 0.86} {H - 4} "
                             f"Q{W - 4} {H * 0.7} {W * 0.8} {H * 0.3} Z", "wood 5", width=w)
            + ink.rect(W * 0.18, H * 0.26, W * 0.64, 8, "roof 2", rx=3, width=w * 0.7)
            + ink.circle(W / 2, H * 0.64, W * 0.14, "wood 3", stroke=False))


def sun_hat(ink, W, H, w):
    return (ink.ellipse(50, H * 0.72, 48, H * 0.22, "gold 4", width=w)
            + ink.path(f"M24 {H * 0.72} Q22 6 50 6 Q78 6 76 {H * 0.72} Z", "gold 4", width=w)
            + ink.path(f"M24 {H * 0.56} L76 {H * 0.56} L76 {H * 0.7} L24 {H * 0.7} Z", "apron 2",
                       width=w * 0.7))


def cap(ink, W, H, w):
    return (ink.path(f"M8 {H * 0.66} Q8 4 56 4 Q96 6 92 {H * 0.66} Z", "blue 3", width=w)
            + ink.path(f"M4 {H * 0.66} L96 {H * 0.62} Q100 {H * 0.86} 70 {H * 0.9} L4 {H * 0.84} Z",
                       "blue 2", width=w)
            + ink.circle(54, 7, 5, "blue 1", stroke=False)
            + ink.path(f"M54 6 Q40 {H * 0.3} 36 {H * 0.62}", None, width=w * 0.5))


def sock(colour, stripe, x, flip):
    def draw(ink, W, H, w):
        d = (f"M{x} 4 L{x + 30} 4 L{x + 30} 60 Q{x + 34} 80 {x + 18} 92 Q{x} 100 {x - 8} 88 "
             f"Q{x - 10} 76 {x} 68 Z")
        shape = ink.path(d, colour, width=w)
        bands = "".join(ink.rect(x, y, 30, 6, stripe, stroke=False) for y in (16, 30, 44))
        return group(shape + bands + ink.rect(x, 2, 30, 10, stripe, width=w * 0.6),
                     dx=W if flip else 0, sx=-1 if flip else 1)
    return draw


def pair(first, second):
    def draw(ink, W, H, w):
        return (group(first(ink, W, 100, w), sx=1, sy=H / 100)
                + group(second(ink, W, 100, w), sx=1, sy=H / 100))
    return draw


def mitten(colour, cuff, x, flip):
    def draw(ink, W, H, w):
        hand = ink.path(f"M{x} 94 L{x} 40 Q{x} 8 {x + 18} 8 Q{x + 36} 8 {x + 36} 40 L{x + 36} 94 Z",
                        colour, width=w)
        thumb = ink.path(f"M{x} 50 Q{x - 14} 40 {x - 12} 60 Q{x - 10} 72 {x} 70", colour, width=w)
        body = thumb + hand + ink.rect(x - 2, 78, 40, 18, cuff, rx=4, width=w * 0.8)
        return group(body, dx=W if flip else 0, sx=-1 if flip else 1)
    return draw


def scarf(ink, W, H, w):
    stripes = "".join(ink.rect(x, H * 0.12, 6, H * 0.38, "cream 3", stroke=False) for x in (22, 46, 70))
    fringe = "".join(ink.line(x, H * 0.86, x, H - 2, width=w, colour="roof 2") for x in range(64, 92, 6))
    return (ink.rect(4, H * 0.1, 92, H * 0.42, "roof 3", rx=8, width=w) + stripes
            + ink.rect(60, H * 0.3, 32, H * 0.58, "roof 3", rx=4, width=w)
            + ink.rect(60, H * 0.56, 32, 6, "cream 3", stroke=False) + fringe)


def tights(ink, W, H, w):
    legs = "".join(ink.path(f"M{x} {H * 0.1} L{x + 26} {H * 0.1} L{x + 26} {H * 0.78} Q{x + 26} {H - 4} "
                            f"{x + 8} {H - 4} Q{x - 4} {H - 4} {x} {H * 0.8} Z", "pink 2", width=w)
                   for x in (18, 54))
    return legs + ink.rect(10, 4, 80, H * 0.2, "pink 1", rx=4, width=w)


def bucket(body, band):
    def draw(ink, W, H, w):
        return (ink.path(f"M14 {H * 0.3} Q50 -6 86 {H * 0.3}", None, width=w * 1.6)
                + ink.path(f"M8 {H * 0.28} L92 {H * 0.28} L80 {H - 4} L20 {H - 4} Z", body, width=w)
                + ink.path(f"M10 {H * 0.36} L90 {H * 0.36} L88 {H * 0.46} L12 {H * 0.46} Z", band,
                           stroke=False))
    return draw


def spade(ink, W, H, w):
    cx = W / 2
    return (ink.rect(cx - W * 0.14, 2, W * 0.28, 56, "wood 4", rx=3, width=w)
            + ink.rect(cx - W * 0.32, 2, W * 0.64, 10, "roof 2", rx=4, width=w)
            + ink.path(f"M{cx - W * 0.42} 56 L{cx + W * 0.42} 56 L{cx + W * 0.38} 86 Q{cx} 102 "
                       f"{cx - W * 0.38} 86 Z", "blue 3", width=w))


def kite(ink, W, H, w):
    tail = (ink.path("M50 74 Q40 84 50 90 Q60 96 50 100", None, width=w)
            + ink.path("M44 84 L56 86 L46 90 Z", "gold 3", width=w * 0.5))
    return (tail + ink.path("M50 2 L94 34 L50 76 L6 34 Z", "apron 3", width=w)
            + ink.path("M50 2 L94 34 L50 34 Z", "gold 3", width=w * 0.6)
            + ink.path("M6 34 L50 76 L50 34 Z", "blue 3", width=w * 0.6)
            + ink.line(50, 2, 50, 76, width=w * 0.6) + ink.line(6, 34, 94, 34, width=w * 0.6))


def star_mould(ink, W, H, w):
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 46 if k % 2 == 0 else 22
        points.append(f"{n(50 + r * math.cos(a))} {n(H / 2 + 2 + r * math.sin(a) * H / 100)}")
    return (ink.path("M" + " L".join(points) + " Z", "orange 3", width=w)
            + ink.circle(50, H / 2 + 2, 8, "orange 4", stroke=False))


def sunglasses(ink, W, H, w):
    return (ink.line(8, H * 0.3, 92, H * 0.3, width=w * 1.4)
            + ink.ellipse(27, H * 0.52, 21, H * 0.38, "mask 2", width=w)
            + ink.ellipse(73, H * 0.52, 21, H * 0.38, "mask 2", width=w)
            + ink.path(f"M44 {H * 0.4} Q50 {H * 0.26} 56 {H * 0.4}", None, width=w)
            + ink.ellipse(20, H * 0.42, 6, 3, "fur 4", stroke=False)
            + ink.ellipse(66, H * 0.42, 6, 3, "fur 4", stroke=False))


def windmill(ink, W, H, w):
    cx, cy = W / 2, 36
    colours = ("roof 3", "blue 3", "gold 3", "frog 3")
    blades = "".join(group(ink.path(f"M0 0 L0 -30 Q24 -30 0 0 Z", colour, width=w * 0.8), dx=cx, dy=cy,
                           rotate=90 * k) for k, colour in enumerate(colours))
    return (ink.line(cx, cy, cx, H - 2, width=w * 2.2, colour="wood 3") + blades
            + ink.circle(cx, cy, 5, "white", width=w * 0.7))


DRAWINGS = {
    "apple": round_fruit("roof 2", "roof 4"),
    "green apple": round_fruit("frog 3", "frog 5", "leaf 2"),
    "banana": banana,
    "pear": pear,
    "orange": orange,
    "lemon": lemon,
    "loaf of bread": loaf,
    "roll": roll,
    "cake": cake,
    "cupcake": cupcake,
    "cookie": cookie,
    "pie": pie,
    "ball": ball(("roof 3", "gold 3", "blue 3")),
    "toy car": vehicle("roof 3", "roof 2", False),
    "toy truck": vehicle("blue 3", "gold 3", True),
    "teddy bear": teddy,
    "box of blocks": blocks,
    "bouncy ball": bouncy_ball,
    "pencil": stick("gold 3", "wood 5", "pink 2"),
    "crayon": stick("apron 2", "apron 2", "apron 1", label="cream 3"),
    "notebook": book("blue 3", False, "blue 2"),
    "ruler": ruler,
    "glue stick": glue,
    "drawing pad": book("white", True, "grass 3"),
    "flower": flower("white", "gold 3"),
    "tulip": tulip,
    "packet of seeds": packet,
    "watering can": watering_can,
    "flower pot": flower_pot,
    "bag of bulbs": sack,
    "hat": sun_hat,
    "cap": cap,
    "pair of socks": pair(sock("teal 2", "white", 14, False), sock("teal 2", "white", 14, True)),
    "pair of mittens": pair(mitten("purple 3", "white", 14, False), mitten("purple 3", "white", 14, True)),
    "scarf": scarf,
    "pair of tights": tights,
    "bucket": bucket("roof 3", "gold 3"),
    "spade": spade,
    "kite": kite,
    "sand mould": star_mould,
    "pair of sunglasses": sunglasses,
    "windmill": windmill,
}


def design_box(width, height):
    """The drawing box of a thing of this size: its long side is 100 units."""
    unit = 100 / max(width, height)
    return width * unit, height * unit


def picture(ink, draw, width, height, shelf_size, frame=None):
    """The thing drawn at width x height (its shelf size shelf_size sets the drawing box)."""
    W, H = design_box(*shelf_size)
    scale = width / W
    outline = 1.1 / scale
    body = draw(ink, W, H, outline)
    if frame == "left" or frame == "right":
        # Leaning about the bottom centre, shrunk a little so the corners stay in the picture.
        angle = -LEAN if frame == "left" else LEAN
        body = group(group(body, dx=-W / 2, dy=-H), dx=W / 2, dy=H * 0.96, sx=0.86, sy=0.86,
                     rotate=angle)
    elif frame == "squash":
        sx, sy = SQUASH
        body = group(group(body, dx=-W / 2, dy=-H), dx=W / 2, dy=H, sx=sx * 0.9, sy=sy)
    return svg(width, height, group(body, sx=scale, sy=scale))


def price_tag(ink, size, hook, deal, card="cream 4"):
    """A card hung by a string (hook) or clipped to a stand; a deal is a sunny card with a
    burst at its corner."""
    width, height, (left, top, right, bottom) = size
    parts = []
    if hook:
        parts.append(ink.line(width / 2, 0.5, width / 2, top - 1, width=1.2, colour="wood 2"))
    else:
        parts.append(ink.rect(width / 2 - 6, 0.5, 12, top - 2, "metal 3", rx=2, width=1))
    card_top = top - 3 if hook else top - 4
    fill, rim = ("gold 4", "gold 1") if deal else (card, "apron 2")
    parts.append(ink.rect(1, card_top, width - 2, height - card_top - 1, fill, rx=4, width=1.2))
    parts.append(f'<rect x="3" y="{n(card_top + 2)}" width="{n(width - 6)}" '
                 f'height="{n(height - card_top - 5)}" rx="3" fill="none" stroke="{ink.pal[rim]}" '
                 f'stroke-width="1"/>')
    if deal:
        # A small burst at the corner says "a deal" without covering the price.
        burst = []
        for k in range(16):
            a = k * math.pi / 8
            r = 6 if k % 2 == 0 else 3.5
            burst.append(f"{n(width - 6 + r * math.cos(a))} {n(card_top + 3 + r * math.sin(a))}")
        parts.append(ink.path("M" + " L".join(burst) + " Z", "roof 3", width=0.8))
    if hook:
        parts.append(ink.circle(width / 2, card_top + 2.5, 1.6, "wood 2", stroke=False))
    return svg(width, height, "".join(parts))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    try:
        _, items = read_goods(sys.argv[1])
    except GoodsError as error:
        sys.exit(f"make_goods_art.py: {error}")
    ink = Ink(Palette(sys.argv[2]))
    out = os.path.join(sys.argv[3], "store_goods")
    for item in items:
        draw = DRAWINGS.get(item["name"])
        if draw is None:
            sys.exit(f"make_goods_art.py: no drawing for {item['name']!r} (line {item['line']})")
        size = (item["width"], item["height"])
        held = (round(size[0] * DRAG_SCALE), round(size[1] * DRAG_SCALE))
        first = FIRST_PICTURE + PICTURES_PER_ITEM * (item["number"] - 1)
        pictures = [picture(ink, draw, *size, size), picture(ink, draw, *held, size),
                    picture(ink, draw, *size, size)]
        pictures += [picture(ink, draw, *size, size, frame) for frame in ("left", "right", "squash")]
        for k, text in enumerate(pictures):
            write_if_changed(os.path.join(out, f"goods_{first + k}.svg"), text)
    for normal, deal, card in zip(SHELF_TAG_IDS, SHELF_DEAL_IDS, SHELF_TAG_CARDS):
        write_if_changed(os.path.join(out, f"tag_{normal}.svg"),
                         price_tag(ink, SHELF_TAG, True, False, card))
        write_if_changed(os.path.join(out, f"tag_{deal}.svg"), price_tag(ink, SHELF_TAG, True, True))
    write_if_changed(os.path.join(out, f"tag_{STAND_TAG_ID}.svg"), price_tag(ink, STAND_TAG, False, False))
    write_if_changed(os.path.join(out, f"tag_{STAND_DEAL_ID}.svg"), price_tag(ink, STAND_TAG, False, True))


if __name__ == "__main__":
    main()
