#!/usr/bin/env python3
"""Draws the ten stage backgrounds and builds them into skeletons: assets/anims/background_1..10.

One place per block of ten stages: meadow, forest, river, canyon, snow, swamp, desert, volcano,
night castle, sky. Each background is 1280 x 720 points centred at its origin: a sky, far and
near scenery layers, the ground band the field stands on, drifting clouds and one living detail
(falling leaves, water glints, snow, fireflies, sand, embers, stars, birds) in one seamless
"animation" loop.

    make_backgrounds.py          write the SVG parts and rigs here, then the skeletons
    make_backgrounds.py --check  exit 1 when a part, rig or skeleton text differs

Layers are drawn at half resolution and shown at twice the size (the sky at a sixteenth): the
pages stay small. Deterministic: one seeded generator per background.
"""

import argparse
import json
import random
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
ANIMS = ROOT / "assets" / "anims"
MAKE_SKELETON = ROOT / "tools" / "skeleton" / "make_skeleton.py"
W, H = 1280, 720
LOOP = 40.0  # seconds: clouds cross the field once a loop
OUTLINE = "#2B1D14"
STROKE = 6  # at half resolution: 3 points on screen


# --- places: colours and what stands in them -------------------------------------------------
# One row a place: its name; the sky (top, bottom); the far layer's colour and kind; the middle
# layer's colour and kind and its trees' colour; the ground (grass, grass edge, earth, earth
# shade); the sun; the clouds; the living detail and its colour.
PLACE_KEYS = ("name", "sky", "far", "far_kind", "mid", "mid_kind", "tree", "ground", "sun", "clouds", "detail",
              "detail_color")
PLACES = [dict(zip(PLACE_KEYS, row)) for row in [
    ("meadow", ("#8FD3FF", "#D9F1FF"), "#9ED89A", "hills", "#6FC46F", "round_trees", "#4FA857",
     ("#5DBB63", "#3E8E41", "#A0673A", "#6E4425"), "#FDE05A", "#FFFFFF", "leaves", "#7ED957"),
    ("forest", ("#F7C58C", "#FCE9CF"), "#7FA38A", "pines", "#D9822B", "autumn_trees", "#C0392B",
     ("#B86B2A", "#8A4B1C", "#6E4425", "#4A2D17"), "#FFE9A8", "#FFF6E8", "leaves", "#E67E22"),
    ("river", ("#5EC4D8", "#E4F7EE"), "#8CC7B4", "pines", "#5DBB63", "river", "#3E8E41",
     ("#67C26A", "#3E8E41", "#A0673A", "#6E4425"), "#FDE05A", "#FFFFFF", "glints", "#FFFFFF"),
    ("canyon", ("#F4A259", "#FBE2B4"), "#C9774A", "mesas", "#A9512E", "pillars", "#8A3A1F",
     ("#D98A4E", "#A65F2F", "#8A4B2A", "#5E311A"), "#FFF1B8", "#FFF3E0", "dust", "#F3D3A8"),
    ("snow", ("#A9D6F5", "#EEF8FF"), "#DCEBF7", "peaks", "#2F6B5A", "snow_pines", "#245446",
     ("#F4FAFF", "#C9DDEE", "#8FA9BF", "#5F7A90"), "#FFF7D6", "#FFFFFF", "snow", "#FFFFFF"),
    ("swamp", ("#6E9C8F", "#C6DDC8"), "#5E8470", "hills", "#3F5E45", "swamp_trees", "#2E4A35",
     ("#5E7D3E", "#3F5A2A", "#4A3B24", "#2E2414"), "#E8F0C0", "#E4EEE6", "fireflies", "#E6FF7A"),
    ("desert", ("#F2B45C", "#FFE7B0"), "#EDC27A", "dunes", "#E0A85A", "cacti", "#4F9A4A",
     ("#F0C877", "#D4A150", "#B9853C", "#8A5E26"), "#FFF4C2", "#FFF7E0", "dust", "#FFF0C8"),
    ("volcano", ("#5A1E1E", "#C2502E"), "#3B2424", "volcano", "#2E1E1E", "rocks", "#241616",
     ("#5A3428", "#3A221C", "#3A2222", "#1E1212"), "#FF6B1A", "#8A5A50", "embers", "#FF6B1A"),
    ("castle", ("#141E45", "#3C4F8F"), "#25305E", "castle", "#1C2548", "ruins", "#151C38",
     ("#2F4D4A", "#1F3533", "#2A2A3A", "#1A1A26"), "#F5F0C8", "#5A6AA0", "stars", "#FFF7C2"),
    ("sky", ("#5FB6F5", "#DFF3FF"), "#FFFFFF", "cloud_sea", "#7CC86F", "islands", "#4FA857",
     ("#FFFFFF", "#DCEEFF", "#BFDDF5", "#A2C8EA"), "#FFF1A0", "#FFFFFF", "birds", OUTLINE),
]]


