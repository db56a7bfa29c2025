"""What the shop's drawings share: parts authored round their bone, greyed twins, and the small
pictures both the chest skeleton and the promo cards show (chests, coin and gem piles, sparkles,
light).

Parts are drawn in SVG's y-down space round their bone's origin; a part's box is where it is drawn,
and the rig takes the box centre, flipped to y up, as the attachment's offset. The flat-fill,
one-shade, 3 px outline look and the palette are the screens' own (tools/art/ui/svg.py), so the
support items shown on a promo card are the very pictures of the battle's item buttons.
"""

import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui"))

import icons  # noqa: E402  (the screens' icon drawings)
import svg  # noqa: E402
from svg import (COIN, COIN_DARK, GEM, GEM_DARK, GEM_LIGHT, GOLD_LIGHT, HOLY_DARK, OUTLINE,  # noqa: E402
                 STEEL, STEEL_DARK, STEEL_LIGHT, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, circle, ellipse, f,
                 path, poly, rect)

# The three bands of chest metal, by chest rarity (0 bronze, 1 silver, 2 gold): fill, shade, light.
BANDS = {
    "bronze": ("#D08A45", "#94582A", "#EDB57A"),
    "silver": (STEEL, STEEL_DARK, STEEL_LIGHT),
    "gold": (COIN, COIN_DARK, GOLD_LIGHT),
}
# The metal of an opened chest, washed in the light pouring out of it (the same for every band).
LIT_BAND = ("#FFF0A0", HOLY_DARK, "#FFFBE0")
BAND_OF_RARITY = ["bronze", "silver", "gold"]
# The marks on the lock plate, by the chest's equipment type (0 bow, 1 hat, 2 armor, 3 arrow).
KIND_OF_TYPE = ["bow", "hat", "armor", "arrow"]


class Part:
    """One picture: `body` drawn in the y-down box (x0, y0, x1, y1) round its bone's origin, rendered
    at `resolution` pixels a point (soft or dim pictures take less of the page at less than 1; the
    rig shows them at 1 / resolution)."""

    def __init__(self, file, box, body, defs="", resolution=1.0):
        self.file, self.box, self.body, self.defs, self.resolution = file, box, body, defs, resolution

    def offset(self):
        """Where the rig puts the picture's centre, in the bone's y-up space."""
        x0, y0, x1, y1 = self.box
        return round((x0 + x1) / 2, 2), round(-(y0 + y1) / 2, 2)

    def text(self):
        x0, y0, x1, y1 = self.box
        w, h = x1 - x0, y1 - y0
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w * self.resolution)}" '
                f'height="{f(h * self.resolution)}" '
                f'viewBox="{f(x0)} {f(y0)} {f(w)} {f(h)}">\n<defs>{svg.SHADOW_FILTER}{self.defs}</defs>\n'
                f'{self.body}\n</svg>\n')

    def greyed(self, file, resolution=None):
        """The same picture drained of colour, a little lighter, for what can no longer be bought."""
        return Part(file, self.box, grey(self.body), grey(self.defs),
                    self.resolution if resolution is None else resolution)


def grey_of(hex_colour):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    y = 0.3 * r + 0.59 * g + 0.11 * b
    y = y * 0.8 + 150 * 0.2  # lifted toward a soft mid grey: sold-out, not burnt
    v = max(0, min(255, round(y)))
    return f"#{v:02X}{v:02X}{min(255, v + 6):02X}"


def grey(text):
    return re.sub(r"#[0-9A-Fa-f]{6}\b", lambda m: grey_of(m.group(0)), text)


def at(body, x, y, scale=1.0, turn=0.0):
    """`body` drawn round (0, 0), moved to (x, y), turned (degrees clockwise) and scaled."""
    transform = f"translate({f(x)} {f(y)})"
    if turn:
        transform += f" rotate({f(turn)})"
    if scale != 1.0:
        transform += f" scale({f(scale)})"
    return f'<g transform="{transform}">{body}</g>'


def icon(name, size):
    """A screen icon (drawn on its 100 x 100 canvas) at `size` across, centred on (0, 0)."""
    return at(icons.ICONS[name](), -size / 2, -size / 2, size / 100.0)


# ---- chests ---------------------------------------------------------------------------------------
# A chest seen from the front: a plank box 220 wide and 120 tall whose top edge is at y = 0 (y down,
# so the box runs to y = 120), a rounded lid 224 wide and 80 tall above it, metal straps at both
# ends and a lock plate hanging from the lid's lip with the chest's mark on it.

BODY_W, BODY_H, LID_W, LID_H = 220, 120, 224, 80
PLATE_CY = 30  # the lock plate's centre below the seam


