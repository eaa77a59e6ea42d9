#!/usr/bin/python3
"""Writes the combo popup's four slogan pictures as SVG files into assets/Resources/slogans/.

The words are drawn as paths (the SVG reader draws no text), taken from DejaVu Sans Bold's glyph
outlines, slanted a little. Each picture is three layers of the same outline: a soft dark shadow
below, a thick outline in the tier's deep tone, and the face in its base tone, so a slogan reads on
any theme colour of the ribbon behind it. The tiers climb from white to gold, orange and pink.

Needs fontTools (Debian: python3-fonttools); the generated files are committed, so only
regenerating needs it.
"""
import argparse
import os

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Resources", "slogans"))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

CAP = 80  # the capital letters' height in the view box
SLANT = 0.12  # x shift per unit of height (a forward lean)
OUTLINE = 12  # the deep tone's stroke width
SHADOW_DROP = 7
SHADOW = 'fill="#1d1640" stroke="#1d1640" opacity="0.35"'

# file name, word, face tone, deep tone
SLOGANS = [
    ("good", "Good", "#ffffff", "#2f78d8"),
    ("great", "Great", "#ffe066", "#c9620a"),
    ("amazing", "Amazing", "#ffb347", "#c2331f"),
    ("unbelievable", "Unbelievable", "#ff8fd0", "#6a2fc6"),
]


def fmt(v):
    s = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def word_path(font, word):
    """The word's outline in view-box units, baseline at y = 0, and its bounds (x0, y0, x1, y1)."""
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    cap = BoundsPen(glyphs)
    glyphs[cmap[ord("H")]].draw(cap)
    scale = CAP / cap.bounds[3]
    pen = SVGPathPen(glyphs, ntos=fmt)
    bounds = BoundsPen(glyphs)
    x = 0.0
    for ch in word:
        name = cmap[ord(ch)]
        # Font units grow upwards; the view box grows downwards. The slant leans the tops forward.
        placed = (scale, 0, SLANT * scale, -scale, x, 0)
        glyphs[name].draw(TransformPen(pen, placed))
        glyphs[name].draw(TransformPen(bounds, placed))
        x += glyphs[name].width * scale
    return pen.getCommands(), bounds.bounds


def slogan_svg(d, x0, x1, top, bottom, face, deep):
    """One picture; every slogan shares the vertical extent (top, bottom), so they share a baseline."""
    margin = OUTLINE / 2 + 2
    width = x1 - x0 + 2 * margin + SHADOW_DROP / 2
    height = bottom - top + 2 * margin + SHADOW_DROP
    left = margin - x0
    baseline = margin - top
    join = 'stroke-linejoin="round" stroke-linecap="round"'
    at = f"translate({fmt(left)} {fmt(baseline)})"
    drop = f"translate({fmt(left + SHADOW_DROP / 2)} {fmt(baseline + SHADOW_DROP)})"
    body = (
        f'<path transform="{drop}" d="{d}" {SHADOW} stroke-width="{OUTLINE}" {join}/>\n'
        f'<path transform="{at}" d="{d}" fill="{deep}" stroke="{deep}" stroke-width="{OUTLINE}" {join}/>\n'
        f'<path transform="{at}" d="{d}" fill="{face}"/>\n'
    )
    w, h = fmt(width), fmt(height)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" '
        f'width="{w}" height="{h}">\n{body}</svg>\n'
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--font", default=FONT)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    font = TTFont(args.font)
    words = [(name, face, deep, *word_path(font, word)) for name, word, face, deep in SLOGANS]
    top = min(b[1] for *_, b in words)
    bottom = max(b[3] for *_, b in words)
    for name, face, deep, d, (x0, _, x1, _) in words:
        with open(os.path.join(args.out, f"{name}.svg"), "w", encoding="utf-8") as f:
            f.write(slogan_svg(d, x0, x1, top, bottom, face, deep))


if __name__ == "__main__":
    main()
