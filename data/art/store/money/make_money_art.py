#!/usr/bin/env python3
"""Draws the store's money and the change tray: bills and coins, the drawer, the register's
display, the tray's buttons and the customer's hand.

    make_money_art.py PALETTE OUTDIR

PALETTE is the hub's GIMP palette, whose colour names the pictures paint with (the builder maps
them to the store's palette); the pictures go to OUTDIR/store_money/, named as the manifest
lists them. The ids follow store/money.table:

  140..203    each denomination's pictures in two looks (look 0 the front, look 1 the back):
              in the drawer, on the counter (given) and, for the coins, the two landing frames
              of a bounce (squashed, then stretched). Bills: $20 140..143, $10 148..151, $5
              156..159, $1 164..167 (drawer look 0, 1, given look 0, 1). Coins: 25 cents
              172..179, 10 cents 180..187, 5 cents 188..195, 1 cent 196..203 (drawer 0, 1,
              given 0, 1, landing frames of look 0, then of look 1).
  100         the drawer pulled open: four bill compartments at the back, four coin cups in front.
  107..109    the strip of the drawer's front that slides down (and up) over the back button,
              each 10 pixels shorter.
  812         the register's display, where the customer's money is written.
  18, 19      the done button (a tick) and its pressed form (2 pixels lower, a step darker).
  23, 24      the back button (an arrow back to the counter) and its pressed form.
  619, 682    the customer's open hand, held out for the change (682 in the scale view).

Every bill and coin has its value written large on both looks, so a child counts the money at a
glance; each denomination has a colour of its own. Numbers are set in Andika (SIL Open Font
License; see data/fonts/README.md).
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ART, "hub"))
sys.path.insert(0, os.path.join(ART, "trading", "pads"))

from svg import Ink, Palette, n, svg, write_if_changed  # noqa: E402


def _load(name, path):
    found = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


KEYS = _load("trading_keys_art", os.path.join(ART, "trading", "keys", "make_keys_art.py"))

FONT = 'font-family="Andika" font-weight="bold"'

# Bills: (first id, label, colour ramp). Drawer pictures look down into a compartment; given
# ones lie on the counter.
BILLS = [(140, "20", "orange"), (148, "10", "purple"), (156, "5", "blue"), (164, "1", "grass")]
BILL_DRAWER = (66, 58)
BILL_GIVEN = (72, 38)
# Coins: (first id, label, diameter, metal ramp).
COINS = [(172, "25", 36, "fur"), (180, "10", 28, "fur"), (188, "5", 32, "stone"),
         (196, "1", 30, "orange")]
# The squashed and stretched landing frames: (width, height) added to the coin's size.
LANDING = [(4, -6), (-2, 2)]

DRAWER = (340, 181)
# Where the drawer's stacks stand, from its corner (store/money.table's places less (269, 299)).
BILL_COLUMNS = [15, 95, 175, 255]
BILL_TOP = 19
COIN_COLUMNS = [23, 83, 143, 203]
COIN_TOP = 93
SLIDE = (70, 30)
REGISTER = (76, 22)
HAND = (76, 96)
# The hand's picture stands at (325, 31); the hand is drawn to the right of the customer's face
# and below the order sign, so neither is covered while the customer waits.
HAND_PICTURE = (140, 130)
HAND_AT = (58, 32)


def text(pal, x, y, size, label, colour="ink", anchor="middle"):
    return (f'<text x="{n(x)}" y="{n(y)}" text-anchor="{anchor}" {FONT} font-size="{n(size)}" '
            f'fill="{pal[colour]}">{label}</text>')


def bill_face(pal, w, h, label, ramp, look):
    """A bill of w x h: a border, the value in the corners and, on the front, a smiling sun in an
    oval; on the back, the value large in the middle."""
    ink = Ink(pal)
    body = [ink.rect(1.5, 1.5, w - 3, h - 3, f"{ramp} 4", rx=4, width=2.5),
            f'<rect x="5" y="5" width="{n(w - 10)}" height="{n(h - 10)}" rx="3" fill="none" '
            f'stroke="{pal[ramp + " 2"]}" stroke-width="1.5"/>']
    corner = max(9, h * 0.26)
    if look == 0:
        body.append(ink.ellipse(w / 2, h / 2, w * 0.2, h * 0.3, f"{ramp} 3", width=1.5))
        body.append(ink.circle(w / 2, h / 2, min(w, h) * 0.14, "gold 4", width=1.2))
        body.append(f'<path d="M{n(w / 2 - 3)} {n(h / 2 + 1)} Q{n(w / 2)} {n(h / 2 + 4)} {n(w / 2 + 3)} '
                    f'{n(h / 2 + 1)}" fill="none" stroke="{pal["ink"]}" stroke-width="1.2"/>')
        body.append(text(pal, 8, 6 + corner, corner, label, f"{ramp} 1", "start"))
        body.append(text(pal, w - 8, h - 7, corner, label, f"{ramp} 1", "end"))
        body.append(text(pal, w - 8, 6 + corner, corner * 0.8, "$", f"{ramp} 1", "end"))
    else:
        big = h * 0.62
        body.append(text(pal, w / 2, h / 2 + big * 0.36, big, "$" + label, f"{ramp} 1"))
        for x in (10, w - 10):
            body.append(ink.circle(x, h / 2, 3, f"{ramp} 2", stroke=False))
    return "".join(body)


def bill_in_drawer(pal, label, ramp, look):
    """A bill lying in its compartment, seen from above and a little in front: its face, with
    the edge of the stack under it."""
    w, h = BILL_DRAWER
    under = (f'<rect x="1.5" y="4.5" width="{n(w - 3)}" height="{n(h - 6)}" rx="4" '
             f'fill="{pal[ramp + " 2"]}" stroke="{pal["ink"]}" stroke-width="2.5"/>')
    return svg(w, h, under + f'<g>{bill_face(pal, w, h - 4, label, ramp, look)}</g>')


def bill_given(pal, label, ramp, look):
    w, h = BILL_GIVEN
    return svg(w, h, bill_face(pal, w, h, label, ramp, look))


def coin_face(pal, cx, cy, rx, ry, label, ramp, look):
    """A coin: a rim, and the value on both looks; the front has a star over it, the back a
    wreath round it."""
    ink = Ink(pal)
    size = min(rx, ry) * (0.9 if len(label) > 1 else 1.1)
    body = [ink.ellipse(cx, cy, rx - 1.2, ry - 1.2, f"{ramp} 3", width=2.2),
            ink.ellipse(cx, cy, rx - 4.5, ry - 4.5, f"{ramp} 4", stroke=False)]
    if look == 0:
        body.append(f'<path d="M{n(cx)} {n(cy - ry + 5)} l1.6 3.2 3.4 0.4 -2.5 2.3 0.7 3.3 -3.2 -1.7 '
                    f'-3.2 1.7 0.7 -3.3 -2.5 -2.3 3.4 -0.4 Z" fill="{pal["gold 3"]}" '
                    f'transform="scale(1 {n(ry / rx)})" transform-origin="{n(cx)} {n(cy)}"/>'
                    if rx > 15 else "")
        body.append(text(pal, cx, cy + size * 0.55, size, label, f"{ramp} 1"))
    else:
        body.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx - 6)}" ry="{n(ry - 6)}" fill="none" '
                    f'stroke="{pal["leaf 3"]}" stroke-width="1.6" stroke-dasharray="2 2"/>')
        body.append(text(pal, cx, cy + size * 0.4, size * 0.85, label + "¢", f"{ramp} 1"))
    return "".join(body)


def coin(pal, d, label, ramp, look, grow=(0, 0)):
    w, h = d + grow[0], d + grow[1]
    return svg(w, h, coin_face(pal, w / 2, h / 2, w / 2, h / 2, label, ramp, look))


def drawer(pal):
    w, h = DRAWER
    ink = Ink(pal)
    body = [ink.rect(1.5, 1.5, w - 3, h - 3, "metal 4", rx=8),
            # The back row's compartments for the bills.
            ink.rect(8, 6, w - 16, 82, "metal 3", rx=5, width=2)]
    for x in BILL_COLUMNS:
        body.append(ink.rect(x - 3, 10, 72, 74, "metal 2", rx=4, width=1.5))
    # The front row's cups for the coins, and a little shop sign at its end.
    body.append(ink.rect(8, 90, w - 16, 62, "metal 3", rx=5, width=2))
    for x in COIN_COLUMNS:
        body.append(ink.rect(x - 8, 82, 52, 66, "metal 2", rx=14, width=1.5))
    body.append(ink.rect(256, 98, 68, 44, "cream 4", rx=6, width=2))
    body.append(text(pal, 290, 130, 28, "$", "grass 2"))
    # The front, with its handle.
    body.append(ink.rect(1.5, 152, w - 3, h - 153.5, "wood 3", rx=6))
    body.append(ink.rect(w / 2 - 40, 160, 80, 10, "metal 3", rx=5, width=2))
    return svg(w, h, "\n".join(body))


def slide(pal, height):
    """The drawer front's strip over the back button, cut to a height."""
    w = SLIDE[0]
    ink = Ink(pal)
    return svg(w, height, ink.rect(1, 1, w - 2, height + 6, "wood 3", rx=4, width=2))


