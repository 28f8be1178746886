#!/usr/bin/env python3
"""Makes the number line's ladder from its one readable source, curriculum.txt.

    make_curriculum.py CURRICULUM MANIFEST TOPICS OUTDIR

Writes the problem table (NST 2001), one problem (NPB 2100 and up) for each start value of each
problem line, the target layout lists (POL) and layouts (TCG) as table texts under
OUTDIR/numberline/curriculum/; OUTDIR/Brel2.manifest, the hand-written MANIFEST followed by the
items made here; and OUTDIR/topics.txt, the adult page's TOPICS with the number line's section
filled with the levels' topics. Any fault in the source stops the build, naming its line.
"""

import os
import sys
from fractions import Fraction

LADDER = "Skerrin"
TOP_LEVEL = 26
PROBLEM_TABLE_ID = 2001
FIRST_PROBLEM_ID = 2100
FIRST_LIST_ID = 2000
FIRST_LAYOUT_ID = 2000
SCALE_INDEX = {"1": 0, "10": 1, "100": 2, "1000": 3}
MODE_INDEX = {"goto": 0, "add": 1, "subtract": 2, "hops": 3, "round": 4}
PROBLEM_KEYS = {"line", "labels", "start", "answer", "points", "targets", "values"}


class CurriculumError(Exception):
    pass


def number_kind(text):
    """(style, decimals) of whole, decimal:N or fraction."""
    if text == "whole":
        return 0, 0
    if text == "fraction":
        return 2, 0
    if text.startswith("decimal:") and text[8:].isdigit() and 0 <= int(text[8:]) <= 4:
        return 1, int(text[8:])
    raise CurriculumError(f"unknown number kind '{text}'")


def fraction(text):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError) as error:
        raise CurriculumError(f"'{text}' is not a number") from error
    if not -32768 <= value.numerator <= 32767 or value.denominator > 32767:
        raise CurriculumError(f"'{text}' does not fit")
    return value


def parse(lines):
    """The layouts, lists and levels of the source. A level is (topic, {step: [problem]})."""
    layouts, lists, levels = {}, {}, {}
    level = step = None
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        try:
            word, _, rest = line.partition(" ")
            if word in ("layout", "list", "level"):
                name, colon, body = rest.partition(":")
                name, body = name.strip(), body.strip()
                if not colon or not name:
                    raise CurriculumError(f"'{word}' needs a name and a colon")
            if word == "layout":
                targets = []
                for target in body.split(";"):
                    fields = target.split()
                    if len(fields) != 3 or not all(f.lstrip("-").isdigit() for f in fields):
                        raise CurriculumError(f"target '{target.strip()}' needs tier, m and row")
                    tier, m, row = (int(f) for f in fields)
                    if not 0 <= tier <= 3 or not 0 <= row <= 4:
                        raise CurriculumError(f"target '{target.strip()}' is out of range")
                    targets.append((tier, m, row))
                layouts[name] = targets
            elif word == "list":
                names = body.split()
                missing = [n for n in names if n not in layouts]
                if not names or missing:
                    raise CurriculumError(f"list '{name}' names no layout or unknown {missing}")
                lists[name] = names
            elif word == "level":
                level, step = int(name), None
                if not 1 <= level <= TOP_LEVEL or level in levels:
                    raise CurriculumError(f"level {level} is out of range or repeated")
                if level != len(levels) + 1:
                    raise CurriculumError(f"level {level} does not follow level {len(levels)}")
                levels[level] = (body, {})
            elif word == "step":
                if level is None or not rest.strip().isdigit():
                    raise CurriculumError("a step needs a level and a number")
                step = int(rest)
                if step < 1 or step in levels[level][1]:
                    raise CurriculumError(f"step {step} is out of range or repeated")
                levels[level][1][step] = []
            elif word in MODE_INDEX:
                if step is None:
                    raise CurriculumError("a problem needs a step")
                if level == TOP_LEVEL:
                    raise CurriculumError("the top level holds no problems")
                levels[level][1][step].extend(problems(word, rest, lists))
            else:
                raise CurriculumError(f"unknown line '{word}'")
        except (CurriculumError, ValueError) as error:
            raise CurriculumError(f"line {number}: {error}") from error
    if sorted(levels) != list(range(1, TOP_LEVEL + 1)):
        raise CurriculumError(f"the ladder needs levels 1 to {TOP_LEVEL}")
    for level, (_, steps) in levels.items():
        if level != TOP_LEVEL and not any(steps.values()):
            raise CurriculumError(f"level {level} has no problem")
    return layouts, lists, levels


