"""Drawing helpers for the screen art: one SVG document per image, in the game's look.

Wooden panels with parchment insets, a 3 px dark outline with round joins (2 px on small icons), one
darker shade for depth, a soft shadow under everything that floats. Every image carries its shadow
inside its own box, so the layout places the box and the shadow comes along.
"""

import re

OUTLINE = "#2B1D14"
WOOD, WOOD_DARK, WOOD_LIGHT = "#C98B4F", "#8A5A2B", "#DDA468"
PARCHMENT, PARCHMENT_DARK, PARCHMENT_LIGHT = "#F3E2B8", "#D8BF86", "#FBF1D6"
GOLD, GOLD_DARK, GOLD_LIGHT = "#FDFC01", "#D9A400", "#FFFF9A"
COIN, COIN_DARK = "#FFD23F", "#D99A0B"
GEM, GEM_DARK, GEM_LIGHT = "#4CABED", "#2C7DBA", "#A8DCFF"
HEAL, HEAL_DARK = "#2ECC71", "#1F9553"
GREEN, GREEN_DARK, GREEN_LIGHT = "#5DBB63", "#3E8E41", "#8FDB8F"
BLUE, BLUE_DARK, BLUE_LIGHT = "#3A7BD5", "#2A5C9F", "#7FB2F0"
RED, RED_DARK, RED_LIGHT = "#E2493A", "#A8281C", "#F58A7C"
ORANGE, ORANGE_DARK = "#F39C12", "#B8700A"
PURPLE, PURPLE_DARK, PURPLE_LIGHT = "#8E44AD", "#66307D", "#C08BD8"
FIRE, FIRE_DARK = "#FF6B1A", "#C94A0C"
ICE, ICE_DARK = "#9BE7FF", "#5FBCE0"
STEEL, STEEL_DARK, STEEL_LIGHT = "#C9D3DC", "#8E9CA8", "#EEF3F7"
HOLY, HOLY_DARK = "#FFF3A8", "#E8C547"
SKIN, SKIN_DARK = "#F2C7A5", "#D9A07C"
WHITE = "#FFFFFF"
SKY_TOP, SKY_LOW = "#8FD3FF", "#D9F1FF"
MEADOW, MEADOW_DARK = "#5DBB63", "#3E8E41"
EARTH, EARTH_DARK = "#A0673A", "#6E4425"


