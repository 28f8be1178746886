#!/usr/bin/env python3
"""Makes the store's goods from their one readable source, goods.txt.

    make_goods.py GOODS OUTDIR

Writes, under OUTDIR/store/goods/, one item definition per thing on the shelves
(item_NN.table, MON 5000 + NN), the 49 shelf sets (shelf_NN.table, MPU 5000 + NN) and the goods'
names (names.strings, IST 5020), each in the builder's table or string-list text. The builder
checks every table against its layout (activities/tradestore/store_tables.h) as it writes it.
Any fault in the source stops the build, naming its line.
"""

import os
import shlex
import sys

SHELF_SET_COUNT = 49
SETS_PER_DEPARTMENT = 7
FIRST_PICTURE = 204  # each item: shelf, drag and counter pictures, then three reaction frames
PICTURES_PER_ITEM = 6
# Name phrases come in pairs (singular, plural); the second customer voice says them 100 on.
NAME_PHRASE_RANGES = [(383, 449), (550, 599)]
# The price tags under the shelf positions 0..10: where each stands and how wide it is.
TAGS = [(8, 87, 50), (60, 87, 50), (113, 87, 50), (8, 167, 50), (60, 167, 50), (113, 167, 50),
        (8, 233, 50), (60, 233, 50), (113, 233, 50), (509, 229, 60), (569, 214, 60)]
SHELF_POSITIONS_USED = 9  # a set's things stand over the nine tags of the shelf itself
COUNTER_LEFT, COUNTER_SPAN, COUNTER_TOP = 250, 150, 330


class GoodsError(Exception):
    pass


def read_goods(path):
    departments, items = [], []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            words = shlex.split(line, comments=True)
            if not words:
                continue
            try:
                if words[0] == "department" and len(words) == 6:
                    dept_id, first_set, closing, reaction = (int(w) for w in words[1:5])
                    if not 1 <= reaction <= 5:
                        raise GoodsError("a reaction is 1..5")
                    departments.append({"id": dept_id, "first_set": first_set,
                                        "closing": closing, "reaction": reaction,
                                        "items": [], "line": number})
                elif words[0] == "item" and len(words) == 8:
                    if not departments:
                        raise GoodsError("an item before any department")
                    item = {"number": int(words[1]), "kind": words[2], "width": int(words[3]),
                            "height": int(words[4]), "layer": int(words[5]),
                            "name": words[6], "names": words[7], "line": number,
                            "department": departments[-1]}
                    if item["number"] != len(items) + 1:
                        raise GoodsError(f"item {item['number']} should be {len(items) + 1}")
                    if not 0 <= item["layer"] <= 8:
                        raise GoodsError("a layer is 0..8")
                    items.append(item)
                    departments[-1]["items"].append(item)
                else:
                    raise GoodsError("expected 'department ID SETS CLOSING REACTION THEME' or "
                                     "'item NUMBER KIND WIDTH HEIGHT LAYER \"name\" \"names\"'")
            except ValueError as error:
                raise GoodsError(f"{path}:{number}: {error}") from error
            except GoodsError as error:
                raise GoodsError(f"{path}:{number}: {error}") from error
    return departments, items


def name_phrase(number):
    index = number - 1
    for first, last in NAME_PHRASE_RANGES:
        pairs = (last - first + 1) // 2
        if index < pairs:
            return first + 2 * index
        index -= pairs
    raise GoodsError(f"item {number}: no name phrases left")


def item_text(item, kinds):
    number = item["number"]
    department = item["department"]
    width, height = item["width"], item["height"]
    places = []
    for x, y, tag_width in TAGS:
        places += [max(0, x + (tag_width - width) // 2), max(0, y - height - 1)]
    picture = FIRST_PICTURE + PICTURES_PER_ITEM * (number - 1)
    counter_x = COUNTER_LEFT + (number * 37) % COUNTER_SPAN
    counter_y = COUNTER_TOP - height
    values = [
        ("productKind", kinds[item["kind"]]),
        ("closingAnim", department["closing"]),
    ]
    lines = [f"# MON {5000 + number}: {item['name']} ({item['kind']})",
             " ".join(f"{name}={value}" for name, value in values)]
    lines.append("# where it stands over each of the eleven price tags (x y)")
    lines.append(" ".join(str(value) for value in places))
    values = [
        ("shelfImage", picture), ("dragImage", picture + 1),
        ("counterX", counter_x), ("counterY", counter_y), ("counterImage", picture + 2),
        ("category", department["reaction"] * 16 + number % 16), ("layer", item["layer"]),
        ("namePhrase", name_phrase(number)), ("nameBase", 1 + 4 * (number - 1)),
        ("clickX", counter_x + width // 2), ("clickY", counter_y + height // 2),
    ]
    lines.append(" ".join(f"{name}={value}" for name, value in values))
    return "\n".join(lines) + "\n"


def shelf_sets(departments):
    """Seven sets from each department's goods: the goods turned round by the set's number,
    five or six of them over the shelf's nine places, the first and third marked."""
    sets = {}
    for department in departments:
        pool = department["items"]
        if len(pool) < 6:
            raise GoodsError(f"line {department['line']}: a department needs six things")
        for r in range(SETS_PER_DEPARTMENT):
            turned = pool[r % len(pool):] + pool[:r % len(pool)]
            chosen = turned[:5 + r % 2]
            if len({item["kind"] for item in chosen}) < 3:
                raise GoodsError(f"line {department['line']}: shelf set "
                                 f"{department['first_set'] + r} holds fewer than three kinds")
            threes = [(item["number"], (2 * i + r) % SHELF_POSITIONS_USED, int(i in (0, 2)))
                      for i, item in enumerate(chosen)]
            sets[department["first_set"] + r] = threes
    if sorted(sets) != list(range(1, SHELF_SET_COUNT + 1)):
        raise GoodsError(f"the departments' sets are not 1..{SHELF_SET_COUNT} once each")
    return sets


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write(path, text):
    # Unchanged files keep their time, so the resource file is not rebuilt for nothing.
    if os.path.exists(path):
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    goods, outdir = argv[1], argv[2]
    try:
        departments, items = read_goods(goods)
        kinds = {}
        for item in items:
            kinds.setdefault(item["kind"], len(kinds) + 1)
        sets = shelf_sets(departments)
    except GoodsError as error:
        sys.exit(f"make_goods.py: {error}")
    folder = os.path.join(outdir, "store", "goods")
    os.makedirs(folder, exist_ok=True)
    for item in items:
        write(os.path.join(folder, f"item_{item['number']:02}.table"), item_text(item, kinds))
    for number, threes in sets.items():
        text = f"# MPU {5000 + number}: item, shelf position, marker\n"
        text += "".join(f"{item} {position} {marker}\n" for item, position, marker in threes)
        write(os.path.join(folder, f"shelf_{number:02}.table"), text)
    names = []
    for item in items:
        names += [item["name"], item["names"], item["name"], item["names"]]
    write(os.path.join(folder, "names.strings"), "\n".join(quoted(n) for n in names) + "\n")


if __name__ == "__main__":
    main(sys.argv)