def darker(color, k=0.78):
    c = color.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def haze(text, toward, k):
    """Every colour of an SVG text moved a share `k` toward `toward`: distance, so that the
    actors in front (full colour, darkest outline) stand out."""
    t = toward.lstrip("#")
    target = [int(t[i:i + 2], 16) for i in (0, 2, 4)]

    def mix(match):
        c = match.group(1)
        rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
        return "#%02X%02X%02X" % tuple(round(a + (b - a) * k) for a, b in zip(rgb, target))
    return re.sub(r"#([0-9A-Fa-f]{6})\b", mix, text)


def svg(width, height, body, scale=0.5, left=0):
    """A part `width` x `height` points drawn in those units (x from `left`), rendered at `scale`
    pixels a point."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d 0 %d %d">\n%s\n</svg>\n'
            % (round(width * scale), round(height * scale), left, width, height, body))


def layer(height, body, drop):
    """A scenery layer: the field's width and an overhang, its drawing `drop` points down."""
    return svg(LAYER_W, height, '<g transform="translate(0,%d)">\n%s\n</g>' % (drop, body),
               left=-(LAYER_W - W) // 2)


def path(points, fill, stroke=True, close=True):
    d = "M" + " L".join("%.1f,%.1f" % p for p in points) + (" Z" if close else "")
    s = ' stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (OUTLINE, STROKE) if stroke else ""
    return '<path d="%s" fill="%s"%s/>' % (d, fill, s)


def smooth(points, fill, bottom, stroke=True):
    """A closed shape whose top edge runs smoothly through `points`, filled down to `bottom`."""
    d = "M%.1f,%.1f" % (points[0][0], bottom) + " L%.1f,%.1f" % points[0]
    for i in range(1, len(points)):
        (x0, y0), (x1, y1) = points[i - 1], points[i]
        mx = (x0 + x1) / 2
        d += " C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (mx, y0, mx, y1, x1, y1)
    d += " L%.1f,%.1f Z" % (points[-1][0], bottom)
    s = ' stroke="%s" stroke-width="%d" stroke-linejoin="round"' % (OUTLINE, STROKE) if stroke else ""
    return '<path d="%s" fill="%s"%s/>' % (d, fill, s)


def circle(x, y, r, fill, stroke=True):
    s = ' stroke="%s" stroke-width="%d"' % (OUTLINE, STROKE) if stroke else ""
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"%s/>' % (x, y, r, fill, s)


def rect(x, y, w, h, fill, rx=0, stroke=True):
    s = ' stroke="%s" stroke-width="%d"' % (OUTLINE, STROKE) if stroke else ""
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%d" fill="%s"%s/>' % (x, y, w, h, rx, fill, s)


def blob(circles, fill, rects=()):
    """Circles (and rounded boxes) drawn as one shape with one outline around the whole."""
    half = STROKE / 2
    out = [circle(x, y, r + half, OUTLINE, stroke=False) for x, y, r in circles]
    out += [rect(x - half, y - half, w + STROKE, h + STROKE, OUTLINE, rx=rx + half, stroke=False)
            for x, y, w, h, rx in rects]
    out += [circle(x, y, r - half, fill, stroke=False) for x, y, r in circles]
    out += [rect(x + half, y + half, w - STROKE, h - STROKE, fill, rx=max(0, rx - half), stroke=False)
            for x, y, w, h, rx in rects]
    return "\n".join(out)


def wave_line(rng, y, amp, count, width=W + 140):
    step = width / count
    return [(-70 + i * step, y + rng.uniform(-amp, amp)) for i in range(count + 1)]


# --- layers ------------------------------------------------------------------------------------
SKY_W, SKY_H = W + 128, H + 128  # past the edges: a stretched picture's border texels blend out


def sky_part(p):
    top, bottom = p["sky"]
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs><rect width="%d" height="%d" fill="url(#g)"/>'
            % (top, bottom, SKY_W, SKY_H))
    return svg(SKY_W, SKY_H, body, scale=1 / 16)


