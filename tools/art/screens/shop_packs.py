"""A promo pack's picture: "<pack>_shop", one rig for every pack of configs/promo_pack.json, drawn
with what the pack gives (its gold, gems, chests and support items) and its own colour and emblem.

Skins: "shop", the shop's card (520 x 360, the pack's emblem on a ribbon across its top edge where
the name would be, the contents on the parchment), and "mainmenu", a round badge (about 330 across)
with the pack's best three things, for the menu's list and its offer popup. Each skin draws on its
own slots and bones ("s_" and "m_"), so that every picture bounces round its own middle in both.

Animations: "animation" (2 s loop): the contents hop one after another, the ribbon breathes, the
emblem wiggles, sparkles twinkle over a soft shine. "inactive" (0.5 s, still): the sold-out look,
every picture swapped for its greyed twin and a red "sold" sash with a tick across it.

Origin: the middle of the card (of the badge).
"""

import math

from shop_kit import (BAND_OF_RARITY, KIND_OF_TYPE, Part, at, closed_chest, coin_pile, gem_pile, glow, icon,
                      sparkle)
import svg
from svg import (GOLD_DARK, COIN, COIN_DARK, OUTLINE, PARCHMENT, PARCHMENT_DARK, PARCHMENT_LIGHT, WHITE, WOOD,
                 WOOD_DARK, circle, ellipse, f, path, poly, rect)

DURATION = 2.0
INACTIVE = 0.5
EASE_OUT = [0.2, 0.8, 0.4, 1]
EASE_IN = [0.6, 0, 0.9, 0.5]
SMOOTH = [0.42, 0, 0.58, 1]

# Each pack's colour (fill, shade, light) and the emblem on its ribbon; another pack takes the
# colours in turn by its index, with a star.
THEMES = {
    "starter_pack": (("#5DBB63", "#3E8E41", "#8FDB8F"), "sprout"),
    "daily_pack": (("#3A7BD5", "#2A5C9F", "#7FB2F0"), "sun"),
    "hero_pack": (("#E2493A", "#A8281C", "#F58A7C"), "shield"),
    "legend_pack": (("#8E44AD", "#66307D", "#C08BD8"), "crown"),
    "supply_pack": (("#F39C12", "#B8700A", "#F8C471"), "crate"),
}
ITEM_ICONS = ["item_heal", "item_block", "item_attack", "item_guide", "item_holywater", "item_barrier",
              "item_holyattack", "item_hawk"]
MAX_CHESTS = MAX_ITEMS = 4
CONTENT = ["gold", "gems"] + [f"chest{i}" for i in range(1, MAX_CHESTS + 1)] + \
          [f"item{i}" for i in range(1, MAX_ITEMS + 1)]
SPARKLES = 4

CARD_W, CARD_H = 520, 360
BADGE_R = 140


def theme(pack):
    if pack["name"] in THEMES:
        return THEMES[pack["name"]]
    colours = list(THEMES.values())
    return colours[(pack["index"] - 1) % len(colours)][0], "star"


# ---- pictures ---------------------------------------------------------------------------------------

