"""Icons of the equipment: every bow, hat, body armor and arrow of the four equipment files, drawn
from the player's own parts (so the icon is the gear the archer wears) on a tile framed in the
colour of its rarity.

Rarity frames: 0 common oak, 1 uncommon green, 2 rare blue, 3 epic purple, 4 legendary gold.
"""

import json
import os

from svg import GEM, GEM_DARK, GOLD, GOLD_DARK, GREEN, GREEN_DARK, OUTLINE, PURPLE, PURPLE_DARK, WHITE, doc, f, rect
from mainscreen.wardrobe import Drawing, body, gear, kit

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))
CONFIGS = os.path.join(REPO, "assets", "configs")

# rim, rim shade, tile, tile shade
RARITY_FRAME = {
    0: ("#B08A64", "#7A5A3C", "#F3E2B8", "#E3CC98"),
    1: (GREEN, GREEN_DARK, "#E4F5D9", "#C9E8B8"),
    2: (GEM, GEM_DARK, "#DDF0FC", "#BCDFF6"),
    3: (PURPLE, PURPLE_DARK, "#F0E2F7", "#DCC4EA"),
    4: ("#F5B700", GOLD_DARK, "#FFF7C7", "#FBE58C"),
}
EQUIPMENT_FILES = (("bows.json", "bow"), ("head_armors.json", "hat"), ("body_armors.json", "armor"),
                   ("arrows.json", "arrow"))


def equipment():
    """[(item id, kind, rarity)] of every item of the equipment files, in file order."""
    out = []
    for file, kind in EQUIPMENT_FILES:
        with open(os.path.join(CONFIGS, file)) as fh:
            data = json.load(fh)
        base = data.get("default", {}).get("rarity", 0)
        for item_id, item in data["config"].items():
            out.append((item_id, kind, item.get("rarity", base)))
    return out


def frame(w, h, rarity):
    """The tile an item stands on: a rounded plate with a thick rim of the rarity's colour."""
    rim, rim_dark, tile, tile_dark = RARITY_FRAME[rarity]
    r = w * 0.16
    b = f'<rect x="4" y="7" width="{f(w - 8)}" height="{f(h - 10)}" rx="{f(r)}" fill="{OUTLINE}" opacity="0.3" filter="url(#soft)"/>'
    b += rect(3, 3, w - 6, h - 9, r, rim_dark, 3)
    b += rect(5, 5, w - 10, h - 16, r - 2, rim, 0)
    b += rect(13, 13, w - 26, h - 32, r - 8, tile, 2.5)
    b += rect(16, h * 0.62, w - 32, h * 0.26, r - 10, tile_dark, 0, 'opacity="0.7"')
    b += rect(r, 8, w - 2 * r, 4, 2, WHITE, 0, 'opacity="0.45"')
    if rarity >= 3:  # a little gem at the top of the rim on the epic and legendary tiles
        gx = w / 2
        b += (f'<polygon points="{f(gx - 8)},9 {f(gx)},1 {f(gx + 8)},9 {f(gx)},17" fill="{WHITE if rarity == 3 else GOLD}" '
              f'stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>')
    return b


def string_part(h, core):
    p = kit.Part("string", (-2.5, -h - 2.5, 2.5, h + 2.5))
    p.line([(0, -h), (0, h)], kit.OUTLINE, 3.6)
    p.line([(0, -h), (0, h)], core, 1.4)
    return p


def bow_drawing(item_id):
    look = gear.BOWS[item_id]
    d = Drawing()
    d.put(string_part(look.h, gear.RARITY[look.rarity][4]))
    d.put(gear.bow(item_id, look))
    return d


def hat_drawing(item_id):
    d = Drawing()
    d.put(gear.hat(item_id))
    return d


def armor_drawing(item_id):
    """The armor laid out as a garment: the cloak behind, the tunic, a sleeve down each side."""
    o = gear.outfits()[item_id]
    capes = gear.capes()
    d = Drawing()
    if item_id in capes:
        d.put(capes[item_id], 0, 0)
    for x, degrees in ((-17, -116), (17, -64)):
        d.put(body.arm_front(o), x, 42, degrees)
        if o.gloves:
            d.put(body.hand_front(o), x, 42, degrees)
    d.put(body.torso(o))
    return d


def arrow_drawing(item_id):
    """Three of the arrow in a fan, heads up and to the right."""
    d = Drawing()
    for dx, dy, degrees in ((-10, -4, 62), (0, 0, 45), (10, 4, 28)):
        d.put(gear.arrow(item_id), dx, dy, degrees)
    return d


DRAWINGS = {"bow": bow_drawing, "hat": hat_drawing, "armor": armor_drawing, "arrow": arrow_drawing}
TURN = {"bow": -42, "hat": 0, "armor": 0, "arrow": 0}
MARGIN = {"bow": 0.17, "hat": 0.2, "armor": 0.2, "arrow": 0.17}


def icon(item_id, kind, rarity, size):
    m = size * MARGIN[kind]
    group, defs = DRAWINGS[kind](item_id).fitted(m, m * 0.9, size - 2 * m, size - 2 * m - 4, outline=3.0,
                                                 turn=TURN[kind])
    return doc(size, size, frame(size, size, rarity) + group, defs)