FAR_H, MID_H, GROUND_H = 420, 380, 150
LAYER_W = W + 96  # the layers overhang both edges by 48 points


def far_part(p, rng):
    kind, c = p["far_kind"], p["far"]
    out = []
    if kind == "hills":
        out.append(smooth(wave_line(rng, 200, 60, 5), c, FAR_H))
    elif kind == "pines":
        out.append(smooth(wave_line(rng, 260, 20, 4), c, FAR_H))
        x = -20
        while x < W + 20:
            h = rng.uniform(120, 220)
            base = 290
            out.append(path([(x - 34, base), (x, base - h), (x + 34, base)], c))
            x += rng.uniform(40, 70)
    elif kind == "mesas":
        x = -60
        while True:
            w, top = rng.uniform(180, 320), rng.uniform(90, 200)
            out.append(path([(x, FAR_H), (x + 30, top), (x + w - 30, top), (x + w, FAR_H)], c))
            out.append(path([(x + 30, top + 40), (x + w - 30, top + 40)], darker(c), close=False))
            x += w + rng.uniform(-40, 60)
            if x >= W + 60:
                break
    elif kind == "peaks":
        x = -120
        while x < W + 60:
            w, top = rng.uniform(260, 380), rng.uniform(40, 140)
            peak = (x + w / 2, top)
            out.append(path([(x, FAR_H), peak, (x + w, FAR_H)], "#9FB8D0"))
            cap = [(peak[0] - w * 0.16, top + 70), peak, (peak[0] + w * 0.16, top + 70),
                   (peak[0] + w * 0.06, top + 55), (peak[0] - w * 0.05, top + 78)]
            out.append(path(cap, c))
            x += w * rng.uniform(0.55, 0.8)
    elif kind == "dunes":
        out.append(smooth(wave_line(rng, 240, 50, 4), c, FAR_H))
        out.append(smooth(wave_line(rng, 300, 30, 3), darker(c, 0.9), FAR_H))
    elif kind == "volcano":
        out.append(smooth(wave_line(rng, 300, 25, 5), darker(c, 0.85), FAR_H))
        cx = 860
        out.append(path([(cx - 380, FAR_H), (cx - 70, 70), (cx + 70, 70), (cx + 380, FAR_H)], c))
        out.append(path([(cx - 70, 70), (cx - 30, 110), (cx, 80), (cx + 36, 118), (cx + 70, 70)], "#FF6B1A"))
        out.append(path([(cx - 30, 110), (cx - 60, 200), (cx - 20, 160)], "#E8481A", close=False))
    elif kind == "castle":
        out.append(smooth(wave_line(rng, 300, 20, 4), darker(c, 0.9), FAR_H))
        bx = 700
        for cx in range(bx + 8, bx + 352, 36):
            out.append(rect(cx, 150, 20, 24, c))  # battlements
        out.append(rect(bx, 170, 360, 170, c))
        for tx, th in ((bx - 40, 110), (bx + 150, 60), (bx + 340, 120)):
            out.append(rect(tx, th, 70, FAR_H - th, c))
            out.append(path([(tx - 10, th), (tx + 35, th - 70), (tx + 80, th)], darker(c, 0.8)))
            out.append(rect(tx + 26, th + 40, 18, 26, "#FFD46B", rx=8, stroke=False))
        for wx in range(bx + 30, bx + 340, 60):
            out.append(rect(wx, 220, 16, 22, "#FFD46B", rx=6, stroke=False))
    elif kind == "cloud_sea":
        # Two banks of cloud, each one outlined shape: the far one paler.
        for row, y in enumerate((250, 300)):
            puffs = []
            x = -80
            while x < W + 80:
                r = rng.uniform(50, 80)
                puffs.append((x, y + rng.uniform(-10, 10), r))
                x += r * 1.2
            out.append(blob(puffs, c if row else "#EAF5FF", rects=[(-80, y, W + 160, FAR_H, 0)]))
    return layer(FAR_H, haze("\n".join(out), p["sky"][1], 0.3), FAR_H - 380)