def chest_body(lit=False):
    x0 = -BODY_W / 2
    b = rect(x0, 0, BODY_W, BODY_H, 10, WOOD_DARK, 3)
    b += rect(x0 + 4, 3, BODY_W - 8, BODY_H - 16, 7, WOOD, 0)
    for y in (40, 80):  # plank seams
        b += path(f"M{f(x0 + 6)},{y} L{f(-x0 - 6)},{y}", "none", 0,
                  f'stroke="{WOOD_DARK}" stroke-width="3" stroke-linecap="round"')
    b += rect(x0 + 10, 8, BODY_W - 20, 5, 2.5, WOOD_LIGHT, 0, 'opacity="0.8"')
    b += svg.grain(x0 + 16, 14, BODY_W - 32, 96, 5, 4)
    if lit:
        # The opening: the chest's inside is full of light, with coins and a gem peeking over the rim.
        b += rect(x0 + 6, -16, BODY_W - 12, 20, 8, "#FFE98A", 3)
        for x, y in ((-60, -16), (-38, -20), (44, -18), (66, -14)):
            b += ellipse(x, y, 13, 6, COIN, 2.5)
        b += poly([(0, -34), (12, -22), (0, -10), (-12, -22)], GEM, 2.5)
        b += poly([(0, -34), (12, -22), (0, -22)], GEM_LIGHT, 0)
        b += rect(x0 + 12, -10, BODY_W - 24, 6, 3, WHITE, 0, 'opacity="0.7"')
    b += rect(x0, 0, BODY_W, BODY_H, 10, "none", 3)
    return b


def chest_band(band, lit=False):
    fill, dark, light = LIT_BAND if lit else BANDS[band]
    x0 = -BODY_W / 2
    b = ""
    for sx in (x0, -x0 - 26):
        b += rect(sx, 0, 26, BODY_H, 6, fill, 3)
        b += rect(sx + 4, 4, 6, BODY_H - 8, 3, light, 0, 'opacity="0.8"')
        b += rect(sx + 18, 4, 5, BODY_H - 8, 2.5, dark, 0, 'opacity="0.7"')
        for ry in (18, 60, 102):
            b += circle(sx + 13, ry, 3.5, dark, 1.5)
    b += rect(x0 + 22, BODY_H - 16, BODY_W - 44, 12, 4, fill, 3)
    b += rect(x0 + 24, BODY_H - 8, BODY_W - 48, 3, 1.5, dark, 0, 'opacity="0.7"')
    if not lit:
        b += lock_plate(fill, dark, light)
    else:
        # The lock hangs open, its hasp swung down.
        b += rect(-14, 6, 28, 22, 6, fill, 3) + circle(0, 17, 4, dark, 0)
    return b


def lock_plate(fill, dark, light):
    d = "M-27,4 L27,4 L27,36 Q27,56 0,62 Q-27,56 -27,36 Z"
    b = path(d, fill, 3)
    b += path("M-21,9 L21,9 L21,34 Q21,50 0,55 Q-21,50 -21,34 Z", dark, 0, 'opacity="0.35"')
    b += rect(-20, 8, 16, 5, 2.5, light, 0, 'opacity="0.9"')
    return b


def chest_mark(kind, size=36):
    """The kind of gear a chest holds, stamped dark on its lock plate."""
    s = size / 36.0
    dark, line = OUTLINE, f'stroke="{OUTLINE}" stroke-linecap="round" stroke-linejoin="round"'
    if kind == "bow":
        b = path("M-6,-16 Q14,0 -6,16", "none", 0, f'{line} stroke-width="5"')
        b += path("M-6,-16 L-6,16", "none", 0, f'{line} stroke-width="1.8"')
        b += path("M-12,0 L12,0", "none", 0, f'{line} stroke-width="2.5"')
        b += poly([(16, 0), (9, -5), (9, 5)], dark, 0)
    elif kind == "hat":
        b = path("M-17,8 Q0,2 17,8 Q0,14 -17,8 Z", dark, 0)
        b += path("M-9,7 Q-9,-11 2,-11 Q11,-11 10,7 Z", dark, 0)
        b += path("M4,-9 Q16,-20 17,-6", "none", 0, f'{line} stroke-width="3"')
    elif kind == "armor":
        b = path("M-8,-14 L-17,-9 L-15,0 L-10,-2 L-10,15 L10,15 L10,-2 L15,0 L17,-9 L8,-14 Q0,-8 -8,-14 Z",
                 dark, 0)
    else:  # arrow
        b = path("M-14,14 L10,-10", "none", 0, f'{line} stroke-width="3.5"')
        b += poly([(15, -15), (3, -12), (12, -3)], dark, 0)
        b += poly([(-15, 15), (-16, 6), (-11, 11)], dark, 0) + poly([(-15, 15), (-6, 16), (-11, 11)], dark, 0)
    return at(b, 0, PLATE_CY, s)


