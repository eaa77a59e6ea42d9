#!/usr/bin/env python3
"""Paints the theme backgrounds: assets/Resources/bgimages/<country>_0<position>.png, 1080x1920,
and a 540x960 copy of each in bgimages/half/ (the game loads it when it draws at half size or less).

Builds bggen.cpp with g++ into a temporary folder, then paints one picture per theme of
themes.py, named as the game derives it: the series' country in lower case, "_0", and the theme's
position in its series plus one (egypt_01 .. egypt_06, italy_010). Colours come from the theme's
time of day and scene, varied a little by the theme number, so the same input gives the same
bytes.

usage: gen_backgrounds.py [--out DIR] [--only NAME] [--jobs N]
"""

import argparse
import colorsys
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from themes import SERIES  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Resources", "bgimages"))
WIDTH, HEIGHT = 1080, 1920

# Sky top, sky bottom, sun (or moon), four land layers far to near, water.
TIMES = {
    "dawn": ("34457a", "f2b9a4", "fff1cf", ["8a7fa6", "625d8a", "45426b", "2c2b4a"], "6b80b3"),
    "day": ("4a8ccf", "c4e6f3", "fffbe8", ["86aebf", "5f8f86", "41705f", "2b5244"], "3f86b8"),
    "dusk": ("2a2d5c", "eea271", "ffd79e", ["8c5f7d", "5f4169", "402e52", "271e3a"], "4b5088"),
    "night": ("0a1430", "2b416f", "eef0ff", ["34466e", "26375d", "1b2a4b", "111c36"], "1d2d57"),
}
SCENE_TINT = {
    "dunes": "d9a45c",
    "hills": "5e9a5c",
    "mountains": None,
    "coast": "6e9c70",
    "lake": "5b8c6c",
    "city": "4d5470",
}
TINT_STRENGTH = {"dawn": 0.35, "day": 0.6, "dusk": 0.3, "night": 0.12}
# Sand keeps its colour at every hour.
DUNE_STRENGTH = {"dawn": 0.6, "day": 0.85, "dusk": 0.55, "night": 0.25}


def rgb(hexstr):
    return tuple(int(hexstr[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def hexof(c):
    return "".join(f"{max(0, min(255, round(v * 255))):02x}" for v in c)


def mix(a, b, t):
    return tuple(x * (1 - t) + y * t for x, y in zip(a, b))


def shift(c, hue_deg, light):
    h, l, s = colorsys.rgb_to_hls(*c)
    return colorsys.hls_to_rgb((h + hue_deg / 360.0) % 1.0, max(0.0, min(1.0, l + light)), s)


def palette(number, scene, time):
    rng = random.Random(1000 + number)
    top, bottom, sun, land, water = TIMES[time]
    hue = rng.uniform(-12, 12)
    light = rng.uniform(-0.03, 0.03)
    colours = [shift(rgb(top), hue, light), shift(rgb(bottom), hue * 0.6, light), rgb(sun)]
    tint = SCENE_TINT[scene]
    for i, layer in enumerate(land):
        c = shift(rgb(layer), hue, light)
        if tint:
            shade = (1.0, 0.82, 0.66, 0.5)[i]
            strength = (DUNE_STRENGTH if scene == "dunes" else TINT_STRENGTH)[time]
            c = mix(c, tuple(v * shade for v in rgb(tint)), strength)
        colours.append(c)
    colours.append(shift(rgb(water), hue, light))
    return [hexof(c) for c in colours]


def jobs():
    number = 0
    for country, themes in SERIES:
        for position, theme in enumerate(themes):
            number += 1
            scene, time = theme[4], theme[5]
            name = f"{country.lower()}_0{position + 1}"
            yield name, number, scene, time


def build_painter(folder):
    exe = os.path.join(folder, "bggen")
    subprocess.run(
        ["g++", "-std=c++17", "-O2", "-o", exe, os.path.join(HERE, "bggen.cpp"), "-lz"], check=True
    )
    return exe


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--only", default="")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args()
    os.makedirs(os.path.join(args.out, "half"), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        exe = build_painter(tmp)
        work = [j for j in jobs() if not args.only or j[0] == args.only]

        def paint(job):
            name, number, scene, time = job
            out = os.path.join(args.out, name + ".png")
            half = os.path.join(args.out, "half", name + ".png")
            subprocess.run(
                [exe, out, str(WIDTH), str(HEIGHT), str(number), scene, time] + palette(number, scene, time) + [half],
                check=True,
            )
            return name, os.path.getsize(out)

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(paint, work))
    total = sum(size for _, size in results)
    biggest = max(results, key=lambda r: r[1]) if results else ("-", 0)
    print(
        f"gen_backgrounds: {len(results)} pictures, {total / 1e6:.1f} MB, largest {biggest[0]} "
        f"{biggest[1] / 1e3:.0f} KB",
        file=sys.stderr,
    )


if __name__ == "__main__":
    main()