def tree_round(x, base, h, leaf, trunk="#8A5A2B"):
    crown = blob([(x, base - h * 0.62, h * 0.33), (x - h * 0.2, base - h * 0.5, h * 0.22),
                  (x + h * 0.22, base - h * 0.52, h * 0.2)], leaf)
    return [rect(x - 9, base - h * 0.45, 18, h * 0.45, trunk), crown]


def mid_part(p, rng):
    kind, c, t = p["mid_kind"], p["mid"], p["tree"]
    out = []
    ground_line = wave_line(rng, 230, 18, 6)
    if kind in ("round_trees", "autumn_trees", "swamp_trees", "snow_pines", "cacti", "rocks", "ruins", "pillars"):
        out.append(smooth(ground_line, c, MID_H))
    x = rng.uniform(20, 80)
    while x < W:
        base = 250
        if kind == "round_trees":
            out += tree_round(x, base, rng.uniform(130, 180), t)
        elif kind == "autumn_trees":
            out += tree_round(x, base, rng.uniform(140, 200), rng.choice([t, "#E67E22", "#F2B53B"]))
        elif kind == "swamp_trees":
            h = rng.uniform(150, 210)
            out.append(path([(x - 12, base), (x - 6, base - h), (x + 6, base - h), (x + 12, base)], "#4A3B24"))
            out.append(blob([(x, base - h, 56), (x - 44, base - h + 22, 36), (x + 44, base - h + 18, 38)], t))
            for dx in (-52, -18, 30, 58):
                # Hanging moss from the crown's lower edge.
                out.append('<path d="M%.1f,%.1f q6,40 -2,%d" fill="none" stroke="#7A9A5A" stroke-width="7" '
                           'stroke-linecap="round"/>' % (x + dx, base - h + 40, rng.randint(50, 90)))
        elif kind == "snow_pines":
            h = rng.uniform(130, 190)
            for k in range(3):
                top = base - h + k * h * 0.25
                w = 40 + k * 18
                out.append(path([(x - w, top + h * 0.4), (x, top), (x + w, top + h * 0.4)], t))
                out.append(path([(x - w * 0.4, top + h * 0.16), (x, top), (x + w * 0.4, top + h * 0.16)], "#FFFFFF"))
        elif kind == "cacti":
            h = rng.uniform(90, 150)
            # Trunk and two bent arms, one outline around them all.
            out.append(blob([], t, rects=[(x - 14, base - h, 28, h + 4, 14),
                                          (x - 44, base - h * 0.72, 18, h * 0.34, 9),
                                          (x - 44, base - h * 0.46, 40, 16, 8),
                                          (x + 26, base - h * 0.84, 18, h * 0.4, 9),
                                          (x + 4, base - h * 0.52, 40, 16, 8)]))
            out.append(rect(x - 3, base - h + 14, 6, h - 24, darker(t, 0.85), rx=3, stroke=False))
        elif kind == "rocks":
            h = rng.uniform(60, 140)
            out.append(path([(x - 60, base), (x - 30, base - h), (x + 20, base - h * 0.8), (x + 60, base)], t))
            out.append(path([(x - 20, base - h * 0.6), (x, base - h * 0.3), (x + 10, base)], "#FF6B1A", close=False))
        elif kind == "ruins":
            # A broken column: a jagged top, one fallen block at its foot.
            h = rng.uniform(70, 150)
            out.append(path([(x - 24, base), (x - 24, base - h), (x - 8, base - h - 14), (x + 4, base - h + 6),
                             (x + 24, base - h - 22), (x + 24, base)], t))
            out.append(rect(x + 30, base - 22, 40, 22, t, rx=4))
        elif kind == "pillars":
            h = rng.uniform(100, 200)
            out.append(path([(x - 40, base), (x - 28, base - h), (x + 30, base - h), (x + 44, base)], t))
            out.append(path([(x - 34, base - h * 0.5), (x + 38, base - h * 0.5)], darker(t), close=False))
        x += rng.uniform(140, 260)
    if kind == "swamp_trees":
        for px in (rng.uniform(80, 300), rng.uniform(560, 760), rng.uniform(980, 1160)):
            out.append('<ellipse cx="%.1f" cy="282" rx="%.1f" ry="18" fill="#4F7F6A" stroke="%s" stroke-width="%d"/>'
                       % (px, rng.uniform(110, 170), OUTLINE, STROKE))
            out.append('<ellipse cx="%.1f" cy="278" rx="40" ry="5" fill="#86B39A"/>' % (px - 20))
    if kind == "river":
        out.append(smooth(wave_line(rng, 170, 14, 6), c, MID_H))
        out.append(smooth(wave_line(rng, 235, 6, 6), "#4CABED", MID_H))
        out.append(smooth(wave_line(rng, 275, 4, 6), "#3A8FD0", MID_H, stroke=False))
        for x in range(60, W, 230):
            out += tree_round(x, 190, 120, t)
    if kind == "islands":
        for x, y, w in ((220, 120, 220), (700, 60, 160), (1060, 150, 240)):
            out.append(path([(x - w / 2, y), (x + w / 2, y), (x + w * 0.2, y + 90), (x, y + 120),
                             (x - w * 0.25, y + 80)], "#A0673A"))
            out.append(rect(x - w / 2 - 6, y - 16, w + 12, 26, c, rx=12))
            out += tree_round(x + w * 0.2, y - 10, 90, t)
    return layer(MID_H, haze("\n".join(out), p["sky"][1], 0.2), MID_H - 320)


