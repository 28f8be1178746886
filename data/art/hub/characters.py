"""The hub's four guides, drawn from a few pose numbers each.

Every character is drawn around its feet: (0, 0) is the middle of the ground it stands on and y
grows downwards, so a pose only says how the parts move. Shared pose numbers:
  step   -1..1: which foot is lifted (walking), 0 both down
  lift   pixels the whole body is raised (hops and jumps)
  squash body height factor (0.85 crouching before a hop, 1.1 stretched in the air)
  look   -1..1: where the eyes look, left to right
  blink  1 when the eyes are shut
  wave   0..1: how far the waving arm is raised
"""

import math

from svg import group


def eye(ink, x, y, r, look, blink, iris="white", lid="ink"):
    if blink:
        d = f"M{x - r} {y} Q{x} {y + r * 0.7} {x + r} {y}"
        return (f'<path d="{d}" fill="none" stroke="{ink.pal[lid]}" stroke-width="3" '
                f'stroke-linecap="round"/>')
    px = x + look * r * 0.35
    return (ink.circle(x, y, r, iris) +
            ink.circle(px, y + r * 0.1, r * 0.5, "ink", stroke=False) +
            ink.circle(px + r * 0.18, y - r * 0.18, r * 0.18, "white", stroke=False))


def smile(ink, x, y, w, open_mouth=0.0):
    if open_mouth > 0:
        h = w * 0.6 * open_mouth
        return ink.path(f"M{x - w} {y} Q{x} {y + h * 2} {x + w} {y} Z", "apron 1", width=2.5)
    return ink.path(f"M{x - w} {y} Q{x} {y + w * 0.8} {x + w} {y}", None, width=2.5)


def frog(ink, step=0.0, lift=0.0, squash=1.0, look=0.0, blink=0, puff=0.0, wave=0.0):
    """The number line's frog: round and green, big eyes on top, legs that fold for a hop."""
    out = []
    body_y = -lift
    stretch = min(lift / 30.0, 1.0)
    # Back legs: folded under the body when sitting, reaching down when in the air.
    for side in (-1, 1):
        if stretch > 0:
            foot_y = 0 - lift * 0.25
            out.append(ink.limb(side * 26, body_y - 16, side * 30, foot_y - 6, 14, "frog 2"))
            out.append(ink.ellipse(side * 34, foot_y - 3, 12, 5, "frog 3"))
        else:
            out.append(ink.ellipse(side * 30, body_y - 12, 19, 12 * squash, "frog 2"))
            out.append(ink.ellipse(side * 42, -4, 13, 5, "frog 3"))
    h = 32 * squash
    cy = body_y - 4 - h
    out.append(ink.ellipse(0, cy, 40, h, "frog 3"))
    out.append(ink.ellipse(-12, cy - h * 0.45, 16, h * 0.3, "frog 4", stroke=False))
    out.append(ink.ellipse(0, cy + h * 0.3, 25, h * 0.55, "belly 2", width=2))
    # Front legs, one waving when asked.
    for side in (-1, 1):
        if side == 1 and wave > 0:
            angle = math.radians(-40 - 80 * wave)
            hx, hy = 30 + 24 * math.cos(angle), cy + 4 + 24 * math.sin(angle)
            out.append(ink.limb(26, cy + 6, hx, hy, 9, "frog 2"))
            out.append(ink.circle(hx, hy, 6, "frog 3"))
        else:
            out.append(ink.limb(side * 18, cy + h * 0.5, side * 20, body_y - 6, 9, "frog 2"))
            out.append(ink.ellipse(side * 22, body_y - 4, 9, 4, "frog 3"))
    # Throat puff, then the face.
    if puff > 0:
        out.append(ink.ellipse(0, cy + h * 0.15, 12 + 6 * puff, 6 + 6 * puff, "belly 3", width=2))
    out.append(smile(ink, 0, cy - h * 0.2, 18))
    out.append(ink.circle(-26, cy - h * 0.15, 5, "pink 3", stroke=False))
    out.append(ink.circle(26, cy - h * 0.15, 5, "pink 3", stroke=False))
    for side in (-1, 1):
        out.append(ink.circle(side * 18, cy - h * 0.8, 15, "frog 3"))
        out.append(eye(ink, side * 18, cy - h * 0.85, 10, look, blink))
    return "".join(out)


