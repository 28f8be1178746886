"""The trading post's level picker: its pictures from 910, drawn by the picker code the shapes
lab's picker is drawn with (art/shapelab/level_picker.py, which describes the pictures), in the
hub's colours. The ladder names the levels of trading/ladder.txt, the source of the trading
tables and of the picker's ladder item (IN# 200), so the pictures and the ladder always agree."""

import importlib.util
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
LADDER = os.path.join(HERE, "..", "..", "..", "trading", "ladder.txt")

# A level or review level of the ladder source and its name.
RUNG = re.compile(r"^(?:level|review)\s+(\d+)\b[^:]*:\s*(.+?)\s*$")


def _shared_picker():
    path = os.path.join(HERE, "..", "..", "shapelab", "level_picker.py")
    found = importlib.util.spec_from_file_location("lab_level_picker", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


PICKER = _shared_picker()

# The colours the picker code names that the hub's palette names otherwise.
COLOURS = {
    "paper": "white",
    "paper edge": "stone 2",
}



def topics(path=LADDER):
    """The names of the ladder's levels, from the first to the top level."""
    rungs = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            found = RUNG.match(line)
            if found:
                rungs[int(found.group(1))] = found.group(2)
    if sorted(rungs) != list(range(1, len(rungs) + 1)):
        raise SystemExit(f"{path}: the levels are not numbered 1 to {len(rungs)}")
    return [rungs[level] for level in sorted(rungs)]


def pictures(ink):
    """(file name, width, height, SVG body) of the picker's pictures."""
    own = type(ink)(PICKER.RenamedColours(ink.pal, COLOURS))
    yield from PICKER.pictures(own, topics())