def register(pal):
    w, h = REGISTER
    ink = Ink(pal)
    return svg(w, h, ink.rect(1.5, 1.5, w - 3, h - 3, "metal 2", rx=4, width=2) +
               ink.rect(4, 4, w - 8, h - 8, "cream 4", rx=2, stroke=False))


def done_icon(pal, w, h):
    return (f'<path d="M{n(w / 2 - 11)} {n(h / 2 - 1)} L{n(w / 2 - 3)} {n(h / 2 + 7)} '
            f'L{n(w / 2 + 12)} {n(h / 2 - 10)}" fill="none" stroke="{pal["white"]}" stroke-width="5" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def back_icon(pal, w, h):
    # An arrow curving back up to the counter.
    return (f'<path d="M{n(w / 2 + 14)} {n(h / 2 + 6)} Q{n(w / 2 + 14)} {n(h / 2 - 7)} {n(w / 2 - 6)} '
            f'{n(h / 2 - 7)} M{n(w / 2 - 1)} {n(h / 2 - 13)} L{n(w / 2 - 8)} {n(h / 2 - 7)} '
            f'L{n(w / 2 - 1)} {n(h / 2 - 1)}" fill="none" stroke="{pal["white"]}" stroke-width="4" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def hand(pal, mirrored):
    """The customer's open hand, palm up, held out over the counter for the change."""
    w, h = HAND
    ink = Ink(pal)
    body = [ink.rect(w / 2 - 17, h - 30, 34, 28, "blue 3", rx=6),  # the sleeve
            ink.path(f"M{n(w / 2 - 22)} {n(h - 30)} C{n(w / 2 - 30)} {n(h - 60)} {n(w / 2 - 28)} 36 "
                     f"{n(w / 2 - 20)} 30 L{n(w / 2 + 22)} 30 C{n(w / 2 + 30)} 40 {n(w / 2 + 28)} "
                     f"{n(h - 60)} {n(w / 2 + 22)} {n(h - 30)} Z", "muzzle 2")]
    for dx, top in [(-15, 10), (-5, 4), (5, 5), (15, 12)]:
        body.append(ink.rect(w / 2 + dx - 5, top, 10, 34, "muzzle 2", rx=5, width=2.5))
    body.append(ink.path(f"M{n(w / 2 - 22)} 52 C{n(w / 2 - 36)} 44 {n(w / 2 - 36)} 34 {n(w / 2 - 30)} 32 "
                         f"C{n(w / 2 - 24)} 34 {n(w / 2 - 18)} 44 {n(w / 2 - 14)} 50", "muzzle 2"))
    body.append(f'<path d="M{n(w / 2 - 12)} 58 Q{n(w / 2)} 64 {n(w / 2 + 12)} 58" fill="none" '
                f'stroke="{pal["muzzle 1"]}" stroke-width="2" stroke-linecap="round"/>')
    group = "".join(body)
    if mirrored:
        group = f'<g transform="translate({w} 0) scale(-1 1)">{group}</g>'
    return svg(HAND_PICTURE[0], HAND_PICTURE[1],
               f'<g transform="translate({HAND_AT[0]} {HAND_AT[1]})">{group}</g>')


def pictures(pal):
    out = {}
    for first, label, ramp in BILLS:
        for look in (0, 1):
            out[f"money_{first + look}.svg"] = bill_in_drawer(pal, label, ramp, look)
            out[f"money_{first + 2 + look}.svg"] = bill_given(pal, label, ramp, look)
    for first, label, d, ramp in COINS:
        for look in (0, 1):
            out[f"money_{first + look}.svg"] = coin(pal, d, label, ramp, look)
            out[f"money_{first + 2 + look}.svg"] = coin(pal, d, label, ramp, look)
            for k, grow in enumerate(LANDING):
                out[f"money_{first + 4 + 2 * look + k}.svg"] = coin(pal, d, label, ramp, look, grow)
    out["drawer_100.svg"] = drawer(pal)
    for k, picture in enumerate((107, 108, 109)):
        out[f"slide_{picture}.svg"] = slide(pal, SLIDE[1] - 10 * k)
    out["register_812.svg"] = register(pal)
    face = ("grass 3", "grass 2", "grass 1")
    for picture, pressed in ((18, False), (19, True)):
        out[f"done_{picture}.svg"] = KEYS.button(pal, 44, 44, face, done_icon(pal, 44, 40), pressed)
    back = ("blue 3", "blue 2", "blue 1")
    for picture, pressed in ((23, False), (24, True)):
        out[f"back_{picture}.svg"] = KEYS.button(pal, 60, 32, back, back_icon(pal, 60, 28), pressed)
    out["hand_619.svg"] = hand(pal, False)
    out["hand_682.svg"] = hand(pal, True)
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pal = Palette(sys.argv[1])
    out = os.path.join(sys.argv[2], "store_money")
    for name, picture in pictures(pal).items():
        write_if_changed(os.path.join(out, name), picture)


if __name__ == "__main__":
    main()