def emblem(kind, size=64):
    """The pack's sign on its ribbon, drawn round (0, 0) on a 64 canvas."""
    s = size / 64.0
    if kind == "sprout":
        b = path("M0,26 Q-2,6 2,-8", "none", 0, f'stroke="{OUTLINE}" stroke-width="9" stroke-linecap="round"')
        b += path("M0,26 Q-2,6 2,-8", "none", 0, 'stroke="#3E8E41" stroke-width="4" stroke-linecap="round"')
        b += path("M2,-6 Q-26,-4 -26,-26 Q-4,-30 2,-6 Z", "#8FDB8F", 3)
        b += path("M2,-2 Q24,2 28,-20 Q8,-26 2,-2 Z", "#5DBB63", 3)
        b += ellipse(0, 27, 16, 5, "#8A5A2B", 3)
    elif kind == "sun":
        b = ""
        for i in range(8):
            b += at(poly([(-6, -20), (6, -20), (0, -31)], COIN, 2.5), 0, 0, 1.0, 45 * i)
        b += circle(0, 0, 19, COIN, 3) + circle(0, 0, 13, "#FFE98A", 0)
        b += path("M0,0 L0,-10 M0,0 L8,4", "none", 0, f'stroke="{OUTLINE}" stroke-width="3.5" stroke-linecap="round"')
    elif kind == "shield":
        for_arrow = f'stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"'
        b = path("M-24,-24 L24,24 M24,-24 L-24,24", "none", 0, for_arrow)
        b += poly([(-28, -28), (-16, -26), (-26, -16)], "#C9D3DC", 2) + poly([(28, -28), (16, -26), (26, -16)],
                                                                              "#C9D3DC", 2)
        b += path("M0,-22 L20,-14 Q20,12 0,26 Q-20,12 -20,-14 Z", "#E2493A", 3)
        b += path("M0,-22 L0,26 Q-20,12 -20,-14 Z", "#A8281C", 0)
        b += path("M0,-22 L20,-14 Q20,12 0,26 Q-20,12 -20,-14 Z", "none", 3)
        b += poly([(0, -10), (6, 1), (0, 12), (-6, 1)], COIN, 2.5)
    elif kind == "crown":
        b = path("M-26,16 L-28,-14 L-14,0 L0,-22 L14,0 L28,-14 L26,16 Z", COIN, 3)
        b += rect(-27, 12, 54, 10, 3, COIN_DARK, 3)
        for x, y, c in ((-28, -16, "#E2493A"), (0, -24, "#4CABED"), (28, -16, "#E2493A")):
            b += circle(x, y, 5, c, 2.5)
        b += circle(0, 3, 5, "#8E44AD", 2.5)
    elif kind == "crate":
        b = rect(-24, -22, 48, 44, 5, WOOD, 3)
        b += path("M-24,-8 L24,-8 M-24,8 L24,8", "none", 0, f'stroke="{WOOD_DARK}" stroke-width="3"')
        b += path("M-20,-18 L20,18 M20,-18 L-20,18", "none", 0,
                  f'stroke="{WOOD_DARK}" stroke-width="6" stroke-linecap="round"')
        b += rect(-24, -22, 48, 44, 5, "none", 3)
        b += rect(-8, -28, 16, 12, 3, "#C9D3DC", 2.5)
    else:  # star
        points = []
        for i in range(10):
            r = 28 if i % 2 == 0 else 12
            a = math.radians(-90 + 36 * i)
            points.append((r * math.cos(a), r * math.sin(a)))
        b = poly(points, COIN, 3)
    return at(b, 0, 0, s)


def ribbon(colours, width=460, height=92):
    """The ribbon for the pack's name: folded tails, a gold medallion for the emblem and rows of
    little diamonds standing where the letters would."""
    fill, dark, light = colours
    w, h = width / 2, height / 2
    tail = 60
    b = ""
    for sx in (-1, 1):
        x_in, x_out = sx * (w - tail), sx * (w + 6)
        b += path(f"M{f(x_in)},{f(-h + 18)} L{f(x_out)},{f(-h + 18)} L{f(x_out - sx * 22)},{f(h / 2 + 14)} "
                  f"L{f(x_out)},{f(h + 10)} L{f(x_in)},{f(h + 10)} Z", dark, 3)
        b += poly([(x_in, h + 10), (x_in + sx * 22, h - 4), (x_in + sx * 22, h + 10)], OUTLINE, 0, 'opacity="0.45"')
    face = f"M{f(-w + 30)},{f(-h)} Q0,{f(-h - 14)} {f(w - 30)},{f(-h)} L{f(w - 30)},{f(h - 4)} " \
           f"Q0,{f(h - 18)} {f(-w + 30)},{f(h - 4)} Z"
    b += path(face, fill, 3)
    b += path(f"M{f(-w + 30)},{f(h - 22)} Q0,{f(h - 36)} {f(w - 30)},{f(h - 22)} L{f(w - 30)},{f(h - 4)} "
              f"Q0,{f(h - 18)} {f(-w + 30)},{f(h - 4)} Z", dark, 0, 'opacity="0.55"')
    b += path(f"M{f(-w + 42)},{f(-h + 10)} Q0,{f(-h - 3)} {f(w - 42)},{f(-h + 10)}", "none", 0,
              f'stroke="{light}" stroke-width="6" stroke-linecap="round" opacity="0.9"')
    b += path(face, "none", 3)
    # Where the name goes: a row of small gold diamonds each side of the medallion.
    for sx in (-1, 1):
        for i in range(4):
            x = sx * (70 + 28 * i)
            b += poly([(x, -12), (x + 8, -2), (x, 8), (x - 8, -2)], COIN, 2.5)
    b += circle(0, -2, 42, COIN_DARK, 3) + circle(0, -4, 36, COIN, 0)
    b += circle(0, -4, 30, "none", 0, f'stroke="{GOLD_DARK}" stroke-width="3" opacity="0.6"')
    return b


