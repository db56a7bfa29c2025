"""The player's own gear drawings (tools/art/player), lent to the screens so an icon shows the very
bow, hat, armor or arrow the archer wears.

The player's drawings are parts in their bone's space (y up); `Drawing` collects some of them, each
placed and turned in one shared space, and writes them as one SVG group fitted into a box (y down),
with the clip ids renamed so several drawings can share one document.
"""

import importlib
import math
import os
import re
import sys

from svg import f

PLAYER = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "player"))


def _load_player_modules():
    """parts_gear and parts_body with their own `layout` (the screen generator has one too)."""
    saved = {name: sys.modules.pop(name) for name in ("layout", "svgkit", "parts_body", "parts_gear")
             if name in sys.modules}
    sys.path.insert(0, PLAYER)
    try:
        gear = importlib.import_module("parts_gear")
        body = importlib.import_module("parts_body")
        kit = importlib.import_module("svgkit")
        player_layout = importlib.import_module("layout")
    finally:
        sys.path.remove(PLAYER)
        for name in ("layout", "svgkit", "parts_body", "parts_gear"):
            sys.modules.pop(name, None)
        sys.modules.update(saved)
    return gear, body, kit, player_layout


gear, body, kit, player_layout = _load_player_modules()
OUTLINE = kit.OUTLINE

_uses = [0]


def _renamed(part):
    """The part's defs and body with ids of its own, so parts can share one SVG document."""
    _uses[0] += 1
    tag = f"w{_uses[0]}"
    defs = "".join(part.defs)
    body_text = "\n".join(part.body)
    rename = lambda text: re.sub(r'(id="|url\(#)(c\d+)', lambda m: m.group(1) + tag + m.group(2), text)
    return rename(defs), rename(body_text)


def thin_outlines(text, factor):
    """Outline strokes (the outline colour) `factor` times as wide: a drawing shown bigger than it was
    drawn keeps the art's outline weight."""
    def one(tag):
        t = tag.group(0)
        if f'stroke="{OUTLINE}"' not in t:
            return t
        return re.sub(r'stroke-width="([\d.]+)"', lambda m: f'stroke-width="{f(float(m.group(1)) * factor)}"', t)
    return re.sub(r"<[^>]+>", one, text)


def _points(part):
    """The corners and control points of a part's own shapes (clipped shades left out), y up: every
    curve lies inside them, so their box holds the drawing."""
    out = []
    for element in part.body:
        if "clip-path" in element:
            continue
        d = re.search(r' d="([^"]+)"', element)
        if not d:
            continue
        # An arc's radii and flags are not points: keep only where it ends.
        text = re.sub(r"A[-\d.]+,[-\d.]+ [-\d.]+ [01] [01] ", "L", d.group(1))
        out += [(float(x), float(y)) for x, y in re.findall(r"(-?[\d.]+),(-?[\d.]+)", text)]
    return out


class Drawing:
    """Parts placed in one y-up space: each at an offset, turned counter-clockwise by some degrees."""

    def __init__(self):
        self.pieces = []  # (part, dx, dy, degrees)

    def put(self, part, dx=0.0, dy=0.0, degrees=0.0):
        self.pieces.append((part, dx, dy, degrees))
        return self

    def points(self):
        out = []
        for part, dx, dy, degrees in self.pieces:
            a = math.radians(degrees)
            c, s = math.cos(a), math.sin(a)
            out += [(dx + x * c - y * s, dy + x * s + y * c) for x, y in _points(part)]
        return out

    def fitted(self, x, y, w, h, outline=3.0, turn=0.0):
        """The drawing as SVG (y down) centred in the box, as big as fits, turned `turn` degrees
        clockwise; outlines come out `outline` points wide."""
        a = math.radians(turn)
        c, s = math.cos(a), math.sin(a)
        # Points as they will show: y flipped to point down, then turned.
        shown = [(px * c + py * s, px * s - py * c) for px, py in self.points()]
        xs, ys = [p[0] for p in shown], [p[1] for p in shown]
        pad = 2.0  # half an outline and a little air
        bw, bh = max(xs) - min(xs) + 2 * pad, max(ys) - min(ys) + 2 * pad
        k = min(w / bw, h / bh)
        cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
        defs, inner = "", ""
        for part, dx, dy, degrees in self.pieces:
            d, b = _renamed(part)
            defs += d
            inner += f'<g transform="translate({f(dx)} {f(dy)}) rotate({f(degrees)})">{b}</g>'
        inner = thin_outlines(inner, outline / (kit.LINE * k))
        group = (f'<g transform="translate({f(x + w / 2)} {f(y + h / 2)}) scale({f(k)}) translate({f(-cx)} {f(-cy)}) '
                 f'rotate({f(turn)}) scale(1 -1)">{inner}</g>')
        return group, defs
