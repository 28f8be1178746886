"""The lab's level picker: its pictures from 910 and its ladder item (IN# 1), made from the lab's
topics in data/shell/topics.txt (the [Plinthor] section, one line a level, the last one for every
level mastered), so the picker and the adult page name the same levels.

The kit's picker lays the popup out from these pictures (relative to 910): the slide (0) with one
segment a level and an end zone for the last, its thumb (1), the title (2), the labels under the
slide's two ends (3, 4), the unfolded ladder (11) and its lit form (12) that shows through on the
chosen level's row, OK (13, pressed 14), Cancel (15, 16) and the button that unfolds the ladder
(17, 18). The ladder item names the rows: one level a segment, one row a level, the first
LEFT_ROWS levels in the left column and the rest in the right one.
"""

from svg import group, n

SECTION = "[Plinthor]"

# The slide: a segment of SEGMENT pixels for each level but the last, which the end zone holds.
SEGMENT = 16
END_ZONE = 40
SLIDE_HEIGHT = 28
THUMB = (22, 36)

# The ladder: rows of ROW_HEIGHT in two columns, lit through the highlight picture placed at
# HIGHLIGHT_AT in the ladder picture.
ROW_HEIGHT = 18
LEFT_ROWS = 13
COLUMN_WIDTH = 256
HIGHLIGHT_AT = (4, 4)

FONT = 'font-family="Andika" font-weight="bold"'


class RenamedColours:
    """A palette that answers some of the names this code uses with another palette's names."""

    def __init__(self, pal, names):
        self.pal = pal
        self.names = names

    def __getitem__(self, name):
        return self.pal[self.names.get(name, name)]


def read_topics(path):
    """The lab's topics, in level order."""
    topics = None
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.rstrip("\n")
            if line.startswith("["):
                if topics is not None:
                    break
                if line == SECTION:
                    topics = []
            elif topics is not None and line.strip() and not line.startswith("#"):
                topics.append(line.strip())
    if not topics:
        raise SystemExit(f"{path}: no topics under {SECTION}")
    if len(topics) > 2 * LEFT_ROWS:
        raise SystemExit(f"{path}: {len(topics)} topics do not fit the picker's two columns")
    return topics


def ladder_words(topics):
    """The ladder item IN# 1 as the kit reads it: unused, the last segment's index, the row
    height, the highlight's offset, the end zone's width, then rows and levels of each
    segment."""
    last = len(topics) - 1
    lines = ["# The shapes lab's level picker (IN# 1), made by art/shapelab/level_picker.py from the",
             "# [Plinthor] topics of shell/topics.txt: one segment and one row a level.",
             f"0 {last}   # unused; the last segment",
             f"{ROW_HEIGHT}   # row height",
             f"{HIGHLIGHT_AT[0]} {HIGHLIGHT_AT[1]}   # the highlight's place in the ladder picture",
             f"{END_ZONE}   # the end zone's width"]
    lines += [f"1 1   # {topic}" for topic in topics]
    return "\n".join(lines) + "\n"


def _text(ink, x, y, size, words, anchor="start", colour="ink"):
    words = words.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{n(x)}" y="{n(y)}" text-anchor="{anchor}" {FONT} font-size="{size}" '
            f'fill="{ink.pal[colour]}">{words}</text>')


def _star(ink, cx, cy, r, fill):
    import math
    points = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.pi * i / 5 - math.pi / 2
        points.append(f"{n(cx + rr * math.cos(a))} {n(cy + rr * math.sin(a))}")
    return ink.path("M" + " L".join(points) + " Z", fill, width=1.5)


def _plate(ink, w, h, pressed, face):
    dy = 2 if pressed else 0
    return ink.rect(1.5, 1.5 + dy, w - 3, h - 5, "cream 1" if pressed else face, rx=6, width=2.5), dy


def slide(ink, levels):
    width = SEGMENT * (levels - 1) + END_ZONE
    mid = SLIDE_HEIGHT / 2
    parts = [ink.rect(1, mid - 5, width - 2, 10, "wood 2", rx=5, width=2)]
    for k in range(1, levels - 1):
        x = SEGMENT * k
        parts.append(ink.line(x, mid - 3, x, mid + 3, 1.5, "wood 5"))
    end = width - END_ZONE
    parts.append(ink.rect(end + 1, 2, END_ZONE - 3, SLIDE_HEIGHT - 4, "gold 4", rx=6, width=2))
    parts.append(_star(ink, end + END_ZONE / 2, mid, 9, "gold 2"))
    return width, parts