def sunburst(radius, colour, count=16):
    """Flat stripes of the pack's light colour fanning out behind the contents."""
    body = f'<g fill="{colour}" opacity="0.45">'
    for i in range(count):
        a0 = 2 * math.pi * (i - 0.25) / count
        a1 = 2 * math.pi * (i + 0.25) / count
        body += (f'<polygon points="0,0 {f(radius * math.cos(a0))},{f(radius * math.sin(a0))} '
                 f'{f(radius * math.cos(a1))},{f(radius * math.sin(a1))}"/>')
    return body + "</g>"


def card(colours):
    fill, dark, light = colours
    w, h = CARD_W, CARD_H
    b = at(svg.wood_panel(0, 0, w, h, r=18, inset=20, seed=3), -w / 2, -h / 2)
    burst = sunburst(300, light)
    inner = f'<clipPath id="inset"><rect x="{-w / 2 + 20}" y="{-h / 2 + 20}" width="{w - 40}" ' \
            f'height="{h - 44}" rx="12"/></clipPath>'
    b += inner + f'<g clip-path="url(#inset)">{at(burst, 0, 10)}</g>'
    b += rect(-w / 2 + 28, -h / 2 + 28, w - 56, h - 60, 10, "none", 0,
              f'stroke="{fill}" stroke-width="4" opacity="0.8"')
    # Gems set in the rim's corners, in the pack's colour.
    for x, y in ((-w / 2 + 14, -h / 2 + 14), (w / 2 - 14, -h / 2 + 14), (-w / 2 + 14, h / 2 - 18),
                 (w / 2 - 14, h / 2 - 18)):
        b += poly([(x, y - 10), (x + 10, y), (x, y + 10), (x - 10, y)], fill, 2.5)
        b += poly([(x, y - 10), (x + 10, y), (x, y)], light, 0)
    return Part("frame.svg", (-w / 2 - 4, -h / 2 - 4, w / 2 + 4, h / 2 + 12), b)


def badge(colours):
    fill, dark, light = colours
    r = BADGE_R
    b = svg.shadow_circle(0, 0, r, dy=8, opacity=0.4)
    b += circle(0, 0, r, dark, 3) + circle(0, -3, r - 6, fill, 0)
    b += circle(0, 0, r - 20, WOOD_DARK, 3) + circle(0, 0, r - 24, PARCHMENT, 0)
    burst = sunburst(r - 24, light, 14)
    b += f'<clipPath id="inset"><circle r="{r - 26}"/></clipPath><g clip-path="url(#inset)">{burst}</g>'
    b += circle(0, 0, r - 24, "none", 2.5)
    b += path(f"M{-r + 30},{-40} A{r - 24},{r - 24} 0 0 1 {-40},{-r + 30}", "none", 0,
              f'stroke="{PARCHMENT_LIGHT}" stroke-width="8" stroke-linecap="round" opacity="0.8"')
    for i in range(12):  # studs round the rim
        a = 2 * math.pi * i / 12
        b += circle((r - 10) * math.cos(a), (r - 10) * math.sin(a), 4, light, 1.5)
    return Part("badge.svg", (-r - 4, -r - 4, r + 4, r + 14), b)


def item_token(index, size=88):
    """A support item on a round parchment token."""
    r = size / 2
    b = ellipse(0, r - 2, r * 0.8, r * 0.16, OUTLINE, 0, 'opacity="0.3"')
    b += circle(0, 0, r - 2, WOOD_DARK, 3) + circle(0, -2, r - 7, PARCHMENT_LIGHT, 0)
    b += circle(0, 0, r - 7, "none", 0, f'stroke="{PARCHMENT_DARK}" stroke-width="3"')
    b += icon(ITEM_ICONS[index], size * 0.78)
    return b