def problems(mode, text, lists):
    """The NPB head and value list of each start value of a problem line."""
    fields = dict(item.split("=", 1) for item in text.split())
    if set(fields) != PROBLEM_KEYS:
        raise CurriculumError(f"a problem needs exactly {sorted(PROBLEM_KEYS)}")
    scale, *intervals = fields["line"].split("/")
    if scale not in SCALE_INDEX or len(intervals) != 3 or not all(i.isdigit() for i in intervals):
        raise CurriculumError(f"line '{fields['line']}' needs SCALE/MINOR/MAJOR/LABEL")
    minor, major, label = (int(i) for i in intervals)
    style, decimals = number_kind(fields["labels"])
    if not 1 <= minor <= (480 if style == 2 else 500) or major < 1 or label < 1:
        raise CurriculumError(f"line '{fields['line']}' does not fit the line")
    answer_kind, answer_decimals = number_kind(fields["answer"])
    if fields["targets"] not in lists:
        raise CurriculumError(f"unknown target list '{fields['targets']}'")
    values = [] if fields["values"] == "none" else [fraction(v) for v in fields["values"].split(",")]
    made = []
    for start in (fraction(s) for s in fields["start"].split(",")):
        head = [SCALE_INDEX[scale], minor, major, label, style, decimals, start.numerator,
                start.denominator, MODE_INDEX[mode], answer_kind, answer_decimals,
                int(fields["points"]), fields["targets"]]
        made.append((head, values))
    return made


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write("".join(line + "\n" for line in lines))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, manifest, topics, outdir = sys.argv[1:]
    with open(source, encoding="utf-8") as text:
        try:
            layouts, lists, levels = parse(text)
        except CurriculumError as error:
            sys.exit(f"{source}: {error}")

    folder = "numberline/curriculum"
    items = ["", "# --- The ladder, made by make_curriculum.py from numberline/curriculum.txt ---"]
    layout_ids = {name: FIRST_LAYOUT_ID + k for k, name in enumerate(layouts)}
    for name, targets in layouts.items():
        write(f"{outdir}/{folder}/layout_{name}.table", [f"{t} {m} {r}" for t, m, r in targets])
        items.append(f"TCG {layout_ids[name]} @{folder}/layout_{name}.table")
    list_ids = {name: FIRST_LIST_ID + k for k, name in enumerate(lists)}
    for name, names in lists.items():
        write(f"{outdir}/{folder}/list_{name}.table", [str(layout_ids[n]) for n in names])
        items.append(f"POL {list_ids[name]} @{folder}/list_{name}.table")
    records = []
    problem_id = FIRST_PROBLEM_ID
    for level, (_, steps) in levels.items():
        for step, made in steps.items():
            for head, values in made:
                head = head[:-1] + [list_ids[head[-1]]]
                write(f"{outdir}/{folder}/problem_{problem_id}.table",
                      [" ".join(str(h) for h in head)] +
                      [f"{v.numerator} {v.denominator}" for v in values])
                items.append(f"NPB {problem_id} @{folder}/problem_{problem_id}.table")
                records.append(f"{level} {step} {problem_id}")
                problem_id += 1
    write(f"{outdir}/{folder}/problem_table.table", records)
    items.append(f"NST {PROBLEM_TABLE_ID} @{folder}/problem_table.table")

    with open(manifest, encoding="utf-8") as text:
        written = text.read().rstrip("\n").split("\n")
    write(f"{outdir}/Brel2.manifest", written + items)

    with open(topics, encoding="utf-8") as text:
        page = text.read().rstrip("\n").split("\n")
    header = f"[{LADDER}]"
    if header not in page:
        sys.exit(f"{topics}: no {header} section to fill")
    at = page.index(header) + 1
    while at < len(page) and page[at].startswith("#"):
        at += 1
    if at < len(page) and page[at].strip() and not page[at].startswith("["):
        sys.exit(f"{topics}: the {header} section is made from {source}; leave it empty")
    write(f"{outdir}/topics.txt", page[:at] + [topic for topic, _ in levels.values()] + page[at:])


if __name__ == "__main__":
    main()