def thumb(ink):
    w, h = THUMB
    return (ink.rect(2, 2, w - 4, h - 4, "roof 3", rx=6, width=2.5) +
            ink.line(w / 2, 9, w / 2, h - 9, 2, "roof 1"))


def _row(ink, topics, k, lit):
    """Level k's row in the ladder, from the highlight area's corner."""
    column, row = divmod(k, LEFT_ROWS)
    x = COLUMN_WIDTH * column
    y = ROW_HEIGHT * row
    parts = []
    if lit:
        parts.append(ink.rect(x + 1, y + 0.5, COLUMN_WIDTH - 2, ROW_HEIGHT - 1, "gold 4", rx=5, width=1.5))
    if k == len(topics) - 1:
        parts.append(_star(ink, x + 16, y + 9, 7, "gold 2"))
    else:
        parts.append(_text(ink, x + 22, y + 14, 12, str(k + 1), "end"))
    parts.append(_text(ink, x + 30, y + 14, 12, topics[k]))
    return "".join(parts)


def ladder(ink, topics, lit):
    area = (2 * COLUMN_WIDTH, LEFT_ROWS * ROW_HEIGHT)
    rows = "".join(_row(ink, topics, k, lit) for k in range(len(topics)))
    if lit:
        return area, rows
    size = (area[0] + 2 * HIGHLIGHT_AT[0], area[1] + 2 * HIGHLIGHT_AT[1])
    frame = ink.rect(1, 1, size[0] - 2, size[1] - 2, "paper", rx=6, width=2)
    divider = ink.line(HIGHLIGHT_AT[0] + COLUMN_WIDTH, 6, HIGHLIGHT_AT[0] + COLUMN_WIDTH, size[1] - 6, 1.5,
                       "paper edge")
    return size, [frame, divider, group(rows, *HIGHLIGHT_AT)]


def pictures(ink, topics):
    """(file name, width, height, SVG body) of the picker's pictures."""
    levels = len(topics)
    width, parts = slide(ink, levels)
    yield "picker_910.svg", width, SLIDE_HEIGHT, "".join(parts)
    yield "picker_911.svg", THUMB[0], THUMB[1], thumb(ink)
    yield "picker_912.svg", 220, 28, (ink.rect(2, 3, 22, 22, "cream 2", rx=4, width=2) +
                                     ink.line(8, 7, 8, 21, 2) + ink.line(18, 7, 18, 21, 2) +
                                     "".join(ink.line(8, 10 + 4 * i, 18, 10 + 4 * i, 1.5) for i in range(3)) +
                                     _text(ink, 34, 21, 18, "Choose a level"))
    yield "picker_913.svg", 60, 18, _text(ink, 2, 14, 12, "Level 1")
    yield "picker_914.svg", 80, 18, _text(ink, 78, 14, 12, "Champion", "end")
    size, parts = ladder(ink, topics, False)
    yield "picker_921.svg", size[0], size[1], "".join(parts)
    area, rows = ladder(ink, topics, True)
    yield "picker_922.svg", area[0], area[1], rows
    for first, word, face in ((923, "OK", "frog 4"), (925, "Cancel", "cream 2")):
        for picture, pressed in ((first, False), (first + 1, True)):
            plate, dy = _plate(ink, 76, 30, pressed, face)
            yield f"picker_{picture}.svg", 76, 30, plate + group(_text(ink, 38, 20, 14, word, "middle"), 0, dy)
    for picture, pressed in ((927, False), (928, True)):
        plate, dy = _plate(ink, 44, 30, pressed, "sky 4")
        rungs = (ink.line(14, 6, 14, 22, 2) + ink.line(24, 6, 24, 22, 2) +
                 "".join(ink.line(14, 9 + 4 * i, 24, 9 + 4 * i, 1.5) for i in range(4)) +
                 ink.path("M29 11 L37 11 L33 17 Z", "ink", width=1))
        yield f"picker_{picture}.svg", 44, 30, plate + group(rungs, 0, dy)