def ground_part(p, rng):
    top, top_dark, earth, earth_dark = p["ground"]
    out = [smooth(wave_line(rng, 18, 6, 8), top, GROUND_H),
           rect(-60, 60, W + 120, 20, top_dark, stroke=False),
           rect(-60, 80, W + 120, GROUND_H - 80, earth, stroke=False),
           rect(-60, GROUND_H - 26, W + 120, 26, earth_dark, stroke=False)]
    for _ in range(14 if p["name"] != "sky" else 0):
        x, y = rng.uniform(0, W), rng.uniform(92, 118)
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="7" fill="%s"/>' % (x, y, rng.uniform(10, 22), earth_dark))
    if p["name"] == "volcano":
        # Glowing cracks in the rock the field stands on.
        for _ in range(7):
            x, y = rng.uniform(0, W), rng.uniform(30, 120)
            points = [(x + 26 * k, y + rng.uniform(-8, 8)) for k in range(5)]
            out.append('<polyline points="%s" fill="none" stroke="#FF6B1A" stroke-width="6" '
                       'stroke-linejoin="round" stroke-linecap="round"/>' % " ".join("%.1f,%.1f" % q for q in points))
    out.append(path([(-60, 80), (W + 60, 80)], OUTLINE, close=False))
    return layer(GROUND_H, "\n".join(out), 0)