def bear(ink, step=0.0, lift=0.0, squash=1.0, look=0.0, blink=0, wave=0.0, lean=0.0):
    """The store's bear: a tall brown shopkeeper in a red apron."""
    out = []
    base = -lift
    for side in (-1, 1):
        raised = max(0.0, step * side) * 10
        out.append(ink.rect(side * 22 - 14, base - 36 - raised, 28, 36, "bear 2", rx=12))
        out.append(ink.ellipse(side * 22, base - 4 - raised, 16, 7, "bear 2"))
    body = []
    body.append(ink.ellipse(0, -68 * squash, 46, 46 * squash, "bear 3"))
    body.append(ink.ellipse(-14, -88 * squash, 18, 14, "bear 4", stroke=False))
    # Apron with its neck strap and pocket.
    top, bottom = -96 * squash, -30 * squash
    body.append(ink.path(f"M-22 {top} L22 {top} L30 {bottom - 10} Q0 {bottom + 6} -30 {bottom - 10} Z",
                         "apron 2"))
    body.append(ink.rect(-13, top + 28, 26, 16, "apron 3", rx=4, width=2.5))
    body.append(ink.line(-6, top + 28, -6, top + 44, 2))
    # Arms: the left one hangs, the right one waves when asked.
    swing = 12 * step
    body.append(ink.limb(-38, -92 * squash, -46 + swing, -50 * squash, 18, "bear 3"))
    body.append(ink.circle(-46 + swing, -48 * squash, 10, "bear 2"))
    angle = math.radians(100 - 190 * wave + 16 * step)
    hx, hy = 40 + 40 * math.cos(angle), -90 * squash + 40 * math.sin(angle)
    body.append(ink.limb(38, -92 * squash, hx, hy, 18, "bear 3"))
    body.append(ink.circle(hx, hy, 10, "bear 2"))
    # Head.
    hy0 = -128 * squash
    for side in (-1, 1):
        body.append(ink.circle(side * 26, hy0 - 26, 12, "bear 3"))
        body.append(ink.circle(side * 26, hy0 - 26, 6, "muzzle 1", stroke=False))
    body.append(ink.circle(0, hy0, 34, "bear 3"))
    body.append(ink.ellipse(-10, hy0 - 16, 14, 9, "bear 4", stroke=False))
    body.append(ink.ellipse(0, hy0 + 12, 18, 13, "muzzle 2"))
    body.append(ink.ellipse(0, hy0 + 5, 7, 5, "ink", stroke=False))
    body.append(smile(ink, 0, hy0 + 15, 8))
    for side in (-1, 1):
        body.append(ink.circle(side * 22, hy0 + 6, 5, "pink 3", stroke=False))
        body.append(eye(ink, side * 13, hy0 - 8, 6, look, blink))
    out.append(group("".join(body), dy=base, rotate=lean))
    return "".join(out)


