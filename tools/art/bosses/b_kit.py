"""Drawing kit for bosses 11 to 20: pictures drawn in the skeleton's space at rest, cut into parts.

A `Pic` is authored in skeleton coordinates (points, y up, feet at (0, 0), facing right) with the
bone it hangs on standing at `origin`; it keeps track of its own bounds, so a drawing never needs a
hand-kept box. `Pic.part()` turns it into a player-kit `Part` in the bone's space, which the rig
places by its centre. Arm pieces that turn are drawn along +x from their joint, origin (0, 0).

Style as everywhere in the game: flat fill, one darker shade kept inside the shape, 3 px outline.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "player"))

from svgkit import LINE, OUTLINE, Part, circle_d, ellipse_d, fmt, poly_d, smooth_d  # noqa: E402

MARGIN = 4  # room for the outline and for curves that bulge past their points


class Pic:
    def __init__(self, name, origin=(0, 0)):
        self.name = name
        self.origin = origin
        self.items = []  # (kind, args)
        self.x0 = self.y0 = 1e9
        self.x1 = self.y1 = -1e9

    def _grow(self, points, pad=0.0):
        for x, y in points:
            self.x0, self.x1 = min(self.x0, x - pad), max(self.x1, x + pad)
            self.y0, self.y1 = min(self.y0, y - pad), max(self.y1, y + pad)

    # -- shapes, in skeleton space -----------------------------------------------------------------
    def shape(self, points, fill, shade=None, shade_fill=None, smooth=False, outline=True, width=LINE,
              tension=0.45, light=None, light_fill=None):
        """A filled outline; `shade` (points) is painted inside it in `shade_fill`, `light` likewise."""
        self._grow(points)
        d = smooth_d(points, tension=tension) if smooth else poly_d(points)
        self.items.append(("shape", d, fill, shade and poly_d(shade), shade_fill, outline, width,
                           light and poly_d(light), light_fill))
        return d

    def blob(self, points, fill, shade=None, shade_fill=None, **kw):
        return self.shape(points, fill, shade, shade_fill, smooth=True, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, shade=None, shade_fill=None, outline=True, width=LINE,
                light=None, light_fill=None):
        self._grow([(cx - rx, cy - ry), (cx + rx, cy + ry)])
        self.items.append(("shape", ellipse_d(cx, cy, rx, ry), fill, shade and poly_d(shade), shade_fill,
                           outline, width, light and poly_d(light), light_fill))

    def circle(self, cx, cy, r, fill, shade_fill=None, outline=True, width=LINE):
        """A disc shaded on its lower left, the light coming from the upper right."""
        shade = None
        if shade_fill:
            shade = [(cx - r * 1.2, cy - r * 1.2), (cx + r * 0.2, cy - r * 1.2), (cx - r * 0.15, cy + r * 0.1),
                     (cx - r * 1.2, cy + r * 0.6)]
        self.ellipse(cx, cy, r, r, fill, shade, shade_fill, outline, width)

    def dot(self, cx, cy, r, fill):
        self._grow([(cx - r, cy - r), (cx + r, cy + r)])
        self.items.append(("path", circle_d(cx, cy, r), fill, None, 0))

    def flat(self, points, fill, smooth=False):
        """A fill with no outline (glows, highlights, markings)."""
        self._grow(points)
        self.items.append(("path", smooth_d(points) if smooth else poly_d(points), fill, None, 0))

    def line(self, points, colour=OUTLINE, width=LINE, smooth=False):
        self._grow(points, width / 2)
        d = smooth_d(points, close=False) if smooth else poly_d(points, close=False)
        self.items.append(("path", d, "none", colour, width))

    def ring(self, cx, cy, r, colour, width=LINE):
        self._grow([(cx - r, cy - r), (cx + r, cy + r)], width / 2)
        self.items.append(("path", circle_d(cx, cy, r), "none", colour, width))

    def oval_ring(self, cx, cy, rx, ry, colour, width=LINE, opacity=1.0):
        self._grow([(cx - rx, cy - ry), (cx + rx, cy + ry)], width / 2)
        self.items.append(("path", ellipse_d(cx, cy, rx, ry), "none", colour, width, opacity))

    def glow(self, cx, cy, rx, ry, colour, opacity):
        """A soft see-through halo (used sparingly: eyes, crystals, magic)."""
        self._grow([(cx - rx, cy - ry), (cx + rx, cy + ry)])
        self.items.append(("glow", ellipse_d(cx, cy, rx, ry), colour, opacity))

    # -- output --------------------------------------------------------------------------------------
    def part(self, folder):
        ox, oy = self.origin
        bounds = (math.floor(self.x0 - ox - MARGIN), math.floor(self.y0 - oy - MARGIN),
                  math.ceil(self.x1 - ox + MARGIN), math.ceil(self.y1 - oy + MARGIN))
        p = Part(folder + "/" + self.name if folder else self.name, bounds)
        p.raw(f'<g transform="translate({fmt(-ox)},{fmt(-oy)})">')
        for item in self.items:
            kind = item[0]
            if kind == "shape":
                _, d, fill, shade, shade_fill, outline, width, light, light_fill = item
                p.path(d, fill)
                if shade:
                    p.inside(d, shade, shade_fill)
                if light:
                    p.inside(d, light, light_fill)
                if outline:
                    p.path(d, "none", OUTLINE, width)
            elif kind == "glow":
                _, d, colour, opacity = item
                p.raw(f'<path d="{d}" fill="{colour}" fill-opacity="{fmt(opacity)}"/>')
            else:
                d, fill, stroke, width = item[1:5]
                extra = f' stroke-opacity="{fmt(item[5])}"' if len(item) > 5 and item[5] < 1 else ""
                p.path(d, fill, stroke, width, extra) if stroke else p.path(d, fill)
        p.raw("</g>")
        return p


# ---- small geometry helpers ------------------------------------------------------------------------

def arc(cx, cy, rx, ry, a0, a1, n=12):
    """Points on an ellipse from a0 to a1 degrees (counter-clockwise from +x)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def oval(cx, cy, rx, ry, n=16):
    return arc(cx, cy, rx, ry, 0, 360 - 360 / n, n - 1)


