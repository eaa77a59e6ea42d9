#!/usr/bin/env python3
"""Writes game/level/PackagedLevelIndex.cpp: where each level id's record is in the section resources.

A first level start looks the id up in these tables and reads only the one resource that holds
it, and in it only the bytes of the record. The answer is the one the search gives: the first
record with the id, in resource, section, set and level order. Each resource's size and fingerprint
(of the text without a byte order mark) are written too, so the game can tell data other than
these and search instead.

The tool vouches for every resource before it records a span in it: the whole text is JSON of
exactly the shape the game reads (Sections / S, Sets / T, S, Levels / l, t, x, r, c, w, o, every
value a string, no key given twice, no other key), and every span holds exactly the record the
full parse finds. A resource it cannot vouch for makes it stop with a message and write nothing:
the level generator is to be mended, not worked around. Run it after gen_levels.py
(tools/generate.sh does).

usage: gen_index.py [--dir DIR] [--out FILE]
"""

import argparse
import json
import os
import re
import struct
import sys

SECTIONS = 80
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_DIR = os.path.join(ROOT, "assets", "Resources")
DEFAULT_OUT = os.path.join(ROOT, "game", "level", "PackagedLevelIndex.cpp")
# The game looks up the id written in decimal without sign, leading zeros or spaces (as a C++
# int prints); other ids can never be asked for.
CANONICAL = re.compile(r"(0|-?[1-9][0-9]*)\Z")
BOM = b"\xef\xbb\xbf"

# The keys of each level of the data, and which key (if any) holds the list of the next level.
SHAPE = [
    ({"Sections"}, "Sections"),
    ({"S", "Sets"}, "Sets"),
    ({"T", "S", "Levels"}, "Levels"),
    ({"l", "t", "x", "r", "c", "w", "o"}, None),
]
RECORD_DEPTH = 7  # document, Sections, section, Sets, set, Levels, record


class Refused(Exception):
    pass


def content(path):
    with open(path, "rb") as f:
        data = f.read()
    return data[3:] if data.startswith(BOM) else data


def pairs_without_repeats(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise Refused(f'the key "{key}" is given twice in one object')
        seen[key] = value
    return seen


def check_shape(value, depth, where="the document"):
    keys, list_key = SHAPE[depth]
    if not isinstance(value, dict):
        raise Refused(f"{where} is not an object")
    for key, member in value.items():
        if key not in keys:
            raise Refused(f'{where} has the key "{key}", which the game does not read')
        if key == list_key:
            if not isinstance(member, list):
                raise Refused(f'{where}."{key}" is not a list')
            for i, item in enumerate(member):
                path = f"{key}[{i}]" if depth == 0 else f"{where}.{key}[{i}]"
                check_shape(item, depth + 1, path)
        else:
            if not isinstance(member, str):
                raise Refused(f'{where}."{key}" is not a string')
            try:
                member.encode("utf-8")
            except UnicodeEncodeError:
                raise Refused(f'{where}."{key}" holds a lone surrogate escape')


def records(doc):
    for section in doc.get("Sections", []):
        for s in section.get("Sets", []):
            yield from s.get("Levels", [])


def record_spans(data):
    """The byte spans [begin, end) of the objects at the records' depth, in document order."""
    spans = []
    depth = 0
    i, n = 0, len(data)
    begin = None
    while i < n:
        b = data[i]
        if b == 0x22:  # a string: skipped with its escapes
            i += 1
            while data[i] != 0x22:
                i += 2 if data[i] == 0x5C else 1
        elif b in (0x7B, 0x5B):  # { [
            depth += 1
            if depth == RECORD_DEPTH and b == 0x7B:
                begin = i
        elif b in (0x7D, 0x5D):  # } ]
            if depth == RECORD_DEPTH and b == 0x7D:
                spans.append((begin, i + 1))
            depth -= 1
        i += 1
    return spans


def vouch(data):
    """The records of one resource's text with their spans, or Refused saying why not."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise Refused(f"it is not UTF-8: {e}")
    try:
        doc = json.loads(text, object_pairs_hook=pairs_without_repeats)
    except json.JSONDecodeError as e:
        raise Refused(f"it is not valid JSON: {e}")
    check_shape(doc, 0)
    found = list(records(doc))
    spans = record_spans(data)
    if len(spans) != len(found):
        raise Refused(f"{len(spans)} record spans found for {len(found)} records")
    for record, (begin, end) in zip(found, spans):
        if json.loads(data[begin:end].decode("utf-8")) != record:
            raise Refused(f"bytes {begin}-{end} do not hold the record they should")
    return list(zip(found, spans))


MASK = (1 << 64) - 1
MULTIPLIER = 0x9E3779B97F4A7C15
SEEDS = (0x243F6A8885A308D3, 0x13198A2E03707344, 0xA4093822299F31D0, 0x082EFA98EC4E6C89)


def fingerprint(data):
    """The game's LevelIndex::Fingerprint: four lanes of multiply-xor over the little-endian
    8-byte words (the last padded with zeros), folded together with the length."""
    padded = data + b"\0" * (-len(data) % 32)
    words = struct.unpack(f"<{len(padded) // 8}Q", padded)
    lanes = list(SEEDS)
    for i in range(0, len(words), 4):
        for j in range(4):
            lanes[j] = ((lanes[j] ^ words[i + j]) * MULTIPLIER) & MASK
    h = len(data)
    for lane in lanes:
        h = ((h ^ lane) * MULTIPLIER) & MASK
        h ^= h >> 29
    return h


def build(directory):
    resources = []
    first = {}  # id -> (resource number, begin, end), first occurrence only
    for n in range(1, SECTIONS + 1):
        name = f"section_{n}.json"
        data = content(os.path.join(directory, name))
        try:
            found = vouch(data)
        except Refused as e:
            sys.exit(f"gen_index: {name} cannot be indexed: {e}. Nothing written.")
        resources.append((len(data), fingerprint(data)))
        for record, (begin, end) in found:
            lid = record.get("l")
            if lid is not None and CANONICAL.match(lid) and -2**31 <= int(lid) < 2**31:
                first.setdefault(int(lid), (n, begin, end))
    lines = [
        "// Made by tools/levels/gen_index.py from assets/Resources/section_*.json; do not edit.",
        "// Rerun the tool whenever the section resources change.",
        '#include "game/level/LevelIndex.h"',
        "",
        "namespace game {",
        "namespace {",
        "",
        "// clang-format off",
        "// By resource from 1: the size and the fingerprint of its text without a byte order mark.",
        "constexpr LevelIndex::Resource kResources[] = {",
    ]
    lines += [f"    {{{size}, 0x{f:016x}ull}}," for size, f in resources]
    lines += [
        "};",
        "",
        "// By id: the resource holding the first record with the id, and that record's bytes.",
        "constexpr LevelIndex::Level kLevels[] = {",
    ]
    lines += [f"    {{{lid}, {n}, {b}, {e}}}," for lid, (n, b, e) in sorted(first.items())]
    lines += [
        "};",
        "// clang-format on",
        "",
        "constexpr LevelIndex kPackaged(kResources, kLevels);",
        "",
        "}  // namespace",
        "",
        "const LevelIndex& LevelIndex::Packaged() { return kPackaged; }",
        "",
        "}  // namespace game",
    ]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default=DEFAULT_DIR, help="the folder of the section resources")
    parser.add_argument("--out", default=DEFAULT_OUT, help="the C++ source to write")
    args = parser.parse_args()
    text = build(args.dir)
    with open(args.out, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    print(f"gen_index: wrote {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