def robot(ink, step=0.0, lift=0.0, squash=1.0, look=0.0, blink=0, wave=0.0, glow=1, tilt=0.0):
    """The shapes lab's robot builder: a small round-cornered robot in a hard hat with a wrench."""
    out = []
    base = -lift
    for side in (-1, 1):
        raised = max(0.0, step * side) * 8
        out.append(ink.rect(side * 15 - 6, base - 30 - raised, 12, 24, "metal 2", rx=3))
        out.append(ink.rect(side * 16 - 14, base - 10 - raised, 28, 10, "metal 1", rx=5))
    body = []
    body.append(ink.rect(-34, -88 * squash, 68, 60 * squash, "metal 3", rx=12))
    body.append(ink.rect(-34 + 4, -84 * squash, 24, 50 * squash, "metal 4", rx=8, stroke=False))
    body.append(ink.rect(-18, -76 * squash, 36, 26 * squash, "metal 5", rx=5, width=2.5))
    for i, colour in enumerate(("orange 2", "gold 3", "frog 3")):
        body.append(ink.circle(-9 + 9 * i, -63 * squash, 3.5, colour, width=2))
    # Left arm holds the wrench; the right one waves.
    swing = 8 * step
    body.append(ink.limb(-36, -78 * squash, -46 + swing, -44 * squash, 9, "metal 2"))
    body.append(ink.limb(-48 + swing, -40 * squash, -48 + swing, -70 * squash, 6, "stone 2"))
    body.append(ink.circle(-48 + swing, -74 * squash, 7, "stone 2"))
    body.append(ink.circle(-48 + swing, -74 * squash, 3, "metal 3", stroke=False))
    body.append(ink.circle(-46 + swing, -42 * squash, 7, "orange 2"))
    angle = math.radians(80 - 170 * wave + 20 * step)
    hx, hy = 38 + 32 * math.cos(angle), -76 * squash + 32 * math.sin(angle)
    body.append(ink.limb(36, -78 * squash, hx, hy, 9, "metal 2"))
    body.append(ink.circle(hx, hy, 7, "orange 2"))
    # Head with its screen face, hard hat and antenna light.
    head = []
    top = -136 * squash
    head.append(ink.line(0, top - 12, 0, top - 28, 3))
    head.append(ink.circle(0, top - 30, 6, "orange 3" if glow else "orange 1"))
    if glow:
        head.append(ink.circle(-2, top - 32, 2, "white", stroke=False))
    head.append(ink.rect(-30, top, 60, 44, "metal 3", rx=12))
    head.append(ink.rect(-22, top + 8, 44, 28, "metal 5", rx=8, width=2.5))
    head.append(ink.path(f"M-34 {top + 4} Q0 {top - 30} 34 {top + 4} Z", "gold 3"))
    head.append(ink.rect(-38, top - 1, 76, 7, "gold 2", rx=3, width=2.5))
    head.append(ink.circle(-10, top - 10, 4, "gold 4", stroke=False))
    for side in (-1, 1):
        head.append(eye(ink, side * 10, top + 20, 6, look, blink, iris="white"))
    head.append(smile(ink, 0, top + 28, 6))
    body.append(group("".join(head), rotate=tilt))
    out.append(group("".join(body), dy=base))
    return "".join(out)


def cart(ink, turn):
    """The trader's cart, wheels turned by `turn` degrees; (0, 0) is the ground under it."""
    out = []
    out.append(ink.limb(-44, -50, -62, -58, 5, "wood 2"))
    out.append(ink.circle(-10, -64, 12, "apron 2"))
    out.append(ink.path("M-10 -76 q3 -6 8 -6", None, width=2.5))
    out.append(ink.circle(10, -62, 10, "gold 3"))
    out.append(ink.circle(26, -66, 9, "gold 3"))
    out.append(ink.rect(30, -80, 22, 22, "blue 3", rx=3))
    out.append(ink.line(41, -80, 41, -58, 2))
    out.append(ink.rect(-48, -60, 104, 36, "wood 3", rx=5))
    out.append(ink.line(-44, -42, 52, -42, 2))
    out.append(ink.rect(-44, -58, 96, 7, "wood 4", rx=3, stroke=False))
    for x in (-24, 32):
        out.append(ink.circle(x, -18, 17, "wood 2"))
        spokes = []
        for k in range(3):
            a = math.radians(turn + k * 60)
            spokes.append(ink.line(x - 13 * math.cos(a), -18 - 13 * math.sin(a),
                                   x + 13 * math.cos(a), -18 + 13 * math.sin(a), 2.5))
        out.append("".join(spokes))
        out.append(ink.circle(x, -18, 4, "wood 4", width=2))
    return "".join(out)