def below(points, y):
    """A shade region: everything of the bounding area under height y (for `shade`)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return [(min(xs) - 5, min(ys) - 5), (max(xs) + 5, min(ys) - 5), (max(xs) + 5, y), (min(xs) - 5, y)]


def left_of(points, x):
    ys = [p[1] for p in points]
    xs = [p[0] for p in points]
    return [(min(xs) - 5, min(ys) - 5), (x, min(ys) - 5), (x, max(ys) + 5), (min(xs) - 5, max(ys) + 5)]


def capsule(x0, y0, x1, y1, r, n=8):
    """A rounded bar from (x0, y0) to (x1, y1), radius r, as points."""
    a = math.atan2(y1 - y0, x1 - x0)
    out = []
    for i in range(n + 1):
        t = a - math.pi / 2 + math.pi * i / n
        out.append((x1 + r * math.cos(t), y1 + r * math.sin(t)))
    for i in range(n + 1):
        t = a + math.pi / 2 + math.pi * i / n
        out.append((x0 + r * math.cos(t), y0 + r * math.sin(t)))
    return out


def taper(x0, y0, x1, y1, r0, r1, n=6):
    """A bar from (x0, y0) (radius r0) to (x1, y1) (radius r1), with round ends."""
    a = math.atan2(y1 - y0, x1 - x0)
    out = []
    for i in range(n + 1):
        t = a - math.pi / 2 + math.pi * i / n
        out.append((x1 + r1 * math.cos(t), y1 + r1 * math.sin(t)))
    for i in range(n + 1):
        t = a + math.pi / 2 + math.pi * i / n
        out.append((x0 + r0 * math.cos(t), y0 + r0 * math.sin(t)))
    return out


def shift(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def mirror_x(points, about=0.0):
    return [(2 * about - x, y) for x, y in reversed(points)]