def cloud_part(color, rng, width=240):
    puffs = []
    x = 44
    while x < width - 44:
        r = rng.uniform(24, 38)
        puffs.append((x, 72 - r * 0.5, r))
        x += r * 1.05
    body = blob(puffs, color, rects=[(18, 56, width - 36, 34, 17)])
    shade = rect(30, 76, width - 60, 8, darker(color, 0.92), rx=4, stroke=False)
    return svg(width, 100, body + "\n" + shade)


def sun_part(p):
    if p["name"] == "castle":
        # A crescent: the outer arc of one circle, the inner arc of a smaller one beside it.
        body = ('<path d="M92,20 A56,56 0 1,0 118,104 A46,46 0 1,1 92,20 Z" fill="%s" stroke="%s" '
                'stroke-width="%d" stroke-linejoin="round"/>' % (p["sun"], OUTLINE, STROKE))
    elif p["name"] == "volcano":
        body = circle(70, 70, 40, p["sun"], stroke=False)
    else:
        body = circle(70, 70, 56, p["sun"], stroke=False)
    return svg(140, 140, body)


def detail_part(p):
    kind, c = p["detail"], p["detail_color"]
    if kind == "leaves":
        leaf = '<path d="M6,34 Q4,10 34,6 Q30,32 6,34 Z" fill="%s" stroke="%s" stroke-width="3" ' \
               'stroke-linejoin="round"/><path d="M8,32 L26,14" stroke="%s" stroke-width="2"/>' % (c, OUTLINE, darker(c))
        return svg(40, 40, leaf, scale=1.0), 0.5
    if kind == "glints":
        return svg(60, 12, rect(3, 3, 54, 6, c, rx=3, stroke=False), scale=1.0), 0.5
    if kind == "snow":
        return svg(20, 20, circle(10, 10, 7, c, stroke=False), scale=1.0), 0.5
    if kind == "fireflies":
        return svg(24, 24, circle(12, 12, 9, c, stroke=False) + circle(12, 12, 4, "#FFFFFF", stroke=False),
                   scale=1.0), 0.5
    if kind == "dust":
        return svg(80, 12, rect(3, 3, 74, 6, c, rx=3, stroke=False), scale=1.0), 0.5
    if kind == "embers":
        return svg(16, 16, circle(8, 8, 6, c, stroke=False) + circle(8, 8, 3, "#FFD400", stroke=False),
                   scale=1.0), 0.5
    if kind == "stars":
        star = [(12, 0), (15, 9), (24, 12), (15, 15), (12, 24), (9, 15), (0, 12), (9, 9)]
        return svg(24, 24, path(star, c, stroke=False), scale=1.0), 0.5
    # birds: a little "v"
    return svg(40, 20, '<path d="M3,14 Q12,2 20,10 Q28,2 37,14" fill="none" stroke="%s" stroke-width="4" '
               'stroke-linecap="round"/>' % c, scale=1.0), 0.5


# --- rig and animation ---------------------------------------------------------------------------
def r2(v):
    return round(v, 2)


