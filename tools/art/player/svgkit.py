"""Small helpers for drawing skeleton parts as SVG in the game's style.

Parts are authored in their bone's space (points, y up, the bone's origin at (0, 0)); a part knows its
bounds there, and the file it writes is that box flipped into SVG's y-down space. The rig takes the
box centre as the attachment's offset, so a drawing lands exactly where it was authored.

Style: flat fills with one darker shade, a 3 px outline in the outline colour with round joins.
"""

import math

OUTLINE = "#2B1D14"
LINE = 3.0

# The palette of the art direction plus the one-darker shades we pair with it.
SKIN, SKIN_DARK = "#F2C7A5", "#D9A07C"
BLUE, BLUE_DARK = "#3A7BD5", "#2A5C9F"
WOOD, WOOD_DARK = "#A0673A", "#6E4425"
PARCHMENT, PARCHMENT_DARK = "#F3E2B8", "#D8BF86"
GREEN, GREEN_DARK = "#5DBB63", "#3E8E41"
GOLD, GOLD_DARK = "#FDFC01", "#D9B400"
GEM, GEM_DARK = "#4CABED", "#2C7DBA"
HEAL, HEAL_DARK = "#2ECC71", "#1F9553"
FIRE, FIRE_DARK = "#FF6B1A", "#C94A0C"
ICE, ICE_DARK = "#9BE7FF", "#5FBCE0"
SLOW, SLOW_DARK = "#7ED957", "#55A935"
RED, RED_DARK = "#C0392B", "#8C261C"
PURPLE, PURPLE_DARK = "#8E44AD", "#66307D"
ORANGE, ORANGE_DARK = "#E67E22", "#B35E12"
CRIT = "#FF3B3B"
STEEL, STEEL_DARK = "#C9D3DC", "#8E9CA8"
WHITE = "#FFFFFF"
HAIR, HAIR_DARK = "#7A4A26", "#55321A"


def fmt(v):
    """Numbers as short text: two decimals at most, no trailing zeros."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def poly_d(points, close=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if close else "")


def smooth_d(points, close=True, tension=0.5):
    """A closed (or open) curve through the points (Catmull-Rom turned into cubic pieces)."""
    n = len(points)
    if n < 3:
        return poly_d(points, close)
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])}"
    count = n if close else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if close or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if close or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    return d + (" Z" if close else "")


def ellipse_pts(cx, cy, rx, ry, n=24, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / n), cy + ry * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def rotate(points, degrees_ccw, about=(0, 0)):
    a = math.radians(degrees_ccw)
    c, s = math.cos(a), math.sin(a)
    ax, ay = about
    return [(ax + (x - ax) * c - (y - ay) * s, ay + (x - ax) * s + (y - ay) * c) for x, y in points]


class Part:
    """One picture in its bone's space. Elements are SVG text in that space (y up)."""

    def __init__(self, name, bounds):
        self.name = name  # path under the parts folder, without ".svg"
        self.x0, self.y0, self.x1, self.y1 = bounds
        self.defs = []
        self.body = []
        self._clip = 0

    # -- primitives ------------------------------------------------------------------------------
    def raw(self, text):
        self.body.append(text)

    def path(self, d, fill="none", stroke=None, width=LINE, extra=""):
        stroke_attr = (f' stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linejoin="round" '
                       f'stroke-linecap="round"') if stroke else ""
        self.body.append(f'<path d="{d}" fill="{fill}"{stroke_attr}{extra}/>')

    def shape(self, d, fill, shade_d=None, shade=None, outline=True, width=LINE, highlight_d=None,
              highlight=None):
        """A filled shape with an optional darker shade (kept inside it) and its outline on top."""
        self.path(d, fill)
        if shade_d:
            self.inside(d, shade_d, shade)
        if highlight_d:
            self.inside(d, highlight_d, highlight)
        if outline:
            self.path(d, "none", OUTLINE, width)

    def inside(self, clip_d, d, fill):
        self._clip += 1
        cid = f"c{self._clip}"
        self.defs.append(f'<clipPath id="{cid}"><path d="{clip_d}"/></clipPath>')
        self.body.append(f'<path d="{d}" fill="{fill}" clip-path="url(#{cid})"/>')

    def line(self, points, colour=OUTLINE, width=LINE):
        self.path(poly_d(points, close=False), "none", colour, width)

    def curve(self, points, colour=OUTLINE, width=LINE):
        self.path(smooth_d(points, close=False), "none", colour, width)

    def circle(self, cx, cy, r, fill, shade=None, outline=True, width=LINE):
        d = circle_d(cx, cy, r)
        shade_d = circle_d(cx + r * 0.35, cy - r * 0.35, r) if shade else None
        self.shape(d, fill, shade_d, shade, outline, width)

    def dot(self, cx, cy, r, fill):
        self.path(circle_d(cx, cy, r), fill)

    # -- output ----------------------------------------------------------------------------------
    @property
    def width(self):
        return int(round(self.x1 - self.x0))

    @property
    def height(self):
        return int(round(self.y1 - self.y0))

    def centre(self):
        return ((self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2)

    def placement(self, **extra):
        """The rig entry of this part: its file and where its centre sits in the bone's space."""
        cx, cy = self.centre()
        entry = {"part": self.name + ".svg", "x": round(cx, 2), "y": round(cy, 2)}
        entry.update(extra)
        return entry

    def svg(self):
        w, h = self.width, self.height
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f'{defs}<g transform="translate({fmt(-self.x0)},{fmt(self.y1)}) scale(1,-1)">'
                + "\n".join(self.body) + "</g></svg>\n")


def circle_d(cx, cy, r):
    return (f"M{fmt(cx - r)},{fmt(cy)} A{fmt(r)},{fmt(r)} 0 1 0 {fmt(cx + r)},{fmt(cy)} "
            f"A{fmt(r)},{fmt(r)} 0 1 0 {fmt(cx - r)},{fmt(cy)} Z")


def ellipse_d(cx, cy, rx, ry):
    return (f"M{fmt(cx - rx)},{fmt(cy)} A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx + rx)},{fmt(cy)} "
            f"A{fmt(rx)},{fmt(ry)} 0 1 0 {fmt(cx - rx)},{fmt(cy)} Z")


def rounded_rect_d(x0, y0, x1, y1, r):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    return (f"M{fmt(x0 + r)},{fmt(y0)} L{fmt(x1 - r)},{fmt(y0)} Q{fmt(x1)},{fmt(y0)} {fmt(x1)},{fmt(y0 + r)} "
            f"L{fmt(x1)},{fmt(y1 - r)} Q{fmt(x1)},{fmt(y1)} {fmt(x1 - r)},{fmt(y1)} L{fmt(x0 + r)},{fmt(y1)} "
            f"Q{fmt(x0)},{fmt(y1)} {fmt(x0)},{fmt(y1 - r)} L{fmt(x0)},{fmt(y0 + r)} "
            f"Q{fmt(x0)},{fmt(y0)} {fmt(x0 + r)},{fmt(y0)} Z")


def capsule_pts(x0, x1, r, n=10):
    """A horizontal capsule from x0 to x1 (centres of its round ends), radius r, as points."""
    out = []
    for i in range(n + 1):
        a = -math.pi / 2 + math.pi * i / n
        out.append((x1 + r * math.cos(a), r * math.sin(a)))
    for i in range(n + 1):
        a = math.pi / 2 + math.pi * i / n
        out.append((x0 + r * math.cos(a), r * math.sin(a)))
    return out


def star_pts(cx, cy, r_out, r_in, n=5, turn=90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out
