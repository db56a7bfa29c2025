"""Drawing kit for bosses 1 to 10: a sketch that grows its own bounds, and the pieces every archer
boss shares (tapered limbs, big bows and their strings, arrows, fists).

Sketches are drawn in their bone's space (points, y up), like the player's parts; the finished
sketch becomes an svgkit.Part whose box holds every shape plus the outline.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "player"))

import svgkit  # noqa: E402
from svgkit import OUTLINE, LINE, Part, ellipse_pts, poly_d, smooth_d  # noqa: E402

from a_layout import DRAW, GRIP_OFF  # noqa: E402

MARGIN = LINE + 2


class Sketch:
    """Shapes in order, back to front; `part()` sizes the picture to what was drawn."""

    def __init__(self, name):
        self.name = name
        self.ops = []  # (kind, args, points that bound it, extra margin)
        self.eyes = []  # (cx, cy, r) of every eye drawn, for the lids that close them

    def _add(self, kind, args, points, margin=0.0):
        self.ops.append((kind, args, list(points), margin))
        return self

    # Closed shapes: `smooth` rounds them through the points; shade is a second shape clipped inside.
    def blob(self, points, fill, shade_pts=None, shade=None, smooth=True, outline=True, highlight_pts=None,
             highlight=None, width=LINE):
        d = smooth_d(points) if smooth else poly_d(points)
        sd = (smooth_d(shade_pts) if smooth else poly_d(shade_pts)) if shade_pts else None
        hd = (smooth_d(highlight_pts) if smooth else poly_d(highlight_pts)) if highlight_pts else None
        return self._add("shape", (d, fill, sd, shade, outline, width, hd, highlight), points, width)

    def poly(self, points, fill, shade_pts=None, shade=None, outline=True, width=LINE):
        return self.blob(points, fill, shade_pts, shade, smooth=False, outline=outline, width=width)

    def circle(self, cx, cy, r, fill, shade=None, outline=True, width=LINE):
        pts = [(cx - r, cy - r), (cx + r, cy + r)]
        return self._add("circle", (cx, cy, r, fill, shade, outline, width), pts, width)

    def ellipse(self, cx, cy, rx, ry, fill, shade=None, outline=True, width=LINE, n=28):
        pts = ellipse_pts(cx, cy, rx, ry, n)
        shade_pts = [(x + rx * 0.3, y - ry * 0.3) for x, y in pts] if shade else None
        return self.blob(pts, fill, shade_pts, shade, outline=outline, width=width)

    def dot(self, cx, cy, r, fill):
        return self._add("dot", (cx, cy, r, fill), [(cx - r, cy - r), (cx + r, cy + r)])

    def line(self, points, colour=OUTLINE, width=LINE, smooth=False):
        return self._add("line", (points, colour, width, smooth), points, width)

    def band(self, points, width, fill, shade=None, smooth=True):
        """A thick stroke with the outline around it: a strap, a limb of a bow, a tail."""
        self._add("line", (points, OUTLINE, width + 2 * LINE, smooth), points, width / 2 + LINE)
        self._add("line", (points, fill, width, smooth), points, width / 2)
        if shade:
            self._add("line", ([(x + width * 0.15, y - width * 0.2) for x, y in points], shade, width * 0.35,
                               smooth), points, width / 2)
        return self

    def part(self):
        xs = [x for _, _, pts, m in self.ops for x, _ in pts for x in (x - m, x + m)]
        ys = [y for _, _, pts, m in self.ops for _, y in pts for y in (y - m, y + m)]
        x0, x1 = math.floor(min(xs) - MARGIN), math.ceil(max(xs) + MARGIN)
        y0, y1 = math.floor(min(ys) - MARGIN), math.ceil(max(ys) + MARGIN)
        p = Part(self.name, (x0, y0, x1, y1))
        p.eyes = list(self.eyes)
        for kind, args, _, _ in self.ops:
            if kind == "shape":
                d, fill, sd, shade, outline, width, hd, highlight = args
                p.shape(d, fill, sd, shade, outline, width, hd, highlight)
            elif kind == "circle":
                p.circle(*args)
            elif kind == "dot":
                p.dot(*args)
            elif kind == "line":
                points, colour, width, smooth = args
                (p.curve if smooth else p.line)(points, colour, width)
        return p


# ---- shapes ------------------------------------------------------------------------------------

def limb_pts(x0, x1, r0, r1, n=8):
    """A tapered capsule along +x: round end of radius r0 at x0, of r1 at x1."""
    out = []
    for i in range(n + 1):
        a = -math.pi / 2 + math.pi * i / n
        out.append((x1 + r1 * math.cos(a), r1 * math.sin(a)))
    for i in range(n + 1):
        a = math.pi / 2 + math.pi * i / n
        out.append((x0 + r0 * math.cos(a), r0 * math.sin(a)))
    return out


def shift(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scale_pts(points, sx, sy, about=(0, 0)):
    ax, ay = about
    return [(ax + (x - ax) * sx, ay + (y - ay) * sy) for x, y in points]


def turn(points, degrees_ccw, about=(0, 0)):
    return svgkit.rotate(points, degrees_ccw, about)


def inset(points, k=0.82, dx=3, dy=-4):
    """A shade shape for a blob: the same outline shrunk and pushed down-right."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    return [(cx + (x - cx) * k + dx + (x - cx) * 0.18, cy + (y - cy) * k + dy) for x, y in points]


