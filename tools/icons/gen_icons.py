#!/usr/bin/env python3
"""Writes the game's icons as SVG files into assets/Resources/icons/.

One look for all of them, set by the constants below:
- Pictures (gem, lamp, hammer, rocket, gift, shop, bonus, level circle, ribbon) are flat and
  split-toned: each part has a base colour on its left and a deeper tone on its right, with one
  soft white highlight. No outlines and no gradients, so they read at 40 pixels.
- Glyphs (gear, toggles, close, back, play, home, pause) are pure white, to sit on a coloured
  button body and take any tint. An "off" glyph is the "on" glyph faded, crossed by a solid slash.
  Each glyph part is a single filled shape and no two parts overlap, so fading never shows seams.
Every file uses a 128 x 128 view box (the ribbon 480 x 120) and holds no text.
Only shapes SDL_image's SVG reader draws: paths, rects, circles, ellipses, plain fills, opacity.
"""
import argparse
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Resources", "icons"))

WHITE = "#ffffff"
HIGHLIGHT = 'fill="#ffffff" opacity="0.55"'
OFF_FADE = 0.45

# Base and deeper tone of each colour family.
BLUE_GEM = ("#49cdfa", "#2196e0")
GEM_TOP = "#a6ecff"
GEM_DEEP = "#1571bd"
YELLOW = ("#ffd84a", "#f5b423")
STEEL = ("#aebbd0", "#8391ab")
STEEL_DARK = ("#8391ab", "#66738f")
WOOD = ("#e0a064", "#bb7a40")
RED = ("#ff6470", "#e2455a")
SNOW = ("#f5f7fc", "#d4dcea")
SKY = ("#4aa9ff", "#2f78d8")
ORANGE = ("#ffa53a", "#f0811c")
FLAME_INNER = "#ffe680"
VIOLET = ("#9c7dff", "#7b5ce8")
VIOLET_DEEP = "#5b3fc6"
LEVEL = ("#ffa53a", "#e5780f")
LEVEL_LIP = "#c9620a"
SKIN = ("#ffd4b2", "#f2b389")
CUFF = ("#4aa9ff", "#2f78d8")
KEYHOLE = "#8a5a12"


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(body, width=128, height=128):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" '
        f'width="{width}" height="{height}">\n{body}</svg>\n'
    )


def path(d, fill, extra=""):
    extra = f" {extra}" if extra else ""
    return f'  <path d="{d}" fill="{fill}"{extra}/>\n'


# Solid shapes all run clockwise on screen and holes the other way, so that overlapping parts of
# one path fill once and a hole cuts (nonzero rule).
def clockwise(points):
    area = sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1] for i in range(len(points)))
    return list(points) if area >= 0 else list(reversed(points))


def poly(points):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in clockwise(points)) + " Z"


def rounded_poly(points, radius):
    """A closed polygon whose corners are rounded by quadratic curves of about `radius`."""
    points = clockwise(points)
    n = len(points)
    parts = []
    for i in range(n):
        px, py = points[i - 1]
        cx, cy = points[i]
        nx, ny = points[(i + 1) % n]
        d_in = math.hypot(cx - px, cy - py)
        d_out = math.hypot(nx - cx, ny - cy)
        r_in = min(radius, d_in / 2)
        r_out = min(radius, d_out / 2)
        ax, ay = cx + (px - cx) * r_in / d_in, cy + (py - cy) * r_in / d_in
        bx, by = cx + (nx - cx) * r_out / d_out, cy + (ny - cy) * r_out / d_out
        parts.append(("L" if parts else "M") + f"{fmt(ax)},{fmt(ay)}")
        parts.append(f"Q{fmt(cx)},{fmt(cy)} {fmt(bx)},{fmt(by)}")
    return " ".join(parts) + " Z"