def sold_sash():
    """The sold-out mark: a red sash with a tick in a round seal."""
    w, h = 220, 34
    b = svg.shadow_rect(-w, -h, 2 * w, 2 * h, 6, dy=6, opacity=0.35)
    b += rect(-w, -h, 2 * w, 2 * h, 6, "#C0392B", 3)
    b += rect(-w + 6, h - 14, 2 * w - 12, 8, 3, "#8C261C", 0, 'opacity="0.7"')
    for y in (-h + 7, h - 7):  # stitching
        b += path(f"M{-w + 10},{y} L{w - 10},{y}", "none", 0, 'stroke="#F5B7B1" stroke-width="2.5" '
                  'stroke-dasharray="10 8" stroke-linecap="round"')
    for sx in (-1, 1):  # little stars along the sash
        for i in range(3):
            x = sx * (90 + 42 * i)
            b += poly([(x, -12), (x + 4, -4), (x + 12, -2), (x + 5, 4), (x + 7, 12), (x, 8), (x - 7, 12),
                       (x - 5, 4), (x - 12, -2), (x - 4, -4)], WHITE, 2)
    b += circle(0, 0, 52, "#8C261C", 3) + circle(0, -2, 44, "#FBF1D6", 3)
    b += path("M-22,0 L-6,16 L24,-18", "none", 0, f'stroke="{OUTLINE}" stroke-width="16" '
              'stroke-linecap="round" stroke-linejoin="round"')
    b += path("M-22,0 L-6,16 L24,-18", "none", 0, 'stroke="#2ECC71" stroke-width="9" '
              'stroke-linecap="round" stroke-linejoin="round"')
    return Part("sold.svg", (-w - 4, -56, w + 4, 62), b)


# ---- what a pack shows and where -----------------------------------------------------------------

def contents(pack, chests):
    """The pack's pictures in the order they are laid out: (slot, part name, drawing, size)."""
    out = []
    rewards = list(pack.get("rewardType", []))
    if 0 in rewards:
        out.append(("gold", "gold", lambda: coin_pile(150), (-80, -58, 80, 58)))
    if 1 in rewards:
        out.append(("gems", "gems", lambda: gem_pile(140), (-74, -62, 74, 58)))
    by_name = {c["name"]: c for c in chests}
    for i, name in enumerate(pack.get("chestList", [])[:MAX_CHESTS]):
        chest = by_name[name]
        band, kind = BAND_OF_RARITY[chest["rarity"]], KIND_OF_TYPE[chest["type"]]
        out.append((f"chest{i + 1}", f"chest_{band}_{kind}",
                    lambda band=band, kind=kind: at(closed_chest(band, kind), 0, 0, 0.6), (-70, -64, 70, 64)))
    for i, item in enumerate(pack.get("itemList", [])[:MAX_ITEMS]):
        out.append((f"item{i + 1}", f"item_{item + 1:02d}", lambda item=item: item_token(item), (-46, -46, 46, 46)))
    return out


def row(slots, y, spacing, scales):
    n = len(slots)
    return {slot: ((i - (n - 1) / 2) * spacing, y, scales.get(slot[:4], 1.0)) for i, slot in enumerate(slots)}


def shop_layout(shown):
    """slot -> (x, y, scale) on the card (y up): the currencies and chests big in a row, the support
    items (and the chests, when there are too many for the top) small along the bottom."""
    currencies = [s for s in shown if s in ("gold", "gems")]
    chests = [s for s in shown if s.startswith("chest")]
    items = [s for s in shown if s.startswith("item")]
    top = currencies + chests if len(currencies) + len(chests) <= 3 else currencies
    bottom = [s for s in chests if s not in top] + items
    if len(top) == 3 and currencies and chests:
        # The one of a kind in the middle: a chest between gold and gems, gold between two chests.
        pair, single = (currencies, chests) if len(currencies) == 2 else (chests, currencies)
        top = [pair[0], single[0], pair[1]]
    layout = {}
    if bottom:
        layout.update(row(top, 30, 158, {"ches": 0.92}))
        layout.update(row(bottom, -106, min(104, 440 / max(1, len(bottom))), {"ches": 0.62}))
    else:
        layout.update(row(top, -10, 158, {}))
    return layout


def menu_layout(shown):
    """slot -> (x, y, scale) on the badge: the best three, the middle one biggest."""
    currencies = [s for s in shown if s in ("gold", "gems")]
    chests = [s for s in shown if s.startswith("chest")]
    items = [s for s in shown if s.startswith("item")]
    middle = (chests or currencies or items)[0]
    sides = [s for s in currencies + chests + items if s != middle][:2]
    layout = {middle: (0, 40, 0.8)}
    for slot, x in zip(sides, (-90, 90)):
        layout[slot] = (x, -2, 0.62)
    return layout


SHOP_BANNER, MENU_BANNER = (0, 156, 1.0), (0, -98, 0.74)
SHOP_SPARKLES = [(-200, 100), (190, 70), (-60, -60), (150, -130)]
MENU_SPARKLES = [(-96, 96), (100, 70), (-40, -40), (70, 120)]


def placed(part, scale):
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
    return desc


