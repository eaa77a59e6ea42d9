#!/usr/bin/env python3
"""Writes the level data: assets/Resources/section_1.json .. section_80.json.

Levels are made in play order (shown level 1, 2, ... N); shown level k uses the level id k mod N,
so the last level made gets the id 0 and sits at the very end of section_80. The same word lists
and seed always give the same bytes.

usage: gen_levels.py [--count N] [--seed S] [--out DIR]
"""

import argparse
import collections
import itertools
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import crossword  # noqa: E402
from wordlists import WordPools  # noqa: E402

SECTIONS = 80
SETS_PER_SECTION = 5

# Difficulty by play order: (last shown level of the stage, wheel letters, fewest words, most words).
# Within a stage the word count climbs from its low end to its high end.
STAGES = [
    (20, 3, 2, 3),
    (90, 4, 3, 4),
    (300, 5, 4, 6),
    (800, 6, 5, 8),
    (1400, 7, 7, 9),
    (None, 7, 8, 10),
]


def letters_of(word):
    return collections.Counter(word)


def spellable(word, wheel):
    need = letters_of(word)
    return all(wheel[ch] >= n for ch, n in need.items())


class Generator:
    def __init__(self, pools, seed, count):
        self.pools = pools
        self.rng = random.Random(seed)
        self.count = count
        self.used_wheels = set()
        self.rank = {}
        by_freq = sorted(pools.board, key=lambda w: (-pools.freq[w], w))
        for i, w in enumerate(by_freq):
            self.rank[w] = i
        self.roots = collections.defaultdict(list)
        for w in by_freq:
            self.roots[len(w)].append(w)
        self.cursor = collections.defaultdict(int)
        # Board words of the last levels, counted, to keep neighbouring boards apart.
        self.recent = collections.Counter()
        self.history = collections.deque()
        # Words by their sorted letters, for the sub-word search.
        self.board_keys = self._index(pools.board)
        self.bonus_keys = self._index(pools.bonus)

    def stage(self, k):
        """(wheel letters, fewest words, most words) for shown level k."""
        start = 1
        for (last, n, lo, hi) in STAGES:
            end = last if last is not None else self.count
            if k <= end:
                t = (k - start) / max(1, end - start + 1)
                low = min(hi, lo + int(t * (hi - lo + 1)))
                return n, max(lo, low - (1 if low == hi and hi > lo else 0)), min(hi, low + 1)
            start = end + 1
        raise ValueError(k)

    @staticmethod
    def _index(words):
        by_key = collections.defaultdict(list)
        for w in words:
            by_key["".join(sorted(w))].append(w)
        return by_key

    @staticmethod
    def sub_words(root, by_key):
        """Every word of the pool spellable from root's letters (each letter used at most once)."""
        letters = sorted(root)
        keys = set()
        for size in range(2, len(letters) + 1):
            for combo in itertools.combinations(letters, size):
                keys.add("".join(combo))
        out = []
        for key in sorted(keys):
            out.extend(by_key.get(key, []))
        return sorted(out)

    def try_root(self, root, low, high):
        common = [w for w in self.sub_words(root, self.board_keys) if w != root]
        if len(common) + 1 < low:
            return None
        # Common words first; words seen on recent boards sink so that boards do not repeat.
        common.sort(key=lambda w: ((self.rank[w] + 50) * (1 + 2 * self.recent[w]), w))
        n = len(root)
        max_cols = crossword.MAX_COLS
        max_rows = crossword.MAX_ROWS
        best = None
        for attempt in range(60):
            if attempt >= 24 and best is not None and best[0][0]:
                break
            target = self.rng.randint(low, high)
            # Favour the most common words, with a little chance for the others.
            pool = common[: max(target * 2, 8)]
            picks = []
            rest = list(pool)
            while rest and len(picks) < target + 3:
                i = min(int(self.rng.expovariate(1.0 / max(2.0, len(rest) / 3.0))), len(rest) - 1)
                picks.append(rest.pop(i))
            picks.sort(key=lambda w: (-len(w), self.rng.random()))
            order = [root] + picks
            direction = crossword.H if (attempt % 3 or n >= 6) else crossword.V
            layout = crossword.build(order, self.rng, max_rows, max_cols, direction)
            words = layout.words[:target]
            if len(words) < low:
                continue
            norm = self._normalise(words)
            rows, cols = self._size(norm)
            if rows > cols + 1 and rows > 4:
                continue
            if not crossword.valid_board(norm):
                continue
            crossings = self._crossings(norm)
            score = (len(words) == target, crossings - len(words) + 1, -(rows * cols), -abs(rows - cols))
            if best is None or score > best[0]:
                best = (score, norm, rows, cols)
        if best is None:
            return None
        _, words, rows, cols = best
        board = [w for (_, _, w, _) in words]
        bonus = [w for w in self.sub_words(root, self.bonus_keys) if w not in board]
        bonus.sort(key=lambda w: (len(w), w))
        return words, rows, cols, bonus

    @staticmethod
    def _normalise(words):
        top = min(r for (r, _, _, _) in words)
        left = min(c for (_, c, _, _) in words)
        return [(r - top, c - left, w, d) for (r, c, w, d) in words]

    @staticmethod
    def _size(words):
        rows = max(r + (len(w) if d == crossword.V else 1) for (r, c, w, d) in words)
        cols = max(c + (len(w) if d == crossword.H else 1) for (r, c, w, d) in words)
        return rows, cols

    @staticmethod
    def _crossings(words):
        seen = collections.Counter()
        for (r, c, w, d) in words:
            for cell in crossword.cells_of(r, c, w, d):
                seen[cell] += 1
        return sum(1 for v in seen.values() if v > 1)

    def level(self, k):
        n, low, high = self.stage(k)
        roots = self.roots[n]
        # Walk the roots from the most common down, trying a few nearby ones at random so that
        # consecutive levels do not share their first letters.
        while True:
            start = self.cursor[n]
            if start >= len(roots):
                raise RuntimeError(f"ran out of {n}-letter roots at level {k}")
            window = roots[start : start + 12]
            order = list(range(len(window)))
            self.rng.shuffle(order)
            for i in order:
                root = window[i]
                key = "".join(sorted(root))
                if key in self.used_wheels:
                    continue
                made = self.try_root(root, low, high)
                if made is None:
                    self.used_wheels.add(key)  # never worth trying again
                    continue
                self.used_wheels.add(key)
                self.remember([w for (_, _, w, _) in made[0]])
                return root, made
            # Everything in the window is used up: move on.
            while self.cursor[n] < len(roots) and "".join(sorted(roots[self.cursor[n]])) in self.used_wheels:
                self.cursor[n] += 1

    def remember(self, board):
        self.history.append(board)
        self.recent.update(board)
        if len(self.history) > 40:
            self.recent.subtract(self.history.popleft())

    def wheel_text(self, root):
        letters = list(root)
        for _ in range(20):
            self.rng.shuffle(letters)
            if "".join(letters) != root:
                break
        return "".join(letters)


