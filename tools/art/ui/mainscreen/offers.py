"""Icons of the shop's offers, one per name of the five shop files, so a new offer without a picture
stops the build: gold and gem packs as piles that grow with the pack, a chest per band (bronze,
silver, gold) marked with its kind, the support items as the battle shows them, and each promo pack
as a gift crate with what it holds peeking out.

Drawings are made on a 160-unit canvas (y down) with outlines of LINE units and baked at any size
with the outline kept readable (see `baked`).
"""

import json
import math
import os

import icons
from svg import (BLUE, BLUE_DARK, COIN, COIN_DARK, GEM, GEM_DARK, GEM_LIGHT, GOLD, GOLD_DARK, GOLD_LIGHT,
                 OUTLINE, PARCHMENT, PARCHMENT_DARK, PURPLE, PURPLE_DARK, RED, RED_DARK, STEEL, STEEL_DARK,
                 STEEL_LIGHT, WHITE, WOOD, WOOD_DARK, circle, doc, ellipse, f, path, rect)
from mainscreen.wardrobe import thin_outlines
from mainscreen import gear

CANVAS = 160
LINE = 3.5
CONFIGS = gear.CONFIGS
SUPPLY_PICTURES = ["item_heal", "item_block", "item_attack", "item_guide", "item_holywater", "item_barrier",
                   "item_holyattack", "item_hawk"]  # by support item type 0..7
CHEST_KINDS = {0: "bow", 1: "hat", 2: "armor", 3: "arrow"}  # a chest's "type"
# body, body shade, bands, band shade, band light, by a chest's "rarity" (its band)
CHEST_BANDS = {
    0: (WOOD, WOOD_DARK, "#CD7F32", "#8C5420", "#E8A868"),
    1: ("#5B6E8C", "#3E4D66", STEEL, STEEL_DARK, STEEL_LIGHT),
    2: (RED, RED_DARK, COIN, COIN_DARK, GOLD_LIGHT),
}
# The kind mark on a chest: the first item of the kind, as the archer wears it.
KIND_MARK = {"bow": "bow_01", "hat": "hat_04", "armor": "armor_01", "arrow": "arrow_02"}
# crate, crate shade, ribbon, ribbon shade by a promo pack's "typePromo"
PROMO_CRATES = {
    "once": (RED, RED_DARK, GOLD, GOLD_DARK),
    "daily": (BLUE, BLUE_DARK, WHITE, STEEL_DARK),
    "normal": (PURPLE, PURPLE_DARK, GOLD, GOLD_DARK),
}


def read(file):
    with open(os.path.join(CONFIGS, file)) as fh:
        return json.load(fh)["data"]


def baked(body, size, defs="", outline=None):
    """A 160-unit drawing as an SVG document of `size` points; outlines come out about `outline`
    points wide (by default 3.5 at 160 and never under 2)."""
    k = size / CANVAS
    want = outline if outline is not None else max(2.0, LINE * k)
    inner = thin_outlines(body, want / (LINE * k))
    return doc(size, size, f'<g transform="scale({f(k)})">{inner}</g>', defs)


def icons_body(name, box=(0, 0, CANVAS, CANVAS)):
    """One of the screens' small pictures (100-unit canvas, outline 4) placed in a box of the
    canvas, its outline brought to LINE."""
    x, y, w, h = box
    k = w / 100
    inner = thin_outlines(icons.ICONS[name](), LINE / (icons.L * k))
    return f'<g transform="translate({f(x)} {f(y)}) scale({f(k)} {f(h / 100)})">{inner}</g>'


def ground(cx, y, rx):
    return ellipse(cx, y, rx, rx * 0.16, OUTLINE, 0, 'opacity="0.25"')


def sparkle(x, y, r, fill=WHITE):
    s = r * 0.28
    d = (f"M{f(x)},{f(y - r)} Q{f(x + s)},{f(y - s)} {f(x + r)},{f(y)} Q{f(x + s)},{f(y + s)} {f(x)},{f(y + r)} "
         f"Q{f(x - s)},{f(y + s)} {f(x - r)},{f(y)} Q{f(x - s)},{f(y - s)} {f(x)},{f(y - r)} Z")
    return path(d, fill, 2)