def rig(pack, chests):
    """The rig description of `pack`'s picture and its parts, by part file."""
    colours, sign = theme(pack)
    name = pack["name"] + "_shop"
    pieces = contents(pack, chests)
    parts = {}

    twins = {}

    def keep(part, greyed=True, grey_resolution=None):
        parts[part.file] = part
        if greyed:
            twin = part.greyed(part.file.replace(".svg", "_grey.svg"), grey_resolution)
            parts[twin.file] = twins[part.file] = twin
        return part

    def with_grey(part, scale):
        return placed(part, scale), placed(twins[part.file], scale)

    # The sold-out card and badge are dim and still: their greyed twins are drawn at 0.4 of their size.
    frame, badge_part = keep(card(colours), grey_resolution=0.4), keep(badge(colours), grey_resolution=0.4)
    banner = keep(Part("banner.svg", (-240, -58, 240, 60), ribbon(colours)))
    sign_part = keep(Part("emblem.svg", (-34, -34, 34, 34), emblem(sign)))
    shine_body, shine_defs = glow(90, colour=colours[2], core=0.8, gid="shine")
    shine = keep(Part("shine.svg", (-91, -91, 91, 91), shine_body, shine_defs, resolution=0.25), greyed=False)
    spark = keep(Part("sparkle.svg", (-24, -24, 24, 24), sparkle(22)), greyed=False)
    sold = keep(sold_sash(), greyed=False)
    content_parts = {}
    for slot, part_name, draw, box in pieces:
        content_parts[slot] = keep(Part(part_name + ".svg", box, draw()))
    shown = [slot for slot, *_ in pieces]
    layouts = {"s": shop_layout(shown), "m": menu_layout(shown)}

    bones = [["root"]]
    slots = []
    skins = {"shop": {}, "mainmenu": {}}
    for prefix, skin, frame_part, (bx, by, bscale), sparks in (
            ("s", "shop", frame, SHOP_BANNER, SHOP_SPARKLES),
            ("m", "mainmenu", badge_part, MENU_BANNER, MENU_SPARKLES)):
        entries = skins[skin]
        layout = layouts[prefix]
        bones.append([f"{prefix}_frame", "root"])
        slots.append([f"{prefix}_frame", f"{prefix}_frame", "frame"])
        normal, grey = with_grey(frame_part, 1.0)
        entries[f"{prefix}_frame"] = {"frame": normal, "frame_grey": grey}
        top_y = max((y for _, y, _ in layout.values()), default=0)
        bones.append([f"{prefix}_shine", "root", {"y": top_y}])
        slots.append([f"{prefix}_shine", f"{prefix}_shine", "shine", {"blend": "additive"}])
        entries[f"{prefix}_shine"] = {"shine": placed(shine, 2.0 if prefix == "s" else 1.5)}
        for slot in CONTENT:
            x, y, scale = layout.get(slot, (0, 0, 1.0))
            bones.append([f"{prefix}_{slot}", "root", {"x": x, "y": y}])
            slots.append([f"{prefix}_{slot}", f"{prefix}_{slot}", slot])
            if slot in layout:
                normal, grey = with_grey(content_parts[slot], scale)
                entries[f"{prefix}_{slot}"] = {slot: normal, slot + "_grey": grey}
        bones.append([f"{prefix}_banner", "root", {"x": bx, "y": by, "scaleX": bscale, "scaleY": bscale}])
        slots.append([f"{prefix}_banner", f"{prefix}_banner", "banner"])
        normal, grey = with_grey(banner, 1.0)
        entries[f"{prefix}_banner"] = {"banner": normal, "banner_grey": grey}
        bones.append([f"{prefix}_emblem", f"{prefix}_banner", {"y": -4}])
        slots.append([f"{prefix}_emblem", f"{prefix}_emblem", "emblem"])
        normal, grey = with_grey(sign_part, 1.0)
        entries[f"{prefix}_emblem"] = {"emblem": normal, "emblem_grey": grey}
        for i, (sx, sy) in enumerate(sparks):
            bone = f"{prefix}_sp{i + 1}"
            bones.append([bone, "root", {"x": sx, "y": sy}])
            slots.append([bone, bone, None, {"blend": "additive"}])
            entries[bone] = {"sparkle": placed(spark, 1.0)}
        bones.append([f"{prefix}_sold", "root", {"y": -6 if prefix == "s" else 10,
                                                 "rotation": 12 if prefix == "s" else 16}])
        slots.append([f"{prefix}_sold", f"{prefix}_sold"])
        entries[f"{prefix}_sold"] = {"sold": placed(sold, 1.0 if prefix == "s" else 0.62)}

    description = {
        "name": name,
        "parts": f"parts/{name}",
        "bones": bones,
        "slots": slots,
        "skins": skins,
        "animations": {"animation": playing(shown), "inactive": sold_out()},
    }
    return description, parts