def detail_tracks(kind, rng):
    """Bone keys of one detail particle: a seamless path over the loop."""
    x0, y0 = rng.uniform(-600, 600), rng.uniform(-200, 330)
    bone = {}
    color = None
    if kind in ("leaves", "snow", "embers", "dust", "birds"):
        falls = {"leaves": 4, "snow": 5, "embers": 5, "dust": 4, "birds": 2}[kind]
        period = LOOP / falls
        phase = rng.uniform(0, period)
        keys = []
        # Positions along one crossing: from a start edge to the opposite one, then jump back.
        if kind == "leaves":
            a, b = (x0 - 200, 400), (x0 + 300, -300)
        elif kind == "snow":
            a, b = (x0, 400), (x0 + rng.uniform(-120, 120), -300)
        elif kind == "embers":
            a, b = (x0, -260), (x0 + rng.uniform(-150, 150), 400)
        elif kind == "dust":
            a, b = (-700, y0 - 220), (700, y0 - 160)
        else:
            a, b = (-700, y0), (700, y0 + rng.uniform(-60, 60))
        # One crossing takes `period`; start it `phase` seconds in, so the particles are spread.
        f0 = phase / period
        at = lambda f: (r2(a[0] + (b[0] - a[0]) * f), r2(a[1] + (b[1] - a[1]) * f))
        keys.append([0] + list(at(f0)))
        t = period - phase
        while t < LOOP - 1e-6:
            keys.append([r2(t)] + list(at(1.0)))
            keys.append([r2(t)] + list(at(0.0)))
            t += period
        keys.append([LOOP] + list(at(f0)))
        bone["translate"] = keys
        if kind == "leaves":
            spin = rng.choice([-1, 1]) * 360 * 6
            bone["rotate"] = [[0, 0], [LOOP, spin]]
        if kind == "birds":
            bone["scale"] = [[r2(k * 0.5), 1, 1 if k % 2 == 0 else 0.6] for k in range(int(LOOP / 0.5) + 1)]
    elif kind in ("glints", "fireflies", "stars"):
        if kind == "glints":
            x0, y0 = rng.uniform(-620, 620), rng.uniform(-160, -130)
        elif kind == "fireflies":
            x0, y0 = rng.uniform(-620, 620), rng.uniform(-200, 120)
        else:
            x0, y0 = rng.uniform(-630, 630), rng.uniform(40, 350)
        drift = 30 if kind == "fireflies" else (12 if kind == "glints" else 0)
        n = 8
        bone["translate"] = [[r2(LOOP * k / n), r2(x0 + (drift if k % 2 else 0)),
                              r2(y0 + (drift * 0.5 if k % 4 == 1 else 0))] for k in range(n + 1)]
        bone["translate"][-1] = [LOOP, r2(x0), r2(y0)]
        beats = 10
        offset = rng.uniform(0, LOOP / beats)
        color = [[0, "ffffff40"]]
        for k in range(beats):
            t = offset + k * LOOP / beats
            color.append([r2(t), "ffffffff"])
            color.append([r2(min(t + LOOP / beats / 2, LOOP)), "ffffff30"])
        color.append([LOOP, "ffffff40"])
        color = sorted(color, key=lambda key: key[0])
    return (x0, y0), bone, color


