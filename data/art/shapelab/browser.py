"""The Save and Open panels of the painting screen: pictures 930..945 in module 3's palette.

The panels are dark purple bevelled boards (the painting screen's panel colours); a grid of
slots shows the saved paintings as small pictures, and a trash can takes the ones thrown away.
"""

from svg import n

# The slot size: the empty slot frame and the thumbnail frame are one size, so a thumbnail
# drawn into the frame fills a slot exactly.
SLOT = (56, 62)
BUTTON = (76, 30)
TITLE = (220, 34)
TRASH = (40, 50)
MARK = (SLOT[0] + 10, SLOT[1] + 10)


def _text(ink, x, y, size, colour, words, anchor="middle"):
    return (f'<text x="{n(x)}" y="{n(y)}" text-anchor="{anchor}" font-family="Andika" '
            f'font-weight="bold" font-size="{n(size)}" fill="{ink.pal[colour]}">{words}</text>')


def thumbnail_frame(ink):
    """930: a one-pixel frame around the paper a thumbnail is drawn onto at (1, 1)."""
    w, h = SLOT
    return ink.rect(0, 0, w, h, "paper", stroke=False) + ink.rect(0.5, 0.5, w - 1, h - 1, None, width=1)


def empty_slot(ink):
    """932: an empty slot, a sunken pale square."""
    w, h = SLOT
    return (ink.rect(0, 0, w, h, "purple 4", stroke=False) +
            ink.rect(0.5, 0.5, w - 1, h - 1, None, width=1) +
            ink.line(2, 2.5, w - 2, 2.5, 2, "purple 2") + ink.line(2.5, 2, 2.5, h - 2, 2, "purple 2"))


def slot_highlight(ink):
    """933: the empty slot lit while a thumbnail is dragged over it."""
    w, h = SLOT
    return (ink.rect(0, 0, w, h, "gold 4", stroke=False) +
            ink.rect(2, 2, w - 4, h - 4, None, width=4).replace(ink.ink, ink.pal["gold 2"]))


def ring(ink, colour):
    """931 and 945: a rounded ring just outside a slot."""
    w, h = MARK
    return ink.rect(2.5, 2.5, w - 5, h - 5, None, rx=6, width=4).replace(ink.ink, ink.pal[colour])


def button(ink, words, pressed, available=True):
    w, h = BUTTON
    dy = 2 if pressed else 0
    face = "cream 1" if pressed else ("cream 2" if available else "stone 2")
    colour = "ink" if available else "stone 1"
    plate = ink.rect(1.5, 1.5 + dy, w - 3, h - 5, face, rx=6, width=2.5)
    if not available:
        plate = plate.replace(ink.ink, ink.pal["stone 1"])
    return plate + _text(ink, w / 2, 19 + dy, 15, colour, words)


def title(ink, words, icon):
    w, h = TITLE
    return icon + _text(ink, 40, 24, 19, "cream 1", words, anchor="start")


def _folder(ink):
    return ink.path("M4 9 L13 9 L16 13 L32 13 L32 29 L4 29 Z", "gold 3", width=2)


def _disk(ink):
    return (ink.rect(5, 6, 24, 24, "blue 2", rx=2, width=2) + ink.rect(10, 7, 14, 8, "paint white", stroke=False) +
            ink.rect(9, 19, 16, 10, "metal 5", stroke=False))


def trash(ink, full, lit):
    """941..944: the trash can, empty or holding paintings, plain or lit under a dragged one."""
    w, h = TRASH
    body = "metal 4" if lit else "metal 3"
    top = 18
    parts = []
    if lit:
        parts.append(ink.rect(0, 0, w, h, "gold 4", rx=6, stroke=False))
    parts.append(ink.path(f"M7 {top} L33 {top} L30 {h - 3} L10 {h - 3} Z", body, width=2))
    for x in (14, 20, 26):
        parts.append(ink.line(x, top + 5, x, h - 8, 1.5, "metal 1"))
    lid = ink.rect(4, 0, 32, 5, "metal 2", rx=2, width=2) + ink.rect(16, -3, 8, 4, "metal 2", rx=1.5, width=1.5)
    if full:
        # Crumpled paintings peep out under the lid, pushed up and tipped.
        parts.append(ink.circle(14, top - 1, 6, "paper", width=1.5) + ink.circle(25, top - 3, 6, "sky 3", width=1.5))
        parts.append(f'<g transform="translate(2 7) rotate(-14 20 2)">{lid}</g>')
    else:
        parts.append(f'<g transform="translate(0 {top - 6})">{lid}</g>')
    return "".join(parts)


def browser_pictures(ink):
    """(file name, width, height, SVG body) of pictures 930..945."""
    w, h = SLOT
    yield "browser_930.svg", w, h, thumbnail_frame(ink)
    yield "browser_931.svg", MARK[0], MARK[1], ring(ink, "gold 3")
    yield "browser_932.svg", w, h, empty_slot(ink)
    yield "browser_933.svg", w, h, slot_highlight(ink)
    bw, bh = BUTTON
    yield "browser_934.svg", bw, bh, button(ink, "Cancel", False)
    yield "browser_935.svg", bw, bh, button(ink, "Cancel", True)
    yield "browser_936.svg", bw, bh, button(ink, "OK", False)
    yield "browser_937.svg", bw, bh, button(ink, "OK", True)
    yield "browser_938.svg", bw, bh, button(ink, "OK", False, available=False)
    tw, th = TITLE
    yield "browser_939.svg", tw, th, title(ink, "Open a painting", _folder(ink))
    yield "browser_940.svg", tw, th, title(ink, "Save your painting", _disk(ink))
    cw, ch = TRASH
    for picture, full, lit in ((941, False, False), (942, False, True), (943, True, False), (944, True, True)):
        yield f"browser_{picture}.svg", cw, ch, trash(ink, full, lit)
    yield "browser_945.svg", MARK[0], MARK[1], ring(ink, "paint red")


# The thumbnails' palette (IN# 899): entries 135..230, which the painting screen rewrites as the
# shading ramp of the chosen palette set, get the palette file's own colours while a panel is
# open, so the panels never look different for one palette set or another.
THUMBNAIL_FIRST = 135
THUMBNAIL_COUNT = 96


def thumbnail_palette_words(gpl_path):
    """The item's words: n, the first entry, then red, green and blue of each colour."""
    colours = []
    with open(gpl_path, encoding="ascii") as gpl:
        for line in gpl:
            parts = line.split()
            if len(parts) >= 3 and all(p.isdigit() for p in parts[:3]):
                colours.append(tuple(int(v) for v in parts[:3]))
    chosen = colours[THUMBNAIL_FIRST:THUMBNAIL_FIRST + THUMBNAIL_COUNT]
    lines = ["# The shapes lab's thumbnail palette (IN# 899), made by art/shapelab/browser.py.",
             f"{3 * len(chosen) + 1}   # n: the words after this one, plus one",
             f"{THUMBNAIL_FIRST}   # the first palette entry"]
    lines += [f"{r} {g} {b}" for r, g, b in chosen]
    return "\n".join(lines) + "\n"