def lid_outline():
    x = LID_W / 2
    return f"M{-x},0 L{-x},-44 Q{-x},-{LID_H} -70,-{LID_H} L70,-{LID_H} Q{x},-{LID_H} {x},-44 L{x},0 Z"


def chest_lid():
    x = LID_W / 2
    b = path(lid_outline(), WOOD, 3)
    b += path(f"M{-x + 4},-4 L{x - 4},-4 L{x - 4},-16 L{-x + 4},-16 Z", WOOD_DARK, 0, 'opacity="0.6"')
    for y in (-34, -56):  # the curved slats of the lid
        b += path(f"M{-x + 6},{y} Q0,{y - 6} {x - 6},{y}", "none", 0,
                  f'stroke="{WOOD_DARK}" stroke-width="3" stroke-linecap="round"')
    b += path(f"M-64,-{LID_H - 6} L64,-{LID_H - 6}", "none", 0,
              f'stroke="{WOOD_LIGHT}" stroke-width="5" stroke-linecap="round" opacity="0.8"')
    b += svg.grain(-x + 20, -LID_H + 12, LID_W - 40, 40, 9, 2)
    b += path(lid_outline(), "none", 3)
    return b


def chest_lid_band(band):
    fill, dark, light = BANDS[band]
    x = LID_W / 2
    # The straps follow the lid's rounded ends: drawn as plain strips, cut to the lid's outline.
    b = f'<clipPath id="lid"><path d="{lid_outline()}"/></clipPath><g clip-path="url(#lid)">'
    for sx in (-x, x - 26):
        b += rect(sx - 2, -LID_H - 4, 28, LID_H + 4, 0, fill, 3)
        b += rect(sx + 5, -LID_H + 4, 6, LID_H - 10, 3, light, 0, 'opacity="0.8"')
        b += circle(sx + 13, -20, 3.5, dark, 1.5) + circle(sx + 13, -52, 3.5, dark, 1.5)
    b += "</g>"
    b += path(lid_outline(), "none", 3)
    b += rect(-x + 2, -12, LID_W - 4, 12, 4, fill, 3)
    b += rect(-x + 8, -10, LID_W - 16, 3, 1.5, light, 0, 'opacity="0.9"')
    # The hasp that closes over the lock plate.
    b += rect(-10, -8, 20, 18, 5, fill, 3) + rect(-4, -2, 8, 8, 2, dark, 0)
    return b


def chest_lid_open():
    """The lid thrown back: its red lining shows, lit gold along the lower edge."""
    fill, dark, light = LIT_BAND
    x = LID_W / 2
    d = f"M{-x + 10},0 L{-x - 4},-62 Q{-x},-70 {-x + 12},-70 L{x - 12},-70 Q{x},-70 {x + 4},-62 L{x - 10},0 Z"
    b = path(d, WOOD_DARK, 3)
    b += path(f"M{-x + 22},-6 L{-x + 10},-58 L{x - 10},-58 L{x - 22},-6 Z", "#9E2B25", 0)
    b += path(f"M{-x + 22},-6 L{-x + 18},-22 L{x - 18},-22 L{x - 22},-6 Z", "#FFD36B", 0, 'opacity="0.85"')
    b += path(f"M{-x - 4},-62 Q{-x},-70 {-x + 12},-70 L{x - 12},-70 Q{x},-70 {x + 4},-62 Z", fill, 3)
    b += rect(-x + 16, -67, LID_W - 32, 3, 1.5, light, 0)
    for sx in (-x + 6, x - 30):
        b += rect(sx, -60, 24, 56, 5, fill, 3) + rect(sx + 17, -56, 4, 48, 2, dark, 0, 'opacity="0.6"')
    b += path(d, "none", 3)
    return b


def closed_chest(band, kind):
    """A whole closed chest, its lid on, centred on the middle of its height (200 tall)."""
    top = -(BODY_H + LID_H) / 2 + LID_H  # the seam, so that the chest's box is centred on (0, 0)
    return at(chest_body() + chest_band(band) + chest_mark(kind) + at(chest_lid() + chest_lid_band(band), 0, 0),
              0, top)


# ---- light, sparkles, money -------------------------------------------------------------------------