def build_rig(number, p):
    rng = random.Random(7100 + number)
    name = "background_%d" % number
    parts = {"sky.svg": sky_part(p), "far.svg": far_part(p, rng), "mid.svg": mid_part(p, rng),
             "ground.svg": ground_part(p, rng), "sun.svg": sun_part(p)}
    for k in range(3):
        parts["cloud%d.svg" % k] = cloud_part(p["clouds"], rng, width=200 + 60 * k)
    detail_svg, _ = detail_part(p)
    parts["detail.svg"] = detail_svg

    bones = [["root"], ["sky", "root"], ["sun", "root", {"x": 380 if p["name"] != "castle" else -380, "y": 250}],
             ["far", "root", {"y": -360 + GROUND_H - 60 + FAR_H / 2}],
             ["mid", "root", {"y": -360 + GROUND_H - 40 + MID_H / 2}],
             ["ground", "root", {"y": -360 + GROUND_H / 2}]]
    slots = [["sky", "sky", "sky"], ["sun", "sun", "sun"]]
    skin = {"sky": {"sky": {"part": "sky.svg", "scaleX": 16, "scaleY": 16}},
            "sun": {"sun": {"part": "sun.svg", "scaleX": 2, "scaleY": 2}}}
    anim_bones = {}
    anim_slots = {}
    cloud_y = [270, 190, 310]
    for k in range(3):
        bones.append(["cloud%d" % k, "root", {"y": cloud_y[k]}])
        slots.append(["cloud%d" % k, "cloud%d" % k, "cloud%d" % k])
        skin["cloud%d" % k] = {"cloud%d" % k: {"part": "cloud%d.svg" % k, "scaleX": 2, "scaleY": 2}}
        # Each cloud crosses once a loop: out at the right edge, back in at the left.
        start = -500 + 520 * k
        span = 1800.0
        t_out = (900 - start) / span * LOOP
        anim_bones["cloud%d" % k] = {"translate": [[0, start, 0], [r2(t_out), 900, 0], [r2(t_out), -900, 0],
                                                   [LOOP, start, 0]]}
    for layer in ("far", "mid", "ground"):
        slots.append([layer, layer, layer])
        skin[layer] = {layer: {"part": layer + ".svg", "scaleX": 2, "scaleY": 2}}
    # A slow parallax: the far layer sways more than the near ones.
    anim_bones["far"] = {"translate": [[0, 0, 0, [0.42, 0, 0.58, 1]], [LOOP / 2, -14, 0, [0.42, 0, 0.58, 1]],
                                       [LOOP, 0, 0]]}
    anim_bones["mid"] = {"translate": [[0, 0, 0, [0.42, 0, 0.58, 1]], [LOOP / 2, -6, 0, [0.42, 0, 0.58, 1]],
                                       [LOOP, 0, 0]]}
    anim_bones["sun"] = {"scale": [[0, 1, 1, [0.42, 0, 0.58, 1]], [LOOP / 2, 1.05, 1.05, [0.42, 0, 0.58, 1]],
                                   [LOOP, 1, 1]]}
    count = {"leaves": 9, "glints": 12, "snow": 24, "fireflies": 12, "dust": 6, "embers": 16, "stars": 26,
             "birds": 4}[p["detail"]]
    for i in range(count):
        bone_name = "detail%d" % i
        (x0, y0), tracks, color = detail_tracks(p["detail"], rng)
        bones.append([bone_name, "root", {"x": 0, "y": 0}])
        # Stars hang in the sky behind the far layer; the rest drift in front of everything.
        slots.append([bone_name, bone_name, "detail"])
        skin[bone_name] = {"detail": {"part": "detail.svg"}}
        if not tracks:
            tracks = {"translate": [[0, r2(x0), r2(y0)], [LOOP, r2(x0), r2(y0)]]}
        anim_bones[bone_name] = tracks
        if color:
            anim_slots[bone_name] = {"color": color}
    if p["detail"] == "stars":
        star_slots = [s for s in slots if s[0].startswith("detail")]
        rest = [s for s in slots if not s[0].startswith("detail")]
        slots = rest[:1] + star_slots + rest[1:]
    rig = {"name": name, "parts": "parts/" + name, "bones": bones, "slots": slots, "skins": {"default": skin},
           "animations": {"animation": {"duration": LOOP, "bones": anim_bones, "slots": anim_slots}}}
    return name, rig, parts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="exit 1 when a part, rig or skeleton differs")
    parser.add_argument("--only", type=int, help="build one background (1..10)")
    args = parser.parse_args()
    stale = []
    for number, place in enumerate(PLACES, start=1):
        if args.only and number != args.only:
            continue
        name, rig, parts = build_rig(number, place)
        folder = HERE / "parts" / name
        rig_path = HERE / (name + ".rig.json")
        files = {rig_path: json.dumps(rig, indent=1) + "\n"}
        files.update({folder / f: text for f, text in parts.items()})
        if args.check:
            stale += [str(f.relative_to(ROOT)) for f, text in files.items()
                      if not f.is_file() or f.read_text(encoding="utf-8") != text]
            if subprocess.run([sys.executable, str(MAKE_SKELETON), str(rig_path), str(ANIMS), "--check"]).returncode:
                stale.append(name + " skeleton")
            continue
        folder.mkdir(parents=True, exist_ok=True)
        for f, text in files.items():
            f.write_text(text, encoding="utf-8")
        subprocess.run([sys.executable, str(MAKE_SKELETON), str(rig_path), str(ANIMS), "--packed"], check=True)
    if stale:
        print("backgrounds out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