# ---- gold --------------------------------------------------------------------------------------

def coin_stack(x, base, count, r=19):
    """`count` coins lying flat, one on another, seen from a little above."""
    ry, t = r * 0.42, r * 0.36
    b = ""
    for i in range(count):
        y = base - i * t
        b += path(f"M{f(x - r)},{f(y - t)} L{f(x - r)},{f(y)} A{f(r)},{f(ry)} 0 0 0 {f(x + r)},{f(y)} "
                  f"L{f(x + r)},{f(y - t)} Z", COIN_DARK, LINE)
        b += path(f"M{f(x - r + 4)},{f(y - t * 0.2)} L{f(x + r - 4)},{f(y - t * 0.2)}", "none", 0,
                  f'stroke="{GOLD_DARK}" stroke-width="1.6" opacity="0.7"')
    top = base - count * t
    b += ellipse(x, top, r, ry, COIN, LINE)
    b += ellipse(x, top, r * 0.62, ry * 0.6, "none", 0, f'stroke="{COIN_DARK}" stroke-width="2"')
    b += ellipse(x - r * 0.35, top - ry * 0.3, r * 0.22, ry * 0.28, WHITE, 0, 'opacity="0.6"')
    return b


def coin_face(cx, cy, r):
    """A coin standing up, facing us: the wallet's coin."""
    return icons_body("coin", (cx - r * 100 / 84, cy - r * 100 / 84, 2 * r * 100 / 84, 2 * r * 100 / 84))


def mound(cx, base, w, h, fill, dark, dots, dot_dark):
    """A heap: a dome with the round tops of what it is made of showing on it."""
    b = path(f"M{f(cx - w / 2)},{f(base)} Q{f(cx - w * 0.42)},{f(base - h * 1.1)} {f(cx)},{f(base - h)} "
             f"Q{f(cx + w * 0.42)},{f(base - h * 1.1)} {f(cx + w / 2)},{f(base)} Z", fill, LINE)
    b += path(f"M{f(cx + w * 0.05)},{f(base - h * 0.96)} Q{f(cx + w * 0.4)},{f(base - h * 0.9)} {f(cx + w / 2 - 2)},{f(base - 1)} "
              f"L{f(cx)},{f(base - 1)} Z", dark, 0, 'opacity="0.55"')
    rows = max(2, int(h / 14))
    for row in range(rows):
        y = base - 8 - row * (h - 12) / rows
        half = (w / 2 - 10) * math.sqrt(max(0.05, 1 - ((base - y) / h) ** 2))
        n = max(1, int(2 * half / 22))
        for i in range(n):
            x = cx - half + (i + 0.5) * 2 * half / n + (6 if row % 2 else 0)
            if abs(x - cx) < half:
                b += ellipse(x, y, 9, 4, dots, 1.8, f'stroke="{dot_dark}"')
    b += path(f"M{f(cx - w / 2)},{f(base)} Q{f(cx - w * 0.42)},{f(base - h * 1.1)} {f(cx)},{f(base - h)} "
              f"Q{f(cx + w * 0.42)},{f(base - h * 1.1)} {f(cx + w / 2)},{f(base)} Z", "none", LINE)
    return b


GOLD_PILES = {  # level: (mound (w, h) or None, stacks [(x, count)], standing coins [(x, y, r)], sparkles)
    1: (None, [(66, 3)], [(100, 112, 24)], 0),
    2: (None, [(56, 5), (94, 3)], [(118, 118, 21)], 0),
    3: (None, [(46, 4), (80, 7), (114, 5)], [(40, 124, 18), (124, 124, 18)], 1),
    4: ((112, 62), [(32, 4), (128, 5)], [(80, 128, 19)], 2),
    5: ((130, 80), [(30, 6), (130, 7), (62, 3), (98, 3)], [(80, 130, 18)], 2),
    6: ((146, 100), [(26, 8), (134, 9), (56, 5), (104, 6)], [(80, 132, 20)], 3),
}


