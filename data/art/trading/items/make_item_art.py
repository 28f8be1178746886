#!/usr/bin/env python3
"""Draws the trading post's quantity pictures (module 4): the small things a product or a
share is counted in, and the badge that shows how many a framed block holds.

    make_item_art.py PALETTE OUTDIR

PALETTE is the GIMP palette whose colour names the pictures paint with (the hub's); the
pictures go to OUTDIR/trading_items/ as SVG files, named as data/Brel4.manifest lists them:

  large_425 ... large_445  21 things of 20 x 20 pixels, for up to 19 rows of 22 or 180 shared
  small_400 ... small_414  15 things of 13 x 13 pixels, for up to 29 rows of 34 or 420 shared
  badge_389                the badge a block's count is written on; its ground is exactly the
                           colour BADGE_GROUND, which the game leaves out when it lays two
                           badges over each other
  digit_390 ... digit_399  the digits 0 to 9 written on the badge
  mask_222, mask_223       a third and two thirds of the badge's pixels, in an even weave: the
                           game shows the new badge through them as two badges become one

Each thing is drawn once in a 100 x 100 box and scaled to both sizes, with an outline of about
one pixel at either size so it stays crisp when a few hundred of them overlap in rows.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "hub"))

from svg import Ink, Palette, group, n, svg, write_if_changed  # noqa: E402

LARGE_FIRST, LARGE_SIZE = 425, 20
SMALL_FIRST, SMALL_SIZE = 400, 13
BADGE_ID, BADGE_SIZE = 389, (64, 36)
FIRST_DIGIT, DIGIT_SIZE = 390, (16, 28)
MASK_IDS = (222, 223)
# The badge's ground: palette entry 221 of the hub's palette, named there "spare".
BADGE_GROUND = "#ffbfbf"


def coin(ink, w):
    return (ink.circle(50, 50, 44, "gold 2", width=w) + ink.circle(50, 50, 28, "gold 3", width=w * 0.6)
            + ink.path("M40 36 L60 36 M50 36 L50 66", None, width=w * 0.7))


def silver_coin(ink, w):
    return (ink.circle(50, 50, 44, "metal 4", width=w) + ink.circle(50, 50, 28, "metal 5", width=w * 0.6)
            + ink.circle(50, 50, 8, "metal 3", stroke=False))


def bead(colour, light):
    def draw(ink, w):
        return (ink.circle(50, 50, 44, colour, width=w) + ink.circle(50, 50, 12, "white", width=w * 0.6)
                + ink.ellipse(34, 28, 10, 6, light, stroke=False, rotate=-30))
    return draw


def scallop(ink, w):
    fan = ink.path("M50 92 L10 46 Q14 8 50 8 Q86 8 90 46 Z", "pink 3", width=w)
    ribs = "".join(ink.line(50, 88, x, 14, width=w * 0.5, colour="pink 1") for x in (26, 38, 50, 62, 74))
    return fan + ribs + ink.rect(36, 82, 28, 12, "pink 2", rx=4, width=w * 0.8)


def spiral_shell(ink, w):
    return (ink.ellipse(50, 54, 42, 36, "cream 2", width=w)
            + ink.path("M50 54 m-26 0 a26 24 0 1 1 26 24 a16 14 0 1 1 -14 -16 a8 7 0 1 1 8 8", None,
                       width=w * 0.7))


def acorn(ink, w):
    nut = ink.path("M20 44 Q20 92 50 96 Q80 92 80 44 Z", "wood 4", width=w)
    cap = ink.path("M12 46 Q14 14 50 12 Q86 14 88 46 Z", "wood 2", width=w)
    stem = ink.rect(45, 2, 10, 14, "wood 1", rx=3, width=w * 0.6)
    return nut + stem + cap + ink.line(24, 30, 76, 30, width=w * 0.4, colour="wood 1")


def apple(ink, w):
    return (ink.path("M50 24 Q86 6 92 48 Q92 92 62 94 Q50 88 38 94 Q8 92 8 48 Q14 6 50 24 Z", "roof 2",
                     width=w)
            + ink.line(50, 24, 54, 4, width=w, colour="wood 1")
            + ink.ellipse(68, 12, 14, 7, "leaf 3", width=w * 0.6, rotate=-20)
            + ink.ellipse(30, 42, 8, 12, "roof 4", stroke=False, rotate=20))


def strawberry(ink, w):
    body = ink.path("M14 34 Q50 20 86 34 Q84 74 50 96 Q16 74 14 34 Z", "apron 2", width=w)
    seeds = "".join(ink.ellipse(x, y, 3, 5, "gold 4", stroke=False)
                    for x, y in ((34, 48), (50, 44), (66, 48), (42, 64), (58, 64), (50, 80)))
    leaves = ink.path("M22 32 L36 14 L50 28 L64 14 L78 32 Q50 40 22 32 Z", "leaf 3", width=w * 0.8)
    return body + seeds + leaves


def cherries(ink, w):
    return (ink.path("M30 62 Q40 30 64 8 M70 64 Q66 34 64 8", None, width=w * 0.8)
            + ink.circle(30, 72, 22, "roof 2", width=w) + ink.circle(70, 72, 22, "roof 1", width=w)
            + ink.ellipse(24, 64, 6, 4, "roof 4", stroke=False)
            + ink.ellipse(64, 64, 6, 4, "roof 3", stroke=False))


def star(ink, w):
    return ink.path("M50 4 L62 36 L96 38 L70 60 L80 94 L50 74 L20 94 L30 60 L4 38 L38 36 Z", "gold 3",
                    width=w)


def heart(ink, w):
    return (ink.path("M50 92 Q4 60 8 32 Q14 6 40 12 Q48 16 50 26 Q52 16 60 12 Q86 6 92 32 Q96 60 50 92 Z",
                     "apron 3", width=w)
            + ink.ellipse(30, 32, 8, 10, "apron 4", stroke=False, rotate=-30))


def leaf(ink, w):
    return (ink.path("M10 90 Q8 20 88 8 Q92 80 10 90 Z", "leaf 3", width=w)
            + ink.path("M14 86 Q44 50 76 20", None, width=w * 0.6))


def flower(ink, w):
    petals = "".join(ink.circle(50 + dx, 50 + dy, 20, "purple 3", width=w * 0.8)
                     for dx, dy in ((0, -28), (27, -9), (17, 23), (-17, 23), (-27, -9)))
    return petals + ink.circle(50, 50, 16, "gold 3", width=w * 0.8)


def marble(ink, w):
    return (ink.circle(50, 50, 44, "blue 3", width=w)
            + ink.path("M14 56 Q40 30 56 52 Q72 74 88 44", "blue 1", stroke=False)
            + ink.ellipse(34, 30, 12, 8, "blue 4", stroke=False, rotate=-30)
            + ink.circle(32, 28, 5, "white", stroke=False))


def button(ink, w):
    holes = "".join(ink.circle(50 + dx, 50 + dy, 6, "teal 1", stroke=False)
                    for dx, dy in ((-12, -12), (12, -12), (-12, 12), (12, 12)))
    return (ink.circle(50, 50, 44, "teal 2", width=w) + ink.circle(50, 50, 32, "teal 3", width=w * 0.5)
            + holes)


def pebble(ink, w):
    return (ink.path("M12 60 Q6 28 40 18 Q78 8 92 44 Q96 80 56 88 Q18 92 12 60 Z", "stone 2", width=w)
            + ink.ellipse(38, 36, 12, 7, "stone 4", stroke=False, rotate=-20))


def pine_cone(ink, w):
    body = ink.ellipse(50, 54, 30, 42, "wood 3", width=w)
    scales = "".join(ink.path(f"M{x - 12} {y} Q{x} {y + 12} {x + 12} {y}", None, width=w * 0.5)
                     for x, y in ((38, 32), (62, 32), (50, 46), (38, 60), (62, 60), (50, 74)))
    return body + scales + ink.rect(44, 4, 12, 12, "wood 1", rx=3, width=w * 0.5)


def mushroom(ink, w):
    return (ink.rect(36, 48, 28, 46, "cream 2", rx=10, width=w)
            + ink.path("M4 56 Q6 6 50 6 Q94 6 96 56 Z", "roof 2", width=w)
            + ink.circle(30, 32, 7, "white", stroke=False) + ink.circle(58, 22, 6, "white", stroke=False)
            + ink.circle(72, 42, 6, "white", stroke=False))


def egg(ink, w):
    return (ink.path("M50 4 Q86 8 88 60 Q86 96 50 96 Q14 96 12 60 Q14 8 50 4 Z", "cream 3", width=w)
            + ink.ellipse(36, 34, 8, 14, "white", stroke=False, rotate=20))


def carrot(ink, w):
    return (ink.path("M30 30 L70 30 Q66 70 52 96 Q34 70 30 30 Z", "orange 2", width=w)
            + ink.line(38, 48, 48, 48, width=w * 0.5) + ink.line(52, 66, 60, 66, width=w * 0.5)
            + ink.path("M40 30 L30 6 M50 30 L50 2 M60 30 L72 6", None, width=w * 0.9))


def berry(ink, w):
    return (ink.circle(50, 54, 40, "purple 2", width=w) + ink.ellipse(34, 40, 8, 6, "purple 4", stroke=False)
            + ink.path("M38 16 L50 24 L62 16", None, width=w * 0.7))


# The things in the order of their pictures.
LARGE = (coin, scallop, acorn, bead("roof 2", "roof 4"), star, apple, spiral_shell, marble,
         bead("blue 2", "blue 4"), strawberry, button, heart, pine_cone, cherries,
         bead("leaf 3", "grass 5"), flower, mushroom, silver_coin, leaf, egg, pebble)
SMALL = (coin, bead("roof 2", "roof 4"), acorn, scallop, star, marble, bead("blue 2", "blue 4"),
         heart, button, berry, cherries, leaf, pebble, carrot, flower)


def thing(ink, draw, size):
    # About one pixel of outline whatever the size.
    width = 100 / size * 1.1
    body = group(draw(ink, width), sx=size / 100, sy=size / 100)
    return svg(size, size, body)


def badge(ink):
    w, h = BADGE_SIZE
    rim = ink.rect(1.5, 1.5, w - 3, h - 3, "gold 2", rx=12, width=2)
    ground = f'<rect x="5" y="5" width="{w - 10}" height="{h - 10}" rx="8" fill="{BADGE_GROUND}"/>'
    return svg(w, h, rim + ground)


def digit(ink, d):
    w, h = DIGIT_SIZE
    text = (f'<text x="{n(w / 2)}" y="{h - 4}" text-anchor="middle" font-family="Andika" '
            f'font-weight="bold" font-size="30" fill="{ink.ink}">{d}</text>')
    return svg(w, h, text)


def mask(ink, thirds):
    """A weave over the badge: thirds (1 or 2) of every three pixels along each row."""
    w, h = BADGE_SIZE
    cells = []
    for y in range(h):
        for x in range(w):
            if (x + 2 * y) % 3 < thirds:
                cells.append(f'<rect x="{x}" y="{y}" width="1" height="1"/>')
    return svg(w, h, f'<g fill="{ink.ink}" shape-rendering="crispEdges">{"".join(cells)}</g>')


def main():
    pal = Palette(sys.argv[1])
    out = os.path.join(sys.argv[2], "trading_items")
    ink = Ink(pal)
    for k, draw in enumerate(LARGE):
        write_if_changed(os.path.join(out, f"large_{LARGE_FIRST + k}.svg"), thing(ink, draw, LARGE_SIZE))
    for k, draw in enumerate(SMALL):
        write_if_changed(os.path.join(out, f"small_{SMALL_FIRST + k}.svg"), thing(ink, draw, SMALL_SIZE))
    write_if_changed(os.path.join(out, f"badge_{BADGE_ID}.svg"), badge(ink))
    for d in range(10):
        write_if_changed(os.path.join(out, f"digit_{FIRST_DIGIT + d}.svg"), digit(ink, d))
    for thirds, picture in zip((1, 2), MASK_IDS):
        write_if_changed(os.path.join(out, f"mask_{picture}.svg"), mask(ink, thirds))


if __name__ == "__main__":
    main()