def rrect(x, y, w, h, r, reverse=False):
    """A rounded rectangle, clockwise on screen (reverse: the other way round, to cut a hole)."""
    r = min(r, w / 2, h / 2)
    # Clockwise from the top edge's left end: each straight edge, then the corner after it.
    points = [(x + r, y), (x + w - r, y), (x + w, y + r), (x + w, y + h - r), (x + w - r, y + h),
              (x + r, y + h), (x, y + h - r), (x, y + r), (x + r, y)]
    sweep = 1
    if reverse:
        points.reverse()
        sweep = 0
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])}"
    for i, (px, py) in enumerate(points[1:]):
        is_corner = (i % 2 == 1) != reverse
        if is_corner:
            d += f" A{fmt(r)},{fmt(r)} 0 0 {sweep} {fmt(px)},{fmt(py)}"
        else:
            d += f" L{fmt(px)},{fmt(py)}"
    return d + " Z"


def circle_d(cx, cy, r, clockwise=True):
    sweep = 1 if clockwise else 0
    return (
        f"M{fmt(cx - r)},{fmt(cy)} A{fmt(r)},{fmt(r)} 0 1 {sweep} {fmt(cx + r)},{fmt(cy)} "
        f"A{fmt(r)},{fmt(r)} 0 1 {sweep} {fmt(cx - r)},{fmt(cy)} Z"
    )


def half_right_circle(cx, cy, r):
    return f"M{fmt(cx)},{fmt(cy - r)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(cx)},{fmt(cy + r)} Z"


def arc_band(cx, cy, r, width, a0, a1, round_start=True):
    """A band along a circle from angle a0 to a1 (degrees, 0 = right, 90 = up), with round ends
    (or a square start): a filled shape, for highlights, waves and the lock's shackle."""
    steps = max(4, int(abs(a1 - a0) / 4))

    def at(radius, k):
        t = math.radians(a0 + (a1 - a0) * k / steps)
        return (cx + radius * math.cos(t), cy - radius * math.sin(t))

    if round_start:
        return polyline_band([at(r, k) for k in range(steps + 1)], width)
    outer = [at(r + width / 2, k) for k in range(steps + 1)]
    inner = [at(r - width / 2, k) for k in range(steps, -1, -1)]
    end = at(r, steps)
    return poly(outer + inner) + " " + capsule(*at(r, steps - 1), *end, width)