def gold_pile(level):
    heap, stacks, standing, shine = GOLD_PILES[level]
    base = 134
    b = ground(80, base + 4, 66)
    if heap:
        b += mound(80, base - 6, heap[0], heap[1], COIN, COIN_DARK, GOLD_LIGHT, COIN_DARK)
    for x, count in stacks:
        b += coin_stack(x, base, count)
    for x, y, r in standing:
        b += coin_face(x, y - r + 6, r)
    for x, y, r in ((126, 42, 9), (30, 58, 7), (104, 24, 6))[:shine]:
        b += sparkle(x, y, r)
    return b


# ---- gems --------------------------------------------------------------------------------------

def gem_at(cx, cy, size):
    return icons_body("gem", (cx - size / 2, cy - size / 2, size, size))


GEM_PILES = {  # level: (mound (w, h) or None, gems [(x, y, size)] back to front, sparkles)
    1: (None, [(80, 92, 74)], 1),
    2: (None, [(58, 98, 58), (104, 100, 58), (82, 116, 40)], 1),
    3: (None, [(80, 70, 56), (46, 104, 54), (114, 104, 54), (80, 118, 46)], 2),
    4: ((110, 42), [(50, 104, 46), (112, 104, 46), (80, 82, 58), (80, 122, 40)], 2),
    5: ((128, 58), [(40, 112, 42), (120, 112, 42), (62, 84, 46), (100, 84, 46), (80, 64, 50), (80, 120, 40)], 3),
    6: ((140, 74), [(34, 116, 40), (126, 116, 40), (54, 84, 44), (106, 84, 44), (80, 52, 54), (60, 122, 36),
                    (100, 122, 36), (80, 96, 44)], 3),
}


def gem_pile(level):
    heap, gems, shine = GEM_PILES[level]
    base = 134
    b = ground(80, base + 4, 64)
    if heap:
        b += mound(80, base - 4, heap[0], heap[1], GEM, GEM_DARK, GEM_LIGHT, GEM_DARK)
    for x, y, size in gems:
        b += gem_at(x, y, size)
    for x, y, r in ((128, 40, 9), (28, 54, 7), (112, 20, 6))[:shine]:
        b += sparkle(x, y, r)
    return b


def pile_levels(packs):
    """Each pack's pile, from 1 (the smallest pack of its file) to 6 (the biggest)."""
    order = sorted(range(len(packs)), key=lambda i: packs[i]["quantity"])
    levels = [0] * len(packs)
    for rank, i in enumerate(order):
        levels[i] = 1 if len(packs) == 1 else 1 + round(rank * 5 / (len(packs) - 1))
    return levels


# ---- chests ------------------------------------------------------------------------------------