def rays(radius, count, colour="#FFE45C", opacity=0.55, gid="rays"):
    defs = (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="{f(radius)}">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{f(opacity)}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    body = f'<g fill="url(#{gid})">'
    half = math.pi / count * 0.55
    for i in range(count):
        a = 2 * math.pi * i / count
        inner, outer = radius * 0.16, radius
        pts = [(inner * math.cos(a - half * 0.3), inner * math.sin(a - half * 0.3)),
               (outer * math.cos(a - half), outer * math.sin(a - half)),
               (outer * math.cos(a + half), outer * math.sin(a + half)),
               (inner * math.cos(a + half * 0.3), inner * math.sin(a + half * 0.3))]
        body += f'<polygon points="{svg.pts(pts)}"/>'
    return body + "</g>", defs


def glow(radius, colour="#FFF3A0", core=0.9, gid="glow"):
    defs = (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="{f(radius)}">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{f(core)}"/>'
            f'<stop offset="0.45" stop-color="{colour}" stop-opacity="{f(core * 0.45)}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    return f'<circle r="{f(radius)}" fill="url(#{gid})"/>', defs


def sparkle(r):
    q = r * 0.13
    return (f'<path d="M0,{-r} Q{q},{-q} {r},0 Q{q},{q} 0,{r} Q{-q},{q} {-r},0 Q{-q},{-q} 0,{-r} Z" '
            f'fill="{WHITE}"/>' + circle(0, 0, r * 0.18, "#FFF6B0", 0))


def coin_face(r):
    b = circle(0, 0, r, "#C9A400", 3) + circle(0, 0, r * 0.82, "#FDFC01", 0)
    b += circle(0, 0, r * 0.82, "none", 0, f'stroke="#E0C200" stroke-width="{f(r * 0.09)}"')
    star = []
    for i in range(10):
        rr = r * (0.5 if i % 2 == 0 else 0.22)
        a = math.radians(-90 + 36 * i)
        star.append((rr * math.cos(a), rr * math.sin(a)))
    b += poly(star, "#E8B800", 0, 'stroke="#B08A00" stroke-width="2"')
    b += path(f"M{f(-r * 0.6)},{f(-r * 0.3)} A{f(r * 0.68)},{f(r * 0.68)} 0 0 1 {f(-r * 0.18)},{f(-r * 0.68)}",
              "none", 0, f'stroke="{WHITE}" stroke-width="{f(r * 0.13)}" stroke-linecap="round"')
    return b


def coin_edge(w):
    """A coin lying flat, seen edge-on: part of a stack."""
    return ellipse(0, 0, w / 2, w * 0.16, "#E0C200", 3) + ellipse(0, -2, w / 2 - 5, w * 0.1, "#FDFC01", 0)


def coin_pile(w):
    """A heap of gold coins `w` across: stacks with coins standing up in front."""
    s = w / 150.0
    b = ellipse(0, 48, 72, 12, OUTLINE, 0, 'opacity="0.25"')
    for x, base, n in ((-40, 44, 4), (38, 44, 5), (0, 40, 7)):
        for i in range(n):
            b += at(coin_edge(46), x, base - i * 9)
    b += at(coin_face(24), -34, 18, 1.0, -12) + at(coin_face(28), 30, 10, 1.0, 10)
    b += at(coin_face(20), -4, 34, 1.0, 4)
    return at(b, 0, -4, s)


def gem_stone(r, fill=GEM, dark=GEM_DARK, light=GEM_LIGHT):
    outer = [(-r * 0.45, -r * 0.7), (r * 0.45, -r * 0.7), (r * 0.85, -r * 0.25), (0, r * 0.85), (-r * 0.85, -r * 0.25)]
    b = poly(outer, fill, 3)
    b += poly([outer[4], outer[2], outer[3]], dark, 0)
    b += poly([outer[0], (-r * 0.2, -r * 0.25), outer[4]], light, 0)
    b += poly([(0, -r * 0.7), (r * 0.2, -r * 0.25), (-r * 0.2, -r * 0.25)], light, 0, 'opacity="0.7"')
    b += path(f"M{f(outer[4][0])},{f(outer[4][1])} L{f(outer[2][0])},{f(outer[2][1])}", "none", 0,
              f'stroke="{dark}" stroke-width="2"')
    b += poly(outer, "none", 3)
    return b


def gem_pile(w):
    """A heap of blue gems `w` across."""
    s = w / 150.0
    b = ellipse(0, 46, 68, 11, OUTLINE, 0, 'opacity="0.25"')
    for x, y, r, t in ((-44, 26, 26, -14), (44, 28, 24, 12), (-16, 34, 22, 6), (20, 32, 22, -8),
                       (-22, 4, 28, -6), (24, 6, 26, 10), (0, -16, 36, 0)):
        b += at(gem_stone(r), x, y, 1.0, t)
    return at(b, 0, -6, s)
