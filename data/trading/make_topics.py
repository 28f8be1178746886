#!/usr/bin/env python3
"""Fills the trading section of the adult page's topics from the ladder's levels.

    make_topics.py LADDER TOPICS OUTPUT

Writes OUTPUT, the adult page's TOPICS with its [Marrowby] section holding the topic of each
level of LADDER (trading/ladder.txt: the text after the ':' of each level and review line), in
ladder order, so the adult page names the levels the game deals.
"""

import sys

SECTION = "[Marrowby]"


def ladder_topics(path):
    topics = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            words = line.split("#", 1)[0].strip()
            if words.startswith(("level ", "review ")) and ":" in words:
                topics.append(words.split(":", 1)[1].strip())
    return topics


def main():
    ladder, topics, output = sys.argv[1:4]
    with open(topics, encoding="utf-8") as text:
        page = text.read().rstrip("\n").split("\n")
    if SECTION not in page:
        sys.exit(f"{topics}: no {SECTION} section to fill")
    at = page.index(SECTION) + 1
    while at < len(page) and page[at].startswith("#"):
        at += 1
    if at < len(page) and page[at].strip() and not page[at].startswith("["):
        sys.exit(f"{topics}: the {SECTION} section is made from {ladder}; leave it empty")
    levels = ladder_topics(ladder)
    if not levels:
        sys.exit(f"{ladder}: no levels")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(page[:at] + levels + page[at:]) + "\n")


if __name__ == "__main__":
    main()
