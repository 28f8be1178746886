"""The number line's two swimmers, drawn from a few pose numbers each.

Player 0 is the hub's frog (drawn by the hub's own character source, so it is the same frog);
player 1 is an otter, a second swimmer of another silhouette and colour. Each is drawn around
its feet: (0, 0) is where it meets the water and y grows downwards. Pose numbers:
  lift   pixels the body is raised (hops and dives)
  squash body height factor (below 1 crouching or lying in the water, above 1 stretched)
  look   -1..1: where the eyes look
  blink  1 when the eyes are shut
  wave   0..1: how far an arm is raised
  talk   0..1: how far the mouth is open (the portraits' lip-sync)
"""

import math

from characters import eye, frog as hub_frog, smile


def frog(ink, lift=0.0, squash=1.0, look=0.0, blink=0, wave=0.0, talk=0.0, puff=0.0):
    out = [hub_frog(ink, lift=lift, squash=squash, look=look, blink=blink, puff=puff, wave=wave)]
    if talk > 0:
        h = 32 * squash
        cy = -lift - 4 - h
        my = cy - h * 0.2
        out.append(ink.ellipse(0, my + 2 + 3 * talk, 13, 2 + 7 * talk, "ink", width=2))
        out.append(ink.ellipse(0, my + 3 + 6 * talk, 7, 1 + 3 * talk, "pink 3", stroke=False))
    return "".join(out)


def otter(ink, lift=0.0, squash=1.0, look=0.0, blink=0, wave=0.0, talk=0.0, puff=0.0):
    """A brown otter with a cream face, small round ears and a long tail curled to one side."""
    out = []
    base = -lift
    # The tail curls out behind, on the right of the picture.
    out.append(ink.path(f"M18 {base - 14} Q52 {base - 10} 50 {base - 34} "
                        f"Q47 {base - 44} 40 {base - 38} Q42 {base - 22} 16 {base - 24} Z",
                        "bear 2"))
    # Feet.
    for side in (-1, 1):
        out.append(ink.ellipse(side * 16, base - 4, 12, 5, "bear 1"))
    h = 34 * squash
    cy = base - 6 - h
    out.append(ink.ellipse(0, cy, 28, h, "bear 3"))
    out.append(ink.ellipse(0, cy + h * 0.25, 18, h * 0.6, "muzzle 2", width=2))
    # Arms: one raised when waving.
    for side in (-1, 1):
        if side == 1 and wave > 0:
            angle = math.radians(-40 - 80 * wave)
            hx, hy = 22 + 20 * math.cos(angle), cy - 2 + 20 * math.sin(angle)
            out.append(ink.limb(18, cy, hx, hy, 8, "bear 2"))
            out.append(ink.circle(hx, hy, 5, "bear 1"))
        else:
            out.append(ink.limb(side * 18, cy - 4, side * 16, cy + h * 0.5, 8, "bear 2"))
            out.append(ink.circle(side * 16, cy + h * 0.5 + 2, 5, "bear 1"))
    # Head: round, with ears, a cream face, whiskers and a dark nose.
    hy = cy - h * 0.95 - 10 - 6 * puff
    for side in (-1, 1):
        out.append(ink.circle(side * 18, hy - 16, 7, "bear 2"))
    out.append(ink.ellipse(0, hy, 26, 22, "bear 3"))
    out.append(ink.ellipse(-8, hy - 10, 10, 6, "bear 4", stroke=False))
    out.append(ink.ellipse(0, hy + 8, 15, 10, "muzzle 1", width=2))
    for side in (-1, 1):
        out.append(ink.line(side * 8, hy + 7, side * 24, hy + 4, 1.5))
        out.append(ink.line(side * 8, hy + 10, side * 24, hy + 12, 1.5))
    out.append(ink.ellipse(0, hy + 3, 5, 3.5, "ink", stroke=False))
    if talk > 0:
        out.append(ink.ellipse(0, hy + 11 + 2 * talk, 6, 1.5 + 4 * talk, "ink", width=1.5))
        out.append(ink.ellipse(0, hy + 12 + 3 * talk, 3.5, 1 + 1.5 * talk, "pink 3", stroke=False))
    else:
        out.append(smile(ink, 0, hy + 10, 6))
    for side in (-1, 1):
        out.append(eye(ink, side * 10, hy - 6, 6, look, blink))
    return "".join(out)


DRAW = {0: frog, 1: otter}