# ---- shared pieces -----------------------------------------------------------------------------

def arm(name, length, r0, r1, fill, shade, cuff=None):
    """An arm along +x from its shoulder (0, 0) to a wrist at `length`."""
    s = Sketch(name)
    pts = limb_pts(0, length, r0, r1)
    s.blob(pts, fill, [(x, y - r0 * 0.55) for x, y in pts], shade, smooth=False)
    if cuff:
        s.poly([(length - r1 * 1.6, -r1 - 2), (length - r1 * 0.2, -r1 - 2), (length - r1 * 0.2, r1 + 2),
                (length - r1 * 1.6, r1 + 2)], cuff)
    return s.part()


def fist(name, r, fill, shade, claws=None, at=(0, 0)):
    """A fist round `at`, knuckles forward."""
    s = Sketch(name)
    cx, cy = at
    pts = ellipse_pts(cx, cy, r * 1.05, r, 18)
    s.blob(pts, fill, [(x + r * 0.25, y - r * 0.45) for x, y in pts], shade)
    for k in (-0.45, 0.05, 0.55):
        s.line([(cx + r * 0.35, cy + r * k), (cx + r * 0.85, cy + r * k)], OUTLINE, 2.2)
    if claws:
        for k in (-0.5, 0.1, 0.65):
            s.poly([(cx + r * 0.9, cy + r * k - 2.5), (cx + r * 1.6, cy + r * k), (cx + r * 0.9, cy + r * k + 2.5)],
                   claws, width=2)
    return s.part()


def bow(name, half, depth, limb, limb_dark, grip, width=9.0, recurve=8.0, tips=None, extra=None):
    """A big bow in its bone's space: the string line at x = 0, tips at (0, +-half) curling
    forward, the grip GRIP_OFF ahead of the string, wrapped in `grip`."""
    line = []
    steps = 24
    for i in range(steps + 1):
        t = -1 + 2 * i / steps
        line.append((GRIP_OFF * (1 - t * t) + depth * (1 - t * t) * 0.35 * (1 - abs(t)), half * t * 0.92))
    if recurve:
        top = [(recurve * math.sin(u * math.pi / 2) * 0.8, half * (0.92 + 0.1 * u)) for u in (0.35, 0.7, 1.0)]
        line = [(x, -y) for x, y in reversed(top)] + line + top
    s = Sketch(name)
    s.band(line, width, limb, limb_dark)
    s.poly([(GRIP_OFF - 5, -10), (GRIP_OFF + 6, -10), (GRIP_OFF + 6, 10), (GRIP_OFF - 5, 10)], grip)
    for yy in (-5, 0, 5):
        s.line([(GRIP_OFF - 4, yy), (GRIP_OFF + 5, yy + 2)], OUTLINE, 1.6)
    if tips:
        for sign in (1, -1):
            x, y = line[-1] if sign > 0 else line[0]
            s.circle(x, y, 4.5, tips)
    if extra:
        extra(s, line)
    return s.part()


def cord(name, half, colour="#F3E2B8"):
    """The string at full draw: tips at (0, +-half), the nock at (-DRAW, 0). The rig scales it."""
    s = Sketch(name)
    pts = [(0, half * 0.99), (-DRAW, 0), (0, -half * 0.99)]
    s.line(pts, OUTLINE, 4.5)
    s.line(pts, colour, 2.2)
    return s.part()


def arrow(name, length, shaft, head, fletch, fletch_dark):
    """A nocked arrow along +x from its nock at (0, 0)."""
    s = Sketch(name)
    s.line([(2, 0), (length - 12, 0)], OUTLINE, 6.5)
    s.line([(2, 0), (length - 12, 0)], shaft, 3.2)
    s.poly([(length - 15, -6.5), (length, 0), (length - 15, 6.5), (length - 12, 0)], head)
    s.poly([(0, 0), (14, 0), (4, 7), (-4, 7)], fletch)
    s.poly([(0, 0), (14, 0), (4, -7), (-4, -7)], fletch_dark)
    return s.part()


def box(points):
    return {"points": [[round(x, 1), round(y, 1)] for x, y in points]}


def ellipse_box(cx, cy, rx, ry, n=8):
    """An elliptic hit box; eight corners at most, the most a physics polygon takes."""
    return box(ellipse_pts(cx, cy, rx, ry, n))


def eye(s, cx, cy, r, iris=OUTLINE, white="#FFFFFF", look=(1.5, 0)):
    s.eyes.append((cx, cy, r))
    s.circle(cx, cy, r, white, width=2.5)
    s.dot(cx + look[0], cy + look[1], r * 0.5, iris)
    s.dot(cx + look[0] + r * 0.2, cy + look[1] + r * 0.25, r * 0.18, "#FFFFFF")


def lids(name, eyes, fill, shade):
    """Closed eyelids over the eyes of a head drawing (its `eyes`), shown for a blink or in death."""
    s = Sketch(name)
    for cx, cy, r in eyes:
        s.circle(cx, cy, r + 1.5, fill, width=2.5)
        s.line([(cx - r, cy + 1), (cx, cy - r * 0.4), (cx + r, cy + 1)], OUTLINE, 2.5, smooth=True)
        s.line([(cx - r * 0.2, cy + r * 0.9), (cx + r * 0.9, cy + r * 0.6)], shade, 2, smooth=False)
    return s.part()