def chest(band, box=(14, 22, 132, 116), mark=None):
    """A treasure chest in three-quarter view: a rounded lid, straps and a lock in the band's metal;
    `mark` names the kind whose picture sits on a badge at its front corner."""
    x, y, w, h = box
    main, dark, metal, metal_dark, metal_light = CHEST_BANDS[band]
    lid_h = h * 0.38
    body_y = y + lid_h
    b = ground(x + w / 2, y + h + 2, w * 0.52)
    # Body.
    b += rect(x, body_y, w, h - lid_h, 8, main, LINE)
    b += rect(x + 2, body_y + (h - lid_h) * 0.55, w - 4, (h - lid_h) * 0.45 - 2, 6, dark, 0, 'opacity="0.6"')
    for i in range(1, 3):  # planks
        yy = body_y + i * (h - lid_h) / 3
        b += path(f"M{f(x + 6)},{f(yy)} L{f(x + w - 6)},{f(yy)}", "none", 0, f'stroke="{dark}" stroke-width="2.5"')
    # Lid: a half barrel.
    lid = (f"M{f(x)},{f(body_y)} L{f(x)},{f(y + lid_h * 0.5)} Q{f(x + 2)},{f(y)} {f(x + w * 0.5)},{f(y)} "
           f"Q{f(x + w - 2)},{f(y)} {f(x + w)},{f(y + lid_h * 0.5)} L{f(x + w)},{f(body_y)} Z")
    b += path(lid, main, LINE)
    b += path(f"M{f(x + 4)},{f(body_y - 4)} L{f(x + w - 4)},{f(body_y - 4)} L{f(x + w - 4)},{f(y + lid_h * 0.55)} "
              f"L{f(x + 4)},{f(y + lid_h * 0.55)} Z", dark, 0, 'opacity="0.45"')
    b += path(f"M{f(x + w * 0.2)},{f(y + 6)} Q{f(x + w * 0.5)},{f(y + 1)} {f(x + w * 0.8)},{f(y + 6)}", "none", 0,
              f'stroke="{WHITE}" stroke-width="3" opacity="0.5" stroke-linecap="round"')
    # Metal: the rim between lid and body, two straps, corner plates.
    b += rect(x - 3, body_y - 6, w + 6, 12, 4, metal, LINE)
    b += rect(x, body_y - 4, w, 3, 1.5, metal_light, 0, 'opacity="0.8"')
    for sx in (x + w * 0.2, x + w * 0.8):
        b += rect(sx - 7, y + 3, 14, lid_h - 8, 3, metal, 3)
        b += rect(sx - 7, body_y + 6, 14, h - lid_h - 10, 3, metal, 3)
        b += circle(sx, body_y + 18, 2.6, metal_dark, 0)
        b += circle(sx, y + h - 14, 2.6, metal_dark, 0)
    b += rect(x - 3, y + h - 14, w + 6, 14, 4, metal, LINE)
    # The lock.
    lx = x + w / 2
    b += path(f"M{f(lx - 15)},{f(body_y - 8)} L{f(lx + 15)},{f(body_y - 8)} L{f(lx + 15)},{f(body_y + 18)} "
              f"Q{f(lx)},{f(body_y + 30)} {f(lx - 15)},{f(body_y + 18)} Z", metal, LINE)
    b += circle(lx, body_y + 5, 4.5, OUTLINE, 0)
    b += path(f"M{f(lx)},{f(body_y + 5)} L{f(lx)},{f(body_y + 15)}", "none", 0,
              f'stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"')
    b += rect(lx - 11, body_y - 5, 8, 3, 1.5, metal_light, 0, 'opacity="0.9"')
    defs = ""
    if mark:
        bx, by, br = x + w - 22, y + h - 18, 29
        b += circle(bx, by + 2, br, OUTLINE, 0, 'opacity="0.3"')
        b += circle(bx, by, br, PARCHMENT, LINE)
        b += circle(bx, by, br - 5, "none", 0, f'stroke="{PARCHMENT_DARK}" stroke-width="3"')
        drawing = gear.DRAWINGS[mark](KIND_MARK[mark])
        group, defs = drawing.fitted(bx - br * 0.72, by - br * 0.72, br * 1.44, br * 1.44, outline=LINE * 0.75,
                                     turn=gear.TURN[mark])
        b += group
    return b, defs


# ---- promo packs ---------------------------------------------------------------------------------

def gift_box(crate, crate_dark, ribbon, ribbon_dark):
    """The front of a gift crate with its ribbon and bow, its rim at y 86 of the canvas."""
    b = ""
    top = 86
    b += rect(20, top + 8, 120, 140 - top - 8, 10, crate, LINE)
    b += rect(23, top + 30, 114, 140 - top - 33, 8, crate_dark, 0, 'opacity="0.6"')
    b += rect(14, top, 132, 18, 7, crate, LINE)
    b += rect(18, top + 3, 124, 4, 2, WHITE, 0, 'opacity="0.45"')
    b += rect(70, top, 20, 140 - top, 4, ribbon, LINE)
    b += rect(73, top + 20, 5, 140 - top - 24, 2.5, WHITE, 0, 'opacity="0.5"')
    # The bow on the front.
    by = top + 22
    b += path(f"M80,{by} Q58,{by - 16} 54,{by - 2} Q52,{by + 12} 80,{by + 4} Z", ribbon, LINE)
    b += path(f"M80,{by} Q102,{by - 16} 106,{by - 2} Q108,{by + 12} 80,{by + 4} Z", ribbon, LINE)
    b += path(f"M76,{by + 4} L66,{by + 24} L73,{by + 22} L77,{by + 28} L80,{by + 6} Z M84,{by + 4} L94,{by + 24} "
              f"L87,{by + 22} L83,{by + 28} L80,{by + 6} Z", ribbon_dark, 3)
    b += circle(80, by + 2, 8, ribbon, LINE)
    return b