def f(v):
    """Numbers as short text: two decimals at most, no trailing zeros."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


SHADOW_FILTER = ('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
                 '<feGaussianBlur stdDeviation="3"/></filter>')


def doc(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(w)} {f(h)}">\n<defs>{SHADOW_FILTER}{defs}</defs>\n{body}\n</svg>\n')


def drawn(w, h, fn, *args):
    """The document of a drawing function fn(w, h, *args) that returns a body or (body, defs)."""
    out = fn(w, h, *args)
    if isinstance(out, tuple):
        return doc(w, h, *out)
    return doc(w, h, out)


def stroke(width=3):
    return f'stroke="{OUTLINE}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'


def paint(fill, line, extra):
    """fill and stroke attributes, leaving out any that `extra` sets itself."""
    out = [] if re.search(r'(^|\s)fill=', extra) else [f'fill="{fill}"']
    if line:
        own = stroke(line)
        if re.search(r'(^|\s)stroke=', extra):
            own = own.replace(f'stroke="{OUTLINE}" ', "")
        out.append(own)
    elif not re.search(r'(^|\s)stroke=', extra):
        out.append('stroke="none"')
    return " ".join(out + ([extra] if extra else []))


def rect(x, y, w, h, r, fill, line=3, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
            f'{paint(fill, line, extra)}/>')


def circle(cx, cy, r, fill, line=3, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {paint(fill, line, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, line=3, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {paint(fill, line, extra)}/>'


def poly(points, fill, line=3, extra=""):
    return f'<polygon points="{pts(points)}" {paint(fill, line, extra)}/>'


def path(d, fill, line=3, extra=""):
    return f'<path d="{d}" {paint(fill, line, extra)}/>'


def shadow_rect(x, y, w, h, r, dy=5, opacity=0.35):
    return (f'<rect x="{f(x)}" y="{f(y + dy)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
            f'fill="{OUTLINE}" opacity="{f(opacity)}" filter="url(#soft)"/>')


def shadow_circle(cx, cy, r, dy=4, opacity=0.35):
    return (f'<circle cx="{f(cx)}" cy="{f(cy + dy)}" r="{f(r)}" fill="{OUTLINE}" '
            f'opacity="{f(opacity)}" filter="url(#soft)"/>')


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"


def gradient(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def grain(x, y, w, h, seed, count, color=WOOD_DARK, opacity=0.35):
    """Wood grain: a few thin wavy strokes across a plank, placed by a small fixed sequence."""
    out = []
    state = seed * 7919 + 17
    for i in range(count):
        state = (state * 1103515245 + 12345) % 2147483648
        gy = y + (i + 0.5) * h / count + ((state >> 8) % 7 - 3)
        state = (state * 1103515245 + 12345) % 2147483648
        x0 = x + (state >> 8) % max(1, int(w * 0.3))
        length = w * (0.35 + ((state >> 4) % 40) / 100.0)
        x1 = min(x + w - 6, x0 + length)
        mid = (x0 + x1) / 2
        out.append(f'<path d="M{f(x0)},{f(gy)} Q{f(mid)},{f(gy - 3)} {f(x1)},{f(gy + 1)}" fill="none" '
                   f'stroke="{color}" stroke-width="2" stroke-linecap="round" opacity="{f(opacity)}"/>')
    return "".join(out)


def wood_panel(x, y, w, h, r=16, inset=18, seed=1, parchment=True):
    """A wooden board: dark rim, planks with grain, a parchment inset with its own thin rim."""
    body = shadow_rect(x, y, w, h, r, dy=8, opacity=0.4)
    body += rect(x, y, w, h, r, WOOD_DARK)
    body += rect(x + 5, y + 5, w - 10, h - 14, r - 4, WOOD, line=0)
    body += f'<rect x="{f(x + 8)}" y="{f(y + 7)}" width="{f(w - 16)}" height="6" rx="3" fill="{WOOD_LIGHT}" opacity="0.8"/>'
    body += grain(x + 10, y + 14, w - 20, h - 30, seed, max(3, int(h / 22)))
    # Corner nails.
    for nx, ny in ((x + 12, y + 13), (x + w - 12, y + 13), (x + 12, y + h - 16), (x + w - 12, y + h - 16)):
        body += circle(nx, ny, 3.5, STEEL_DARK, line=1.5)
    if parchment:
        ix, iy, iw, ih = x + inset, y + inset, w - 2 * inset, h - 2 * inset - 4
        body += rect(ix, iy + 3, iw, ih, r - 6, WOOD_DARK, line=0, extra='opacity="0.6"')
        body += rect(ix, iy, iw, ih, r - 6, PARCHMENT, line=2.5)
        body += rect(ix + 6, iy + ih - 14, iw - 12, 8, 4, PARCHMENT_DARK, line=0, extra='opacity="0.6"')
        body += f'<rect x="{f(ix + 8)}" y="{f(iy + 6)}" width="{f(iw - 16)}" height="5" rx="2.5" fill="{PARCHMENT_LIGHT}"/>'
    return body


def button_face(x, y, w, h, r, color, dark, light, line=3):
    """A raised button: its darker base showing below, a face, and a glossy top stripe."""
    body = shadow_rect(x, y, w, h, r, dy=6, opacity=0.35)
    body += rect(x, y, w, h, r, dark, line=line)
    body += rect(x + line / 2, y + line / 2, w - line, h - line - 8, r - 2, color, line=0)
    body += (f'<rect x="{f(x + r * 0.6)}" y="{f(y + 6)}" width="{f(w - r * 1.2)}" height="{f(max(6, h * 0.16))}" '
             f'rx="{f(max(3, h * 0.08))}" fill="{light}" opacity="0.75"/>')
    return body
