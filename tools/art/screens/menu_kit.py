"""What the menu's skeletons share: parts placed round their bone, soft light, rims of light round a
button's face, a shine cut to a face, stars and sparkles, and keys for loops.

Parts are Part of shop_kit: drawn in SVG's y-down space round their bone's origin, the rig taking
the box centre (flipped to y up) as the attachment's offset. Soft pictures are rendered at less than
a pixel a point and shown scaled up, so they take little of the atlas page.
"""

import math

import shop_kit
from shop_kit import Part, at, glow, sparkle  # noqa: F401  (re-exported for the drawings)
from svg import OUTLINE, WHITE, f, path, poly

EASE = [0.42, 0, 0.58, 1]
OUT = [0.2, 0.7, 0.4, 1]
IN = [0.6, 0, 0.9, 0.45]
CLEAR, OPAQUE = "ffffff00", "ffffffff"
GOLD_GLOW = "#FFE45C"
WARM_WHITE = "#FFF6C8"


def placed(part, scale=1.0, **extra):
    """The region attachment showing `part` at `scale` round its bone."""
    ox, oy = part.offset()
    shown = scale / part.resolution
    desc = {"part": part.file}
    if ox:
        desc["x"] = round(ox * scale, 2)
    if oy:
        desc["y"] = round(oy * scale, 2)
    if shown != 1:
        desc["scaleX"] = desc["scaleY"] = round(shown, 4)
    desc.update(extra)
    return desc


def blur(gid, deviation):
    return (f'<filter id="{gid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{f(deviation)}"/></filter>')


def rounded(w, h, r):
    """A rounded rectangle's path, centred on (0, 0)."""
    x, y = w / 2, h / 2
    return (f"M{f(-x + r)},{f(-y)} L{f(x - r)},{f(-y)} Q{f(x)},{f(-y)} {f(x)},{f(-y + r)} "
            f"L{f(x)},{f(y - r)} Q{f(x)},{f(y)} {f(x - r)},{f(y)} L{f(-x + r)},{f(y)} "
            f"Q{f(-x)},{f(y)} {f(-x)},{f(y - r)} L{f(-x)},{f(-y + r)} Q{f(-x)},{f(-y)} {f(-x + r)},{f(-y)} Z")


def rim_glow(file, w, h, r, width=10, colour=GOLD_GLOW, resolution=0.5):
    """A soft ring of light hugging the outside of a w x h face with corners of radius r."""
    pad = width * 2 + 6
    box = (-w / 2 - pad, -h / 2 - pad, w / 2 + pad, h / 2 + pad)
    body = (f'<path d="{rounded(w + width, h + width, r + width / 2)}" fill="none" stroke="{colour}" '
            f'stroke-width="{f(width * 1.6)}" filter="url(#rim)"/>'
            f'<path d="{rounded(w + 2, h + 2, r + 1)}" fill="none" stroke="{WARM_WHITE}" stroke-width="3" '
            f'opacity="0.9" filter="url(#rim2)"/>')
    return Part(file, box, body, blur("rim", width * 0.45) + blur("rim2", 1.2), resolution)


def face_cover(file, w, h, r, fill, opacity=1.0, shade=None, light=None, resolution=1.0):
    """A cover laid over a button's face: its shape, one colour (a darker base below, a light strip
    above as the buttons have), at `opacity`."""
    body = f'<g opacity="{f(opacity)}">'
    body += f'<path d="{rounded(w, h, r)}" fill="{shade or fill}"/>'
    if shade:
        body += at(f'<path d="{rounded(w - 3, h - 11, r - 2)}" fill="{fill}"/>', 0, -4)
    if light:
        body += at(f'<rect x="{f(-w / 2 + r * 0.8)}" y="-4" width="{f(w - r * 1.6)}" height="{f(max(8, h * 0.14))}" '
                   f'rx="5" fill="{light}" opacity="0.7"/>', 0, -h / 2 + 7)
    body += "</g>"
    return Part(file, (-w / 2 - 2, -h / 2 - 2, w / 2 + 2, h / 2 + 2), body, resolution=resolution)