def playing(shown):
    """The offer's loop: the contents hop in turn, the ribbon breathes, sparkles twinkle."""
    d, full, clear = DURATION, "ffffffff", "ffffff00"
    bones, slots = {}, {}
    step = min(0.26, 1.3 / max(1, len(shown)))
    hop_at = {slot: 0.15 + step * i for i, slot in enumerate(shown)}
    for p in ("s", "m"):
        slots[f"{p}_frame"] = {"attachment": [[0, "frame"]], "color": [[0, full]]}
        slots[f"{p}_shine"] = {"attachment": [[0, "shine"]],
                               "color": [[0, "ffffff90", SMOOTH], [d / 2, full, SMOOTH], [d, "ffffff90"]]}
        bones[f"{p}_shine"] = {"scale": [[0, 0.9, 0.9, SMOOTH], [d / 2, 1.08, 1.08, SMOOTH], [d, 0.9, 0.9]]}
        for slot in CONTENT:
            slots[f"{p}_{slot}"] = {"attachment": [[0, slot]], "color": [[0, full]]}
            if slot not in hop_at:
                continue
            t = hop_at[slot]
            bones[f"{p}_{slot}"] = {
                "translate": [[0, 0, 0], [t, 0, 0, EASE_OUT], [t + 0.16, 0, 14, EASE_IN], [t + 0.3, 0, 0]],
                "scale": [[0, 1, 1], [t, 1, 1, EASE_OUT], [t + 0.06, 0.95, 1.06], [t + 0.3, 1, 1, EASE_OUT],
                          [t + 0.36, 1.08, 0.92, EASE_OUT], [t + 0.48, 1, 1]],
            }
        slots[f"{p}_banner"] = {"attachment": [[0, "banner"]], "color": [[0, full]]}
        bones[f"{p}_banner"] = {"scale": [[0, 1, 1, SMOOTH], [d / 2, 1.03, 1.03, SMOOTH], [d, 1, 1]]}
        slots[f"{p}_emblem"] = {"attachment": [[0, "emblem"]], "color": [[0, full]]}
        bones[f"{p}_emblem"] = {"rotate": [[0, 0], [1.5, 0, SMOOTH], [1.6, -10, SMOOTH], [1.7, 8, SMOOTH],
                                           [1.8, -4, SMOOTH], [1.9, 0]],
                                "scale": [[0, 1, 1], [1.5, 1, 1, EASE_OUT], [1.6, 1.18, 1.18], [1.9, 1, 1]]}
        for i in range(SPARKLES):
            bone = f"{p}_sp{i + 1}"
            start = 0.2 + 0.45 * i
            slots[bone] = {"attachment": [[0, "sparkle"]], "color": [[0, full]]}
            bones[bone] = {"scale": [[0, 0, 0], [start, 0, 0, EASE_OUT], [start + 0.16, 1.1, 1.1],
                                     [start + 0.36, 0, 0]],
                           "rotate": [[start, 0], [start + 0.36, 80]]}
        slots[f"{p}_sold"] = {"attachment": [[0, None]]}
    return {"duration": d, "bones": bones, "slots": slots}


def sold_out():
    """The sold-out look, still: grey pictures, no light, the sash across."""
    full = "ffffffff"
    slots = {}
    for p in ("s", "m"):
        slots[f"{p}_frame"] = {"attachment": [[0, "frame_grey"]], "color": [[0, full]]}
        slots[f"{p}_shine"] = {"attachment": [[0, None]]}
        for slot in CONTENT:
            slots[f"{p}_{slot}"] = {"attachment": [[0, slot + "_grey"]], "color": [[0, "e6e6e6ff"]]}
        slots[f"{p}_banner"] = {"attachment": [[0, "banner_grey"]], "color": [[0, full]]}
        slots[f"{p}_emblem"] = {"attachment": [[0, "emblem_grey"]], "color": [[0, full]]}
        for i in range(SPARKLES):
            slots[f"{p}_sp{i + 1}"] = {"attachment": [[0, None]]}
        slots[f"{p}_sold"] = {"attachment": [[0, "sold"]], "color": [[0, full]]}
    return {"duration": INACTIVE, "slots": slots}