def capsule(x0, y0, x1, y1, width):
    """A straight band with round ends between two points (a stroke drawn as a fill)."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    r = width / 2
    return (
        f"M{fmt(x0 - nx)},{fmt(y0 - ny)} L{fmt(x1 - nx)},{fmt(y1 - ny)} "
        f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x1 + nx)},{fmt(y1 + ny)} "
        f"L{fmt(x0 + nx)},{fmt(y0 + ny)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x0 - nx)},{fmt(y0 - ny)} Z"
    )


def polyline_band(points, width):
    """Joined capsules as one path: one shape, so the joins fill once (nonzero rule)."""
    return " ".join(capsule(*points[i], *points[i + 1], width) for i in range(len(points) - 1))


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, opacity=1.0):
    pts = []
    for i in range(8):
        rad = r if i % 2 == 0 else r * 0.28
        a = math.radians(-90 + i * 45)
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return path(poly(pts), WHITE, f'opacity="{fmt(opacity)}"' if opacity < 1 else "")


def group(body, transform):
    return f'  <g transform="{transform}">\n{body}  </g>\n'


# ---------------------------------------------------------------------------------------------
# Pictures


def gem_body(cx=64, cy=66, s=1.0):
    def p(x, y):
        return (cx + (x - 64) * s, cy + (y - 66) * s)

    tl, tr = p(40, 28), p(88, 28)
    ml, mr = p(16, 54), p(112, 54)
    il, ir = p(46, 54), p(82, 54)
    bottom = p(64, 112)
    out = ""
    out += path(poly([tl, tr, ir, il]), GEM_TOP)
    out += path(poly([tl, il, ml]), BLUE_GEM[0])
    out += path(poly([tr, mr, ir]), BLUE_GEM[1])
    out += path(poly([ml, il, bottom]), BLUE_GEM[0])
    out += path(poly([il, ir, bottom]), BLUE_GEM[1])
    out += path(poly([ir, mr, bottom]), GEM_DEEP)
    out += path(poly([p(47, 33), p(60, 33), p(55, 49), p(49, 49)]), WHITE, 'opacity="0.7"')
    return out


def gem():
    return svg(gem_body() + sparkle(100, 26, 13))


def lamp():
    cx, cy, r = 64, 52, 32
    bulb = (
        f"M46,82 C46,70 32,64 32,{cy} A{r},{r} 0 1 1 96,{cy} C96,64 82,70 82,82 Z"
    )
    shade = f"M64,{cy - r} A{r},{r} 0 0 1 96,{cy} C96,64 82,70 82,82 L64,82 Z"
    out = path(bulb, YELLOW[0]) + path(shade, YELLOW[1])
    out += path(arc_band(cx, cy, 21, 7, 115, 165), WHITE, 'opacity="0.75"')
    # Screw base: two bands and the tip.
    out += path(rrect(46, 84, 36, 10, 4), STEEL[0])
    out += path(rrect(48, 96, 32, 9, 4), STEEL[1])
    out += path(rrect(56, 107, 16, 7, 3.5), STEEL_DARK[1])
    # Rays.
    for a in (150, 90, 30):
        t = math.radians(a)
        x0, y0 = cx + 39 * math.cos(t), cy - 39 * math.sin(t)
        x1, y1 = cx + 47 * math.cos(t), cy - 47 * math.sin(t)
        out += path(capsule(x0, y0, x1, y1, 7), YELLOW[1])
    return svg(out)


def hammer():
    out = ""
    # Handle, then the head across its top; the picture is tilted as if about to strike.
    out += path(rrect(56, 44, 16, 72, 8), WOOD[0])
    out += path(f"M64,44 H64 A8,8 0 0 1 72,52 V108 A8,8 0 0 1 64,116 Z", WOOD[1])
    out += path(rrect(24, 18, 80, 32, 9), STEEL[0])
    out += path(f"M24,34 H104 V41 A9,9 0 0 1 95,50 H33 A9,9 0 0 1 24,41 Z", STEEL[1])
    out += path(rrect(18, 14, 14, 40, 6), STEEL_DARK[0])
    out += path(rrect(96, 14, 14, 40, 6), STEEL_DARK[1])
    out += path(rrect(38, 23, 40, 6, 3), WHITE, 'opacity="0.6"')
    return svg(group(out, "rotate(-35 64 64)"))


def rocket():
    out = ""
    # Flame first, under the body.
    out += path("M50,92 L78,92 C78,104 71,112 64,124 C57,112 50,104 50,92 Z", ORANGE[0])
    out += path("M56,92 L72,92 C72,101 68,106 64,114 C60,106 56,101 56,92 Z", FLAME_INNER)
    # Fins.
    out += path(rounded_poly([(42, 62), (24, 84), (24, 100), (44, 90)], 4), RED[0])
    out += path(rounded_poly([(86, 62), (104, 84), (104, 100), (84, 90)], 4), RED[1])
    body = "M64,8 C88,24 94,54 88,94 L40,94 C34,54 40,24 64,8 Z"
    out += path(body, SNOW[0])
    out += path("M64,8 C88,24 94,54 88,94 L64,94 Z", SNOW[1])
    out += path("M64,8 C75,15 82,25 86,36 L42,36 C46,25 53,15 64,8 Z", RED[0])
    out += path("M64,8 C75,15 82,25 86,36 L64,36 Z", RED[1])
    out += path(circle_d(64, 58, 14), SKY[1])
    out += path(circle_d(64, 58, 9), SKY[0])
    out += path(arc_band(64, 58, 5.5, 3, 110, 170), WHITE, 'opacity="0.8"')
    out += path(rrect(60, 84, 8, 18, 4), RED[1])
    return svg(group(out, "rotate(40 64 64)"))


def gift_body():
    out = ""
    out += path(rrect(22, 58, 84, 54, 7), RED[0])
    out += path("M64,58 H99 A7,7 0 0 1 106,65 V105 A7,7 0 0 1 99,112 H64 Z", RED[1])
    out += path(rrect(16, 42, 96, 22, 7), "#ff7d87")
    out += path("M64,42 H105 A7,7 0 0 1 112,49 V57 A7,7 0 0 1 105,64 H64 Z", RED[0])
    out += path("M55,42 H64 V112 H55 Z", YELLOW[0])
    out += path("M64,42 H73 V112 H64 Z", YELLOW[1])
    # Bow: two loops and the knot.
    out += path("M62,40 C52,20 30,22 34,34 C37,42 52,42 62,40 Z", YELLOW[0])
    out += path("M66,40 C76,20 98,22 94,34 C91,42 76,42 66,40 Z", YELLOW[1])
    out += path(rrect(56, 32, 16, 12, 5), YELLOW[1])
    out += path(rrect(26, 68, 22, 6, 3), WHITE, 'opacity="0.45"')
    return out


def gift():
    return svg(gift_body())


# The play screen's two gifts, told apart by a badge on the box's lower right: a play sign on the
# gift for watching an advertisement, a clock on the gift that opens when its time is up.
BADGE = (98, 96)


def ad_gift():
    cx, cy = BADGE
    out = gift_body() + path(circle_d(cx, cy, 26), WHITE) + path(circle_d(cx, cy, 21), "#2f3a5c")
    out += path(rounded_poly([(cx - 7, cy - 12), (cx + 12, cy), (cx - 7, cy + 12)], 3), WHITE)
    return svg(out)


def timed_gift():
    cx, cy = BADGE
    out = gift_body() + path(circle_d(cx, cy, 26), WHITE)
    out += path(circle_d(cx, cy, 22) + " " + circle_d(cx, cy, 16, clockwise=False), SKY[1])
    out += path(capsule(cx, cy, cx, cy - 11, 5) + " " + capsule(cx, cy, cx + 8, cy + 5, 5), "#2f3a5c")
    return svg(out)


def shop():
    out = ""
    out += path(polyline_band([(46, 52), (46, 38)], 8) + " " + arc_band(64, 38, 18, 8, 180, 0)
                + " " + polyline_band([(82, 38), (82, 52)], 8), VIOLET_DEEP)
    bag = rounded_poly([(24, 46), (104, 46), (110, 114), (18, 114)], 8)
    out += path(bag, VIOLET[0])
    out += path(rounded_poly([(64, 46), (104, 46), (110, 114), (64, 114)], 8), VIOLET[1])
    out += path(rrect(30, 54, 68, 5, 2.5), VIOLET_DEEP, 'opacity="0.3"')
    # A gem on the front: the shop sells gems and boosters.
    out += gem_body(64, 88, 0.36)
    return svg(out)


def bonus():
    out = ""
    out += path(circle_d(64, 68, 54), VIOLET_DEEP)
    out += path(circle_d(64, 62, 54), VIOLET[0])
    out += path(half_right_circle(64, 62, 54), VIOLET[1])
    star = star_points(64, 64, 36, 16)
    out += path(rounded_poly(star, 4), YELLOW[0])
    # The right half: the centre, then the points from the top round to the bottom.
    out += path(rounded_poly([(64, 64)] + star[0:6], 3), YELLOW[1])
    out += path(arc_band(64, 62, 44, 6, 110, 160), WHITE, 'opacity="0.45"')
    out += sparkle(100, 24, 10)
    return svg(out)


def level_circle():
    # A badge: a white rim on a darker lip, the orange face split-toned, a faint inner ring.
    out = ""
    out += path(circle_d(64, 68, 58), LEVEL_LIP)
    out += path(circle_d(64, 62, 58), WHITE)
    out += path(half_right_circle(64, 62, 58), SNOW[1])
    out += path(circle_d(64, 62, 50), LEVEL[0])
    out += path(half_right_circle(64, 62, 50), LEVEL[1])
    out += path(circle_d(64, 62, 42) + " " + circle_d(64, 62, 39, clockwise=False), WHITE, 'opacity="0.3"')
    out += path(arc_band(64, 62, 45, 4, 112, 158), WHITE, 'opacity="0.6"')
    return svg(out)


def star_picture():
    out = ""
    star = star_points(64, 68, 56, 25)
    out += path(rounded_poly(star, 6), YELLOW[0])
    # The right half: the centre, then the points from the top round to the bottom.
    out += path(rounded_poly([(64, 68)] + star[0:6], 4), YELLOW[1])
    out += path(rounded_poly([(52, 40), (60, 24), (60, 52)], 3), WHITE, 'opacity="0.55"')
    return svg(out)


def lock():
    out = ""
    out += path(arc_band(64, 50, 24, 12, 180, 0) + " " + capsule(40, 50, 40, 62, 12) + " " + capsule(88, 50, 88, 62, 12),
                STEEL[0])
    # The shade starts square at the top, where the two tones meet.
    out += path(arc_band(64, 50, 24, 12, 90, 0, round_start=False) + " " + capsule(88, 50, 88, 62, 12), STEEL[1])
    out += path(rrect(24, 56, 80, 60, 12), YELLOW[0])
    out += path("M64,56 H92 A12,12 0 0 1 104,68 V104 A12,12 0 0 1 92,116 H64 Z", YELLOW[1])
    out += path(circle_d(64, 80, 9) + " " + rrect(60, 82, 8, 20, 4), KEYHOLE)
    out += path(rrect(32, 63, 24, 6, 3), WHITE, 'opacity="0.5"')
    return svg(out)


def hand():
    # A pointing hand for the lessons: the index finger's tip is the point it shows, at (58, 10).
    out = ""
    out += path(rrect(42, 104, 56, 20, 6), CUFF[0])
    out += path("M70,104 H92 A6,6 0 0 1 98,110 V118 A6,6 0 0 1 92,124 H70 Z", CUFF[1])
    palm = rrect(38, 52, 62, 58, 20)
    out += path(palm + " " + rrect(48, 8, 20, 70, 10), SKIN[0])
    out += path("M68,52 H80 A20,20 0 0 1 100,72 V90 A20,20 0 0 1 80,110 H68 Z", SKIN[1])
    # Folded fingers and the thumb.
    out += path(rrect(66, 46, 17, 28, 8.5), SKIN[1])
    out += path(rrect(82, 52, 17, 28, 8.5), SKIN[1])
    out += path(rounded_poly([(24, 70), (40, 62), (54, 86), (42, 96)], 8), SKIN[0])
    out += path(rrect(53, 14, 6, 22, 3), WHITE, 'opacity="0.55"')
    return svg(out)


def ribbon():
    # 480 x 120: the two folded ends take 100 each (slice there); the band between stretches.
    out = ""
    out += path("M0,34 H100 V112 H0 L26,73 Z", RED[1])
    out += path("M480,34 H380 V112 H480 L454,73 Z", RED[1])
    out += path("M76,96 L100,112 V96 Z", "#b8334a")
    out += path("M404,96 L380,112 V96 Z", "#b8334a")
    out += path(rrect(60, 8, 360, 88, 10), RED[0])
    out += path("M60,70 H420 V86 A10,10 0 0 1 410,96 H70 A10,10 0 0 1 60,86 Z", RED[1])
    out += path(rrect(76, 16, 328, 6, 3), WHITE, 'opacity="0.35"')
    return svg(out, 480, 120)


# ---------------------------------------------------------------------------------------------
# Glyphs


def glyph(parts, off=False):
    """White glyph from filled path data. Off: faded, with a slash from upper left to lower right."""
    extra = f'opacity="{fmt(OFF_FADE)}"' if off else ""
    out = "".join(path(d, WHITE, extra) for d in parts)
    if off:
        out += path(capsule(22, 22, 106, 106, 12), WHITE)
    return svg(out)


def gear_parts():
    teeth, outer, root = 8, 54, 42
    pts = []
    for i in range(teeth):
        a = 360 / teeth * i
        for da, r in ((-15, root), (-9, outer), (9, outer), (15, root)):
            t = math.radians(a + da)
            pts.append((64 + r * math.cos(t), 64 + r * math.sin(t)))
    return [rounded_poly(pts, 3) + " " + circle_d(64, 64, 17, clockwise=False)]


def speaker_parts():
    return [rounded_poly([(18, 48), (38, 48), (64, 24), (64, 104), (38, 80), (18, 80)], 6)]


def sound_parts():
    return speaker_parts() + [arc_band(66, 64, 20, 9, -45, 45), arc_band(66, 64, 38, 9, -48, 48)]


def music_parts():
    heads = [(38, 94), (90, 84)]
    d = []
    for (hx, hy) in heads:
        # An ellipse tilted up to the right, as one closed curve.
        rx, ry, tilt = 15, 11, math.radians(-22)
        ptsd = []
        for k in range(24):
            t = 2 * math.pi * k / 24
            x, y = rx * math.cos(t), ry * math.sin(t)
            ptsd.append((hx + x * math.cos(tilt) - y * math.sin(tilt), hy + x * math.sin(tilt) + y * math.cos(tilt)))
        d.append(poly(ptsd))
    # Stems and beam as one outline, so overlapping parts fill once.
    stems_beam = poly([(46, 92), (46, 34), (104, 22), (104, 82), (96, 82), (96, 40), (54, 48), (54, 92)])
    d.append(stems_beam)
    return [" ".join(d)]


def vibration_parts():
    # The screen runs the other way round, so it makes a hole in the phone (nonzero rule).
    phone = rrect(44, 20, 40, 88, 9) + " " + rrect(52, 30, 24, 62, 3, reverse=True)
    left = polyline_band([(30, 42), (20, 53), (30, 64), (20, 75), (30, 86)], 7)
    right = polyline_band([(98, 42), (108, 53), (98, 64), (108, 75), (98, 86)], 7)
    return [phone, left, right]


def shuffle_parts():
    def bezier(p0, p1, p2, p3, n=12):
        pts = []
        for k in range(n + 1):
            t = k / n
            u = 1 - t
            pts.append((u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
                        u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]))
        return pts

    down = [(16, 38)] + bezier((34, 38), (58, 38), (66, 90), (90, 90))
    up = [(16, 90)] + bezier((34, 90), (58, 90), (66, 38), (90, 38))
    heads = poly([(88, 22), (114, 38), (88, 54)]) + " " + poly([(88, 74), (114, 90), (88, 106)])
    return [polyline_band(down, 11) + " " + polyline_band(up, 11) + " " + heads]


def video_parts():
    frame = rrect(14, 26, 100, 76, 16) + " " + rrect(24, 36, 80, 56, 8, reverse=True)
    return [frame, rounded_poly([(54, 46), (82, 64), (54, 82)], 5)]


def close_parts():
    return [capsule(34, 34, 94, 94, 16) + " " + capsule(94, 34, 34, 94, 16)]


def back_parts():
    return [polyline_band([(76, 26), (38, 64), (76, 102)], 16)]


def play_parts():
    return [rounded_poly([(42, 24), (106, 64), (42, 104)], 10)]


def home_parts():
    house = rounded_poly([(64, 20), (110, 60), (98, 60), (98, 106), (74, 106), (74, 80), (54, 80),
                          (54, 106), (30, 106), (30, 60), (18, 60)], 5)
    return [house]


def pause_parts():
    return [rrect(34, 26, 22, 76, 7) + " " + rrect(72, 26, 22, 76, 7)]


PICTURES = {
    "gem": gem,
    "lamp": lamp,
    "hammer": hammer,
    "rocket": rocket,
    "gift": gift,
    "ad_gift": ad_gift,
    "timed_gift": timed_gift,
    "shop": shop,
    "bonus": bonus,
    "level_circle": level_circle,
    "ribbon": ribbon,
    "star": star_picture,
    "lock": lock,
    "hand": hand,
}

GLYPHS = {
    "gear": (gear_parts, False),
    "sound_on": (sound_parts, False),
    "sound_off": (speaker_parts, True),
    "music_on": (music_parts, False),
    "music_off": (music_parts, True),
    "vibration_on": (vibration_parts, False),
    "vibration_off": (vibration_parts, True),
    "close": (close_parts, False),
    "back": (back_parts, False),
    "play": (play_parts, False),
    "home": (home_parts, False),
    "pause": (pause_parts, False),
    "shuffle": (shuffle_parts, False),
    "video": (video_parts, False),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    files = {name: make() for name, make in PICTURES.items()}
    files.update({name: glyph(parts(), off) for name, (parts, off) in GLYPHS.items()})
    for name, text in sorted(files.items()):
        with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"wrote {len(files)} icons to {args.out}")


if __name__ == "__main__":
    main()