def shine_frames(stem, w, h, r, count, band=34, slant=0.45, resolution=0.5):
    """A bright slanted band sweeping left to right across a w x h face (corners of radius r),
    cut to the face: one part a frame, `count` frames, the band wholly off the face in none of
    them. Shown in turn, they make the gleam that runs over a ready button; soft, so drawn at half
    a pixel a point."""
    parts = []
    for i in range(count):
        cx = -w / 2 + w * (i + 0.5) / count
        x0 = cx - band / 2
        top, bottom = -h / 2, h / 2
        # The band leans right: its top edge is ahead of its bottom edge.
        shape = [(x0 + h * slant / 2, top), (x0 + band + h * slant / 2, top),
                 (x0 + band - h * slant / 2, bottom), (x0 - h * slant / 2, bottom)]
        pts = " ".join(f"{f(x)},{f(y)}" for x, y in shape)
        defs = f'<clipPath id="face"><path d="{rounded(w - 4, h - 4, r - 2)}"/></clipPath>'
        body = (f'<g clip-path="url(#face)"><polygon points="{pts}" fill="{WHITE}" opacity="0.55"/>'
                f'<polygon points="{pts}" fill="{WHITE}" opacity="0.35" transform="translate({f(band * 0.9)} 0) '
                f'scale(0.4 1)"/></g>')
        xs = [x for x, _ in shape]
        lo, hi = max(-w / 2, min(xs)), min(w / 2, max(xs))
        parts.append(Part(f"{stem}{i + 1}.svg", (f2(lo - 1), -h / 2, f2(hi + 1), h / 2), body, defs, resolution))
    return parts


def f2(v):
    return round(v, 2)


def star_points(r, inner=0.45, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(turn + 180 / points * i)
        out.append((rr * math.cos(a), rr * math.sin(a)))
    return out


def star(r, fill="#FFD23F", light="#FFF59A"):
    """A chunky gold star, a lighter star inside it for its raised middle, outlined."""
    b = poly(star_points(r, 0.48), fill, 3)
    b += poly([(x * 0.55, y * 0.55 - r * 0.06) for x, y in star_points(r, 0.48)], light, 0, 'opacity="0.75"')
    return b + poly(star_points(r, 0.48), "none", 3)


def ring(r, width, colour, inner=WHITE):
    """A bright ring of light: a broad band in `colour` with a thin light core."""
    return (f'<circle r="{f(r)}" fill="none" stroke="{colour}" stroke-width="{f(width)}"/>'
            f'<circle r="{f(r)}" fill="none" stroke="{inner}" stroke-width="{f(width * 0.35)}" opacity="0.9"/>')


def soft(file, radius, colour=WARM_WHITE, core=0.9, resolution=0.25):
    body, defs = glow(radius, colour=colour, core=core, gid="soft_light")
    return Part(file, (-radius - 1, -radius - 1, radius + 1, radius + 1), body, defs, resolution)


def twinkle(file, r=16):
    return Part(file, (-r - 1, -r - 1, r + 1, r + 1), sparkle(r))


# ---- keys -------------------------------------------------------------------------------------------

def r2(v):
    return round(v, 2)


def wave(seconds, amplitude, base=0.0, phase=0.0, keys=12):
    """Rotate keys of one full sine swing a loop (the last key equals the first)."""
    out = []
    for k in range(keys + 1):
        t = seconds * k / keys
        out.append([r2(t), r2(base + amplitude * math.sin(2 * math.pi * k / keys - phase))])
    return out


def breathe(seconds, low, high, field="color", curve=EASE, times=1):
    """Keys going low -> high -> low `times` a loop, eased."""
    out = []
    n = 2 * times
    for k in range(n + 1):
        value = low if k % 2 == 0 else high
        key = [r2(seconds * k / n)] + (list(value) if isinstance(value, (list, tuple)) else [value])
        if k < n:
            key.append(curve)
        out.append(key)
    return out


def hold(value):
    """One key holding `value` from the start (a still picture)."""
    return [[0] + (list(value) if isinstance(value, (list, tuple)) else [value])]


def colour_keys(pairs):
    """[(time, colour, curve?)] to colour keys."""
    return [[r2(t), c, *rest] for t, c, *rest in pairs]


__all__ = ["Part", "at", "placed", "rim_glow", "face_cover", "shine_frames", "star", "ring", "soft", "twinkle",
           "wave", "breathe", "hold", "colour_keys", "EASE", "OUT", "IN", "CLEAR", "OPAQUE", "OUTLINE", "WHITE",
           "shop_kit"]