def tutorial_level(pools):
    """Level id 1: the swipe lesson finds D, O, G on the wheel and DOG in cells 01, 11, 21."""
    words = [(0, 1, "dog", "V"), (1, 0, "god", "H")]
    assert crossword.valid_board(words)
    wheel = letters_of("dog")
    bonus = sorted(
        (w for w in pools.bonus if len(w) <= 3 and spellable(w, wheel) and w not in ("dog", "god")),
        key=lambda w: (len(w), w),
    )
    return "dog", (words, 3, 3, bonus)


def record(level_id, wheel, made):
    words, rows, cols, bonus = made
    return {
        "l": str(level_id),
        "t": "0",
        "x": wheel.upper(),
        "r": str(rows),
        "c": str(cols),
        "w": "|".join(f"{r},{c},{w.upper()},{d}" for (r, c, w, d) in words),
        "o": ",".join(w.upper() for w in bonus),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--count", type=int, default=2000)
    ap.add_argument("--seed", type=int, default=20240601)
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Resources"))
    args = ap.parse_args()
    if args.count < SECTIONS:
        sys.exit("gen_levels: --count must be at least 80 (one level per resource)")

    pools = WordPools()
    gen = Generator(pools, args.seed, args.count)
    levels = []
    for k in range(1, args.count + 1):
        level_id = k % args.count
        if k == 1:
            root, made = tutorial_level(pools)
            gen.used_wheels.add("".join(sorted(root)))
            wheel = "DOG"
        else:
            root, made = gen.level(k)
            wheel = gen.wheel_text(root)
        levels.append(record(level_id, wheel, made))
        if k % 200 == 0:
            print(f"gen_levels: {k} levels", file=sys.stderr)

    os.makedirs(args.out, exist_ok=True)
    per = [args.count // SECTIONS + (1 if i < args.count % SECTIONS else 0) for i in range(SECTIONS)]
    pos = 0
    for s in range(SECTIONS):
        chunk = levels[pos : pos + per[s]]
        pos += per[s]
        sets = []
        size = -(-len(chunk) // SETS_PER_SECTION)
        for j in range(0, len(chunk), size):
            sets.append({"T": "0", "S": str(len(sets) + 1), "Levels": chunk[j : j + size]})
        doc = {"Sections": [{"S": str(s + 1), "Sets": sets}]}
        path = os.path.join(args.out, f"section_{s + 1}.json")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            json.dump(doc, f, indent=1, ensure_ascii=True)
            f.write("\n")
    print(f"gen_levels: wrote {args.count} levels to {os.path.normpath(args.out)}", file=sys.stderr)


if __name__ == "__main__":
    main()
