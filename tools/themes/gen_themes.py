#!/usr/bin/env python3
"""Writes assets/Resources/gamedataenglish.json, the theme table.

Theme numbers run across the whole table from 1. The level count of each theme grows from about
10 to about 40, and the counts add up to at least the number of levels in the level data, so that
every level id falls in some theme.

usage: gen_themes.py [--levels N] [--out FILE]   (N defaults to the levels found in section_*.json)
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from themes import PLACE_SEPARATOR, SERIES  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Resources"))

FIRST_COUNT = 10
LAST_COUNT = 40


def count_levels(resources):
    total = 0
    for n in range(1, 81):
        with open(os.path.join(resources, f"section_{n}.json"), encoding="utf-8") as f:
            doc = json.load(f)
        for section in doc["Sections"]:
            for s in section["Sets"]:
                total += len(s["Levels"])
    return total


def level_counts(themes, levels):
    """Counts rising evenly from FIRST_COUNT to LAST_COUNT; the last themes grow until they
    cover every level."""
    if themes == 1:
        counts = [max(FIRST_COUNT, levels)]
    else:
        counts = [round(FIRST_COUNT + (LAST_COUNT - FIRST_COUNT) * i / (themes - 1)) for i in range(themes)]
    i = themes - 1
    while sum(counts) < levels:
        counts[i] += 1
        i = i - 1 if i > 0 else themes - 1
    return counts


def build(levels):
    total = sum(len(themes) for _, themes in SERIES)
    counts = level_counts(total, levels)
    number = 0
    series = []
    for s_index, (country, themes) in enumerate(SERIES, start=1):
        records = []
        for (name, title, place, intro, _scene, _time) in themes:
            number += 1
            records.append({
                "t": str(number),
                "s": str(s_index),
                "n": name,
                "f": title,
                "q": country + PLACE_SEPARATOR + place,
                "w": intro,
                "c": str(counts[number - 1]),
            })
        series.append({"s": str(s_index), "t": country, "T": records, "c": str(len(records))})
    return {"S": series, "D": []}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", type=int, default=0)
    ap.add_argument("--out", default=os.path.join(RESOURCES, "gamedataenglish.json"))
    args = ap.parse_args()
    levels = args.levels or count_levels(RESOURCES)
    table = build(levels)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        json.dump(table, f, indent=1, ensure_ascii=False)
        f.write("\n")
    themes = sum(len(s["T"]) for s in table["S"])
    covered = sum(int(t["c"]) for s in table["S"] for t in s["T"])
    print(f"gen_themes: {themes} themes covering {covered} levels (data has {levels})", file=sys.stderr)


if __name__ == "__main__":
    main()