def raccoon(ink, step=0.0, lift=0.0, squash=1.0, look=0.0, blink=0, wave=0.0, turn=0.0,
            with_cart=True):
    """The trader: a grey raccoon with a masked face and a striped tail, and its cart."""
    out = []
    if with_cart:
        out.append(group(cart(ink, turn), dx=88))
    base = -lift
    # Striped tail behind, to the left.
    tail = [ink.path("M-14 -40 Q-60 -40 -56 -92 Q-44 -70 -8 -58 Z", "fur 3")]
    for t in (0.35, 0.6, 0.85):
        # dark rings across the tail's middle line (a curve from its root to its tip)
        x = (1 - t) ** 2 * -12 + 2 * t * (1 - t) * -52 + t * t * -52
        y = (1 - t) ** 2 * -49 + 2 * t * (1 - t) * -50 + t * t * -86
        dx = 2 * (1 - t) * -40 + 2 * t * 0
        dy = 2 * (1 - t) * -1 + 2 * t * -36
        size = math.hypot(dx, dy)
        nx, ny = -dy / size * 5.5, dx / size * 5.5
        tail.append(ink.line(x - nx, y - ny, x + nx, y + ny, 5, "mask 2"))
    out.append(group("".join(tail), dy=base))
    for side in (-1, 1):
        raised = max(0.0, step * side) * 8
        out.append(ink.rect(side * 12 - 8, base - 26 - raised, 16, 26, "fur 2", rx=7))
        out.append(ink.ellipse(side * 12, base - 3 - raised, 11, 5, "mask 2"))
    body = []
    body.append(ink.ellipse(0, -50 * squash, 30, 32 * squash, "fur 3"))
    body.append(ink.ellipse(0, -44 * squash, 18, 22 * squash, "fur 5", width=2))
    # Arms reach for the cart's handle unless one waves.
    body.append(ink.limb(20, -64 * squash, 36, -50, 9, "fur 2"))
    body.append(ink.circle(38, -50, 6, "mask 2"))
    angle = math.radians(250 - 100 * wave)
    hx, hy = -20 + 34 * math.cos(angle), -64 * squash - 34 * math.sin(angle)
    body.append(ink.limb(-20, -64 * squash, hx, hy, 9, "fur 2"))
    body.append(ink.circle(hx, hy, 6, "mask 2"))
    hy0 = -100 * squash
    for side in (-1, 1):
        body.append(ink.path(f"M{side * 14} {hy0 - 18} L{side * 30} {hy0 - 40} L{side * 32} {hy0 - 12} Z",
                             "fur 3"))
        body.append(ink.path(f"M{side * 20} {hy0 - 20} L{side * 28} {hy0 - 33} L{side * 28} {hy0 - 17} Z",
                             "pink 2", stroke=False))
    body.append(ink.ellipse(0, hy0, 34, 26, "fur 4"))
    body.append(ink.path(f"M-34 {hy0 + 2} Q-18 {hy0 - 16} 0 {hy0 - 4} Q18 {hy0 - 16} 34 {hy0 + 2} "
                         f"Q18 {hy0 + 12} 0 {hy0 + 4} Q-18 {hy0 + 12} -34 {hy0 + 2} Z", "mask 1", width=2))
    body.append(ink.path(f"M-10 {hy0 + 10} Q0 {hy0 + 6} 10 {hy0 + 10} Q12 {hy0 + 22} 0 {hy0 + 24} "
                         f"Q-12 {hy0 + 22} -10 {hy0 + 10} Z", "white", width=2))
    body.append(ink.ellipse(0, hy0 + 11, 5, 3.5, "ink", stroke=False))
    body.append(smile(ink, 0, hy0 + 17, 5))
    for side in (-1, 1):
        body.append(eye(ink, side * 14, hy0, 7, look, blink, lid="fur 5"))
    out.append(group("".join(body), dy=base))
    return "".join(out)
