"""The targets that float on the pond for the pieces to collect, 28 x 28 each, two looks per
points tier: water lilies (tier 0), shells (1), coins (2) and pearls (3)."""

SIZE = 28


def lily(ink, petals):
    out = [ink.ellipse(14, 20, 12, 5, "pad 2", width=2)]
    for k in range(5):
        x = 6 + k * 4
        out.append(ink.ellipse(x, 14, 3.5, 7, petals, width=1.5))
    out.append(ink.circle(14, 14, 3, "gold 3", width=1.5))
    return "".join(out)


def shell(ink, fill):
    out = [ink.path("M4 22 Q14 0 24 22 Z", fill, width=2)]
    for x in (9, 14, 19):
        out.append(ink.line(14, 21, x, 8, width=1.5))
    return "".join(out)


def coin(ink, fill):
    return ink.circle(14, 14, 11, fill, width=2) + ink.circle(14, 14, 6, "gold 4", width=1.5)


def pearl(ink, fill):
    return (ink.path("M3 20 Q14 30 25 20 L21 16 Q14 22 7 16 Z", "shell 2", width=2) +
            ink.circle(14, 13, 7, fill, width=2) + ink.circle(11, 10, 2, "white", stroke=False))


# (picture id, tier, drawing)
TARGETS = (
    (300, 0, lambda ink: lily(ink, "lily 3")),
    (301, 0, lambda ink: lily(ink, "white")),
    (302, 1, lambda ink: shell(ink, "shell 2")),
    (303, 1, lambda ink: shell(ink, "orange 3")),
    (304, 2, lambda ink: coin(ink, "gold 2")),
    (305, 2, lambda ink: coin(ink, "gold 3")),
    (306, 3, lambda ink: pearl(ink, "white")),
    (307, 3, lambda ink: pearl(ink, "lily 4")),
)


def pictures(ink):
    for picture, _, draw in TARGETS:
        yield f"target_{picture}.svg", SIZE, SIZE, draw(ink)