def promo_crate(pack):
    """A gift crate, ribboned in the colours of its kind (once, daily, other), with what the pack
    holds peeking out over the rim: coins, gems, a chest, a potion."""
    crate, crate_dark, ribbon, ribbon_dark = PROMO_CRATES[pack["typePromo"]]
    rewards = pack.get("rewardType", [])
    b, defs = ground(80, 142, 62), ""
    # What it holds, over the rim behind the crate's front: a chest in the middle, coins to the left,
    # gems to the right, a support item beside them when there is room.
    if pack.get("chestList"):
        body, d = chest(2 if pack["typePromo"] != "daily" else 0, (44, 16, 72, 66))
        b += body
        defs += d
    if pack.get("itemList") and not (0 in rewards and 1 in rewards):
        spot = 120 if 0 in rewards else 40
        b += icons_body(SUPPLY_PICTURES[pack["itemList"][0]], (spot - 26, 30, 52, 52))
    if 0 in rewards:
        b += coin_stack(32, 92, 4, 17) + coin_face(48, 62, 19)
    if 1 in rewards:
        b += gem_at(122, 64, 56)
    b += gift_box(crate, crate_dark, ribbon, ribbon_dark)
    if pack["typePromo"] == "daily":  # a sun on the tag: it comes back every day
        b += circle(130, 30, 13, GOLD, 3)
        for a in range(0, 360, 45):
            r = math.radians(a)
            b += path(f"M{f(130 + 17 * math.cos(r))},{f(30 + 17 * math.sin(r))} L{f(130 + 23 * math.cos(r))},"
                      f"{f(30 + 23 * math.sin(r))}", "none", 0,
                      f'stroke="{GOLD_DARK}" stroke-width="3.5" stroke-linecap="round"')
    else:
        b += sparkle(132, 30, 11) + sparkle(26, 44, 7)
    return b, defs


# ---- the catalogue -------------------------------------------------------------------------------

ICON = 160  # the offer cell's icon loader and the reward popup's picture, points


def offer_icons(size=ICON):
    """[(name, w, h, svg)] for every offer of the five shop files."""
    out = []
    for file, pile in (("gold_pack.json", gold_pile), ("gem_pack.json", gem_pile)):
        packs = read(file)
        for pack, level in zip(packs, pile_levels(packs)):
            out.append((pack["name"], size, size, baked(pile(level), size)))
    for item in read("chest.json"):
        body, defs = chest(item["rarity"], mark=CHEST_KINDS[item["type"]])
        out.append((item["name"], size, size, baked(body, size, defs)))
    for item in read("misc_pack.json"):
        picture = SUPPLY_PICTURES[item["itemType"]]
        out.append((item["name"], size, size, baked(icons_body(picture, (10, 10, 140, 140)), size)))
    for pack in read("promo_pack.json"):
        body, defs = promo_crate(pack)
        out.append((pack["name"], size, size, baked(body, size, defs)))
    return out


def equipment_icons(size=ICON):
    """[(item id, w, h, svg)] for every item of the four equipment files."""
    return [(item_id, size, size, gear.icon(item_id, kind, rarity, size)) for item_id, kind, rarity in gear.equipment()]


def images():
    """The icons "ui://MainScreen/<name>" the shop's cells, the reward popup and the armory load."""
    return offer_icons() + equipment_icons()


def components(items):
    """Pictures only: the screens load them through their loaders."""
