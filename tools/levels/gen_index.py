#!/usr/bin/env python3
"""Writes assets/Resources/level_index.txt: which section resource holds each level id.

A level start looks the id up here and reads only that one resource instead of searching
section_1, section_2, ... in turn. The answer is the one the search gives: the first record with
the id, in resource, section, set and level order. Each resource's size is written too, so the game
can tell an index made from other data and search instead. Run it after gen_levels.py
(tools/generate.sh does).

usage: gen_index.py [--dir DIR]
"""

import argparse
import json
import os
import re
import sys

SECTIONS = 80
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.join(HERE, "..", "..", "assets", "Resources")
# The game looks up the id written in decimal without sign, leading zeros or spaces (as a C++
# int prints); other ids can never be asked for.
CANONICAL = re.compile(r"(0|-?[1-9][0-9]*)\Z")
BOM = b"\xef\xbb\xbf"


def content(path):
    with open(path, "rb") as f:
        data = f.read()
    return data[3:] if data.startswith(BOM) else data


def level_ids(doc, name):
    if not isinstance(doc, dict) or not isinstance(doc.get("Sections"), list):
        sys.exit(f"gen_index: {name} has no \"Sections\" list")
    for section in doc["Sections"]:
        for s in section.get("Sets", []):
            for level in s.get("Levels", []):
                lid = level.get("l")
                if not isinstance(lid, str):
                    sys.exit(f"gen_index: {name} holds a level without a string \"l\"")
                yield lid


def build(directory):
    resources = []
    first = {}  # id -> resource number, first occurrence only
    for n in range(1, SECTIONS + 1):
        name = f"section_{n}.json"
        data = content(os.path.join(directory, name))
        resources.append((n, len(data)))
        try:
            doc = json.loads(data.decode("utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError) as e:
            sys.exit(f"gen_index: {name} is not valid JSON: {e}")
        for lid in level_ids(doc, name):
            if CANONICAL.match(lid) and -2**31 <= int(lid) < 2**31:
                first.setdefault(int(lid), n)
    # Runs of consecutive ids found first in the same resource, in id order.
    runs = []
    for lid in sorted(first):
        n = first[lid]
        if runs and runs[-1][1] == lid - 1 and runs[-1][2] == n:
            runs[-1][1] = lid
        else:
            runs.append([lid, lid, n])
    lines = ["# Made by tools/levels/gen_index.py from the section resources; do not edit.",
             "wordwheel-level-index 1", f"resources {SECTIONS}"]
    lines += [f"r {n} {size}" for n, size in resources]
    lines += [f"ids {lo} {hi} {n}" for lo, hi, n in runs]
    lines.append(f"end {len(runs)}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=DEFAULT_DIR, help="the folder of the section resources")
    args = parser.parse_args()
    text = build(args.dir)
    out = os.path.join(args.dir, "level_index.txt")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    print(f"gen_index: wrote {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
