"""The number line's level picker: its pictures from 910 and its ladder item (IN# 30), drawn by
the picker code the shapes lab's picker is drawn with (art/shapelab/level_picker.py, which
describes the pictures), in the number line's colours. The ladder names the levels of
numberline/curriculum.txt, the source of the problem table and of the adult page's topics, so
the picker, the problems and the adult page always agree on the levels."""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "numberline"))

import make_curriculum  # noqa: E402

CURRICULUM = os.path.join(HERE, "..", "..", "numberline", "curriculum.txt")


def _shared_picker():
    path = os.path.join(HERE, "..", "shapelab", "level_picker.py")
    found = importlib.util.spec_from_file_location("lab_level_picker", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


PICKER = _shared_picker()

# The colours the picker code names that the number line's palette names otherwise.
COLOURS = {
    "paper": "plate 3",
    "paper edge": "wood 4",
    "roof 1": "red 1",
    "roof 3": "red 3",
}



def topics():
    """The topics of the ladder's levels, from the first to the top level."""
    with open(CURRICULUM, encoding="utf-8") as source:
        _, _, levels = make_curriculum.parse(source)
    return [topic for topic, _ in levels.values()]


def pictures(ink):
    """(file name, width, height, SVG body) of the picker's pictures."""
    own = type(ink)(PICKER.RenamedColours(ink.pal, COLOURS))
    yield from PICKER.pictures(own, topics())


def ladder_words():
    """The ladder item: one segment and one row for each level, the top level's in the end
    zone."""
    words = [line for line in PICKER.ladder_words(topics()).splitlines()
             if not line.startswith("#")]
    return "\n".join(["# The number line's level picker (IN# 30), made by "
                      "art/numberline/level_picker.py", "# from numberline/curriculum.txt."] +
                     words) + "\n"
