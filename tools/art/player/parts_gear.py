"""The catalogue as pictures: bows and their strings, nocked arrows, hats and the body armors' cloth.

Colour follows rarity (0 commoner wood and cream, 1 green, 2 blue, 3 purple, 4 gold); shape follows
what the item does: charging bows are thick and plated with a glowing core, fan bows carry a fan of
arrow rests, sequence bows a little magazine; arrows show their effect in their head.
"""

import math

from layout import DRAW
from parts_body import Outfit, cape
from svgkit import (BLUE, BLUE_DARK, CRIT, FIRE, FIRE_DARK, GEM, GEM_DARK, GOLD, GOLD_DARK, GREEN,
                    GREEN_DARK, HEAL, ICE, ICE_DARK, OUTLINE, PARCHMENT, PARCHMENT_DARK,
                    PURPLE, PURPLE_DARK, RED, RED_DARK, SLOW, SLOW_DARK, STEEL, STEEL_DARK, WHITE, WOOD,
                    WOOD_DARK, Part, circle_d, poly_d, rotate, smooth_d, star_pts)

RARITY = {  # limb, limb shade, trim, trim shade, string core
    0: (WOOD, WOOD_DARK, PARCHMENT, PARCHMENT_DARK, PARCHMENT),
    1: ("#B07A45", WOOD_DARK, GREEN, GREEN_DARK, "#CFF5C8"),
    2: (GEM, GEM_DARK, STEEL, STEEL_DARK, ICE),
    3: (PURPLE, PURPLE_DARK, GOLD, GOLD_DARK, "#E7C6F5"),
    4: (GOLD, GOLD_DARK, CRIT, RED_DARK, "#FFF6A8"),
}


# ---- bows ---------------------------------------------------------------------------------------

class BowLook:
    def __init__(self, rarity, h, width=6.0, depth=10.0, recurve=0.0, kind="plain", count=1, core=None,
                 core_dark=None, bands=1, feather=False):
        self.rarity, self.h, self.width, self.depth, self.recurve = rarity, h, width, depth, recurve
        self.kind, self.count, self.core, self.core_dark, self.bands, self.feather = (kind, count, core, core_dark,
                                                                                    bands, feather)


# Heights grow with rarity and weight; every bow differs in at least outline or colour.
BOWS = {
    "bow_01": BowLook(0, 40, width=8),
    "bow_02": BowLook(0, 48, width=8, depth=9, bands=2),
    "bow_03": BowLook(0, 42, width=8.5, kind="sequence", count=2),
    "bow_04": BowLook(1, 46, width=8.5, recurve=7),
    "bow_05": BowLook(1, 44, width=8.5, kind="fan", count=3),
    "bow_06": BowLook(1, 44, width=9, recurve=5, kind="sequence", count=3),
    "bow_07": BowLook(2, 50, width=13, kind="charge", core=ICE, core_dark=GEM_DARK),
    "bow_08": BowLook(2, 46, width=8.5, recurve=6, kind="fan", count=3, feather=True),
    "bow_09": BowLook(2, 55, width=8, depth=9, recurve=8, bands=2),
    "bow_10": BowLook(3, 52, width=13.5, kind="charge", core="#E7C6F5", core_dark=PURPLE_DARK),
    "bow_11": BowLook(3, 48, width=9, recurve=8, kind="fan", count=3),
    "bow_12": BowLook(3, 48, width=9.5, recurve=6, kind="sequence", count=3),
    "bow_13": BowLook(4, 57, width=14.5, recurve=7, kind="charge", core=CRIT, core_dark=RED_DARK),
    "bow_14": BowLook(4, 53, width=9.5, recurve=9, kind="fan", count=5, feather=True),
}


def _limb(look):
    """Centre line of the bow from the lower tip to the upper one, with the thickness at each point."""
    line = []
    steps = 28
    for i in range(steps + 1):
        t = -1 + 2 * i / steps
        x = look.depth * (1 - t * t)
        w = look.width * (1 - 0.45 * t * t)
        line.append((x, look.h * t, w))
    if look.recurve:
        tail = []
        for i in range(1, 7):
            u = i / 6
            tail.append((look.recurve * math.sin(u * math.pi / 2) - 1.2 * u, look.h * (1 + 0.16 * u),
                         look.width * 0.5 * (1 - 0.35 * u)))
        line = [(x, -y, w) for x, y, w in reversed(tail)] + line + tail
    return line


def _offset(line, side):
    out = []
    for i, (x, y, w) in enumerate(line):
        x0, y0, _ = line[max(i - 1, 0)]
        x1, y1, _ = line[min(i + 1, len(line) - 1)]
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        nx, ny = dy / n, -dx / n  # points forward (+x) along the grip
        out.append((x + side * nx * w / 2, y + side * ny * w / 2))
    return out


def bow(bow_id, look):
    limb, limb_dark, trim, trim_dark, _ = RARITY[look.rarity]
    top = look.h * (1.2 if look.recurve else 1.0) + 6
    p = Part("bows/" + bow_id, (-18, -top - (16 if look.kind == "sequence" else 14), 36, top + 14))
    line = _limb(look)
    front, back = _offset(line, 1), _offset(line, -1)
    shape = poly_d(front + list(reversed(back)))
    centre = [(x, y) for x, y, _ in line]
    p.shape(shape, limb, poly_d(centre + list(reversed(back))), limb_dark)
    # Tips where the string ties on, and bands that carry the trim colour.
    for s in (1, -1):
        p.path(circle_d(0, s * look.h, 2.6), trim, OUTLINE, 1.8)
        for b in range(look.bands):
            t = 0.42 + 0.2 * b
            i = int(round((s * t + 1) / 2 * 28)) + (6 if look.recurve else 0)
            (fx, fy), (bx, by) = front[i], back[i]
            p.line([(fx + (fx - bx) * 0.15, fy), (bx - (fx - bx) * 0.15, by)], trim, 3.2)
    if look.feather:  # feathered tips on the winged bows, swept back from the target
        for s in (1, -1):
            x, y = line[-1 if s > 0 else 0][:2]
            vane = [(x + 2, y - s * 2), (x - 2, y + s * 8), (x - 12, y + s * 17), (x - 8, y + s * 6),
                    (x - 2, y - s * 4)]
            p.shape(smooth_d(vane, tension=0.35), WHITE if look.rarity < 4 else HEAL, width=2)
    if look.kind == "charge":  # plates on both limbs and a glowing core ahead of the hand
        for s in (1, -1):
            i = int(round((s * 0.55 + 1) / 2 * 28)) + (6 if look.recurve else 0)
            cx, cy = front[i]
            plate = rotate([(-3, -7), (5, -6), (6, 6), (-3, 7)], -s * 32, (0, 0))
            p.shape(poly_d([(cx + x, cy + y) for x, y in plate]), trim, width=2.2)
        gem = [(14, 0), (20, 8), (28, 0), (20, -8)]
        if look.rarity == 4:
            for k in range(8):
                ray = rotate([(27, -1.6), (32, 0), (27, 1.6)], 45 * k, (21, 0))
                p.shape(poly_d(ray), GOLD, width=1.6)
            p.shape(circle_d(21, 0, 8), GOLD, circle_d(23, -2, 8), GOLD_DARK)
            p.shape(poly_d(star_pts(21, 0, 5.5, 2.6, 4, 90)), look.core, width=1.6)
        elif look.rarity == 3:
            p.shape(circle_d(20, 0, 7.5), look.core, circle_d(22.5, -2.5, 7), look.core_dark)
            p.path(circle_d(17.5, 2.5, 1.8), WHITE)
        else:
            p.shape(poly_d(gem), look.core, poly_d([(20, -9), (29, 0), (20, 0)]), look.core_dark)
            p.line([(18.5, 5), (22, 1), (19, -1), (22.5, -5)], WHITE, 1.6)  # a spark in the crystal
    elif look.kind == "fan":  # a wing of arrow rests ahead of the grip, one notch per arrow of a shot
        spread = 130 if look.count >= 5 else 110
        r = 22 if look.count >= 5 else 18
        rim = [(8 + r * math.cos(math.radians(a)), r * math.sin(math.radians(a)))
               for a in range(-spread // 2, spread // 2 + 1, 4)]
        inner = [(8 + 0.55 * r * math.cos(math.radians(a)), 0.55 * r * math.sin(math.radians(a)))
                 for a in range(spread // 2, -spread // 2 - 1, -6)]
        p.shape(poly_d(rim + inner), trim, poly_d([(0, 0), (40, -26), (40, 0)]), trim_dark)
        for k in range(look.count):
            a = math.radians(-spread / 2 + 12 + (spread - 24) * k / max(look.count - 1, 1))
            x, y = 8 + r * math.cos(a), r * math.sin(a)
            notch = [(x + 1.5 * math.cos(a) - 2.6 * math.sin(a), y + 1.5 * math.sin(a) + 2.6 * math.cos(a)),
                     (x - 4.5 * math.cos(a), y - 4.5 * math.sin(a)),
                     (x + 1.5 * math.cos(a) + 2.6 * math.sin(a), y + 1.5 * math.sin(a) - 2.6 * math.cos(a))]
            p.path(poly_d(notch), OUTLINE)
    elif look.kind == "sequence":  # a magazine under the hand with one arrow per shot of the burst
        box = [(4, -9), (19, -9), (19, -25), (4, -25)]
        p.shape(poly_d(box), trim, poly_d([(4, -20), (19, -20), (19, -25), (4, -25)]), trim_dark)
        for k in range(look.count):
            x = 7.5 + k * (8.0 / max(look.count - 1, 1))
            p.line([(x, -12), (x, -19)], CRIT, 2.2)
    # The grip wrap shows above and below the hand.
    p.shape(poly_d([(6, -9), (14, -9), (14, 9), (6, 9)]), WOOD_DARK if look.rarity else PARCHMENT_DARK,
            width=2)
    return p


def cord(bow_id, look):
    """The string drawn to full draw; the rig keeps it at a share of that at rest."""
    core = RARITY[look.rarity][4]
    h = look.h
    p = Part("cords/cord_" + bow_id[4:], (-DRAW - 4, -h - 4, 4, h + 4))
    v = [(0, h), (-DRAW, 0), (0, -h)]
    p.line(v, OUTLINE, 3.6)
    p.line(v, core, 1.4)
    return p


# ---- arrows -------------------------------------------------------------------------------------

def _shaft(p, colour, dark, length=50):
    d = poly_d([(3, -1.8), (length, -1.8), (length, 1.8), (3, 1.8)])
    p.shape(d, colour, poly_d([(0, -4), (70, -4), (70, -0.3), (0, -0.3)]), dark, width=2)


def _fletch(p, colour, dark):
    for s in (1, -1):
        vane = [(1, s * 1.5), (14, s * 1.5), (10, s * 7.5), (-1, s * 7.5)]
        p.shape(poly_d(vane), colour if s > 0 else dark, width=2)
    p.path(poly_d([(-1.5, -2.5), (2.5, -2.5), (2.5, 2.5), (-1.5, 2.5)]), OUTLINE)  # nock


def arrow(arrow_id):
    p = Part("arrows/" + arrow_id, (-4, -11, 66, 11))
    if arrow_id == "arrow_01":  # plain: wood, steel point, white feathers
        _shaft(p, WOOD, WOOD_DARK)
        _fletch(p, WHITE, PARCHMENT_DARK)
        p.shape(poly_d([(48, -5), (62, 0), (48, 5), (50, 0)]), STEEL, poly_d([(45, -6), (63, 0), (45, 0)]),
                STEEL_DARK, width=2)
    elif arrow_id == "arrow_02":  # a broad hunting head, red feathers
        _shaft(p, WOOD, WOOD_DARK)
        _fletch(p, CRIT, RED_DARK)
        p.shape(poly_d([(46, -7), (63, 0), (46, 7), (50, 0)]), STEEL, poly_d([(44, -8), (64, 0), (44, 0)]),
                STEEL_DARK, width=2)
    elif arrow_id == "arrow_03":  # burning: an ember head trailing flame
        _shaft(p, WOOD_DARK, "#4A2E18")
        _fletch(p, FIRE, FIRE_DARK)
        flame = smooth_d([(40, 0), (46, 7), (52, 4), (58, 8), (64, 0), (58, -8), (52, -4), (46, -7)])
        p.shape(flame, FIRE, smooth_d([(40, -10), (66, -10), (66, -1), (40, -1)]), FIRE_DARK, width=2)
        p.shape(poly_d([(50, -3.5), (61, 0), (50, 3.5)]), GOLD, width=1.6)
    elif arrow_id == "arrow_04":  # freezing: an ice crystal head, frosted shaft
        _shaft(p, ICE, ICE_DARK)
        _fletch(p, WHITE, ICE_DARK)
        p.shape(poly_d([(46, 0), (52, -7), (64, 0), (52, 7)]), ICE, poly_d([(44, -8), (66, 0), (44, 0)]),
                ICE_DARK, width=2)
        p.line([(49, 0), (60, 0)], WHITE, 1.6)
    elif arrow_id == "arrow_05":  # slowing: a sticky green head that drips
        _shaft(p, WOOD, WOOD_DARK)
        _fletch(p, SLOW, SLOW_DARK)
        p.shape(smooth_d([(45, 0), (50, 6), (58, 5), (63, 0), (58, -5), (52, -9), (48, -5)]), SLOW,
                smooth_d([(42, -12), (66, -12), (66, -1), (42, -1)]), SLOW_DARK, width=2)
        p.path(circle_d(55, 1.5, 1.6), WHITE)
    elif arrow_id == "arrow_06":  # shocking: a zigzag bolt for a head, yellow feathers
        _shaft(p, STEEL_DARK, "#5E6B76")
        _fletch(p, GOLD, GOLD_DARK)
        bolt = [(44, 2), (52, 7), (51, 2.5), (64, 0), (54, -6), (55, -2), (44, -2)]
        p.shape(poly_d(bolt), GOLD, poly_d([(40, -10), (66, -10), (66, -0.5), (40, -0.5)]), GOLD_DARK, width=2)
    elif arrow_id == "arrow_07":  # life steal: a crimson fang head, dark feathers, a heart
        _shaft(p, "#5A2A3A", "#3A1826")
        _fletch(p, RED, RED_DARK)
        p.shape(poly_d([(46, -6), (64, 0), (46, 6), (51, 0)]), CRIT, poly_d([(44, -8), (66, 0), (44, 0)]),
                RED_DARK, width=2)
        heart = smooth_d([(25, -3), (21, 1), (22, 4), (25, 3), (28, 4), (29, 1)])
        p.shape(heart, CRIT, width=1.6)
    else:  # arrow_08: a star shot on a golden shaft
        _shaft(p, GOLD, GOLD_DARK, 48)
        _fletch(p, WHITE, GOLD_DARK)
        p.shape(circle_d(55, 0, 9.5), "#FFF6A8", outline=False)
        p.shape(poly_d(star_pts(55, 0, 9, 4, 5, 0)), GOLD, poly_d([(44, -10), (66, -10), (66, -1), (44, -1)]),
                GOLD_DARK, width=2)
        p.path(circle_d(55, 0, 2.2), CRIT)
    return p


# ---- hats ---------------------------------------------------------------------------------------

HAT_BOX = (-56, 28, 56, 104)


def _band_d(y0, y1, bulge=6, x0=-31, x1=35):
    return smooth_d([(x0, y0), (2, y0 - bulge * 0.3), (x1, y0), (x1 + 1, y1), (2, y1 + bulge * 0.2),
                     (x0 - 1, y1)], tension=0.4)


def hat(hat_id):
    p = Part("hats/" + hat_id, HAT_BOX)
    if hat_id == "hat_01":  # a brown felt cap with a short peak and a white feather
        p.shape(smooth_d([(-14, 70), (0, 76), (8, 84), (4, 72)]), WHITE, width=2)
        dome = smooth_d([(-30, 46), (-28, 62), (-12, 74), (10, 75), (28, 66), (34, 52), (38, 46)])
        p.shape(dome, WOOD, smooth_d([(-40, 40), (-40, 80), (-10, 80), (-16, 40)]), WOOD_DARK)
        p.shape(smooth_d([(26, 50), (44, 46), (48, 50), (34, 56)]), WOOD_DARK)
    elif hat_id == "hat_02":  # a red bandana with tails at the back
        for dy, length in ((0, 16), (-5, 12)):
            p.shape(smooth_d([(-28, 50 + dy), (-28 - length, 44 + dy), (-30 - length, 38 + dy), (-26, 45 + dy)]),
                    RED, width=2.4)
        p.shape(_band_d(45, 56), RED, smooth_d([(-40, 40), (-40, 60), (-18, 60), (-18, 40)]), RED_DARK)
        for x in (-10, 6, 22):
            p.path(circle_d(x, 51, 1.6), WHITE)
    elif hat_id == "hat_03":  # a leather helm with a green crest stripe and ear flaps
        dome = smooth_d([(-32, 40), (-30, 62), (-12, 74), (10, 76), (28, 68), (35, 50), (34, 40), (22, 46),
                         (-20, 48)])
        p.shape(dome, WOOD, smooth_d([(-40, 34), (-40, 80), (-12, 80), (-16, 34)]), WOOD_DARK)
        p.curve([(-24, 66), (0, 77), (27, 66)], GREEN, 5)
        p.shape(_band_d(44, 51, 4, -31, 35), GREEN, smooth_d([(-40, 40), (-40, 56), (-16, 56), (-16, 40)]),
                GREEN_DARK)
    elif hat_id == "hat_04":  # a wide-brimmed ranger's hat with a green band and a long feather
        p.shape(smooth_d([(-24, 62), (-42, 82), (-34, 84), (-14, 68)]), GREEN, width=2.2)
        crown = smooth_d([(-22, 54), (-20, 70), (-4, 80), (14, 80), (26, 68), (28, 54)])
        p.shape(crown, WOOD, smooth_d([(-30, 50), (-30, 84), (-6, 84), (-10, 50)]), WOOD_DARK)
        p.shape(_band_d(54, 60, 3, -22, 28), GREEN)
        brim = smooth_d([(-38, 48), (0, 46), (40, 50), (50, 54), (36, 58), (0, 56), (-34, 56), (-42, 52)])
        p.shape(brim, WOOD, smooth_d([(-50, 40), (60, 40), (60, 51), (-50, 51)]), WOOD_DARK)
    elif hat_id == "hat_05":  # a steel helmet with a nose guard and a blue plume
        p.shape(smooth_d([(-4, 76), (-20, 88), (-34, 84), (-28, 76), (-14, 72)]), GEM, width=2.4)
        dome = smooth_d([(-32, 42), (-30, 64), (-12, 76), (10, 77), (28, 68), (35, 50), (36, 42), (-4, 46)])
        p.shape(dome, STEEL, smooth_d([(-42, 34), (-42, 84), (-12, 84), (-18, 34)]), STEEL_DARK)
        p.shape(poly_d([(27, 50), (33, 50), (34, 34), (29, 32)]), STEEL, width=2.4)
        p.shape(_band_d(42, 49, 4, -31, 36), STEEL_DARK)
        for x in (-20, -6, 8, 22):
            p.path(circle_d(x, 45.5, 1.4), WHITE)
    elif hat_id == "hat_06":  # a blue hunter's cap with a tall feather
        p.shape(smooth_d([(-6, 66), (-22, 94), (-16, 96), (2, 70)]), WHITE,
                smooth_d([(-30, 80), (-10, 80), (-10, 100), (-30, 100)]), ICE, width=2.2)
        cap = smooth_d([(-32, 46), (-34, 64), (-20, 78), (4, 80), (24, 72), (36, 54), (38, 46)])
        p.shape(cap, BLUE, smooth_d([(-44, 40), (-44, 84), (-14, 84), (-20, 40)]), "#2A5C9F")
        p.shape(_band_d(44, 51, 3, -32, 38), GEM_DARK)
        p.shape(poly_d(star_pts(24, 48, 4, 1.8)), STEEL, width=1.6)
    elif hat_id == "hat_07":  # a purple cavalier hat: gold band, a red gem, a big white plume
        p.shape(smooth_d([(-10, 70), (-30, 92), (-46, 84), (-38, 74), (-20, 68)]), WHITE,
                smooth_d([(-50, 60), (-50, 84), (-30, 84), (-30, 60)]), "#E7C6F5", width=2.4)
        crown = smooth_d([(-24, 54), (-24, 72), (-6, 84), (16, 82), (28, 70), (30, 54)])
        p.shape(crown, PURPLE, smooth_d([(-32, 50), (-32, 90), (-8, 90), (-12, 50)]), PURPLE_DARK)
        p.shape(_band_d(54, 61, 3, -24, 30), GOLD, None)
        p.shape(poly_d([(14, 57.5), (18, 63), (22, 57.5), (18, 52)]), CRIT, width=2)
        brim = smooth_d([(-40, 50), (0, 47), (42, 52), (50, 58), (38, 58), (0, 56), (-36, 57), (-44, 54)])
        p.shape(brim, PURPLE, smooth_d([(-50, 40), (60, 40), (60, 52), (-50, 52)]), PURPLE_DARK)
    else:  # hat_08: a golden winged helm with a blue gem
        for s, dx in ((-1, -30), (1, 34)):
            wing = [(dx, 58), (dx + s * 10, 80), (dx + s * 14, 92), (dx + s * 4, 84), (dx + s * 2, 74),
                    (dx - s * 2, 66)]
            if s < 0:
                wing = [(x - 2, y) for x, y in wing]
            p.shape(smooth_d(wing, tension=0.4), WHITE, None, None, width=2.4)
            for k in (0.45, 0.7):
                p.line([(dx + s * 2, 62 + 10 * k), (dx + s * 11 * k + s * 2, 70 + 16 * k)], "#FFF6A8", 1.8)
        dome = smooth_d([(-32, 42), (-30, 64), (-12, 77), (10, 78), (28, 68), (36, 50), (37, 42), (-4, 46)])
        p.shape(dome, GOLD, smooth_d([(-42, 34), (-42, 86), (-12, 86), (-18, 34)]), GOLD_DARK)
        p.shape(_band_d(42, 50, 4, -31, 37), GOLD_DARK)
        p.shape(poly_d([(4, 58), (10, 68), (16, 58), (10, 48)]), GEM, poly_d([(10, 44), (20, 58), (10, 58)]),
                GEM_DARK, width=2.2)
        p.path(circle_d(8, 61, 1.5), WHITE)
    return p


# ---- body armors --------------------------------------------------------------------------------

def outfits():
    """armor_00 is the plain clothes of the default skin; armor_01..armor_08 follow the catalogue."""
    return {
        # commoner: the blue tunic every archer starts in, with its short cloak
        "armor_01": Outfit(BLUE, BLUE_DARK, trousers=WOOD, trousers_dark=WOOD_DARK, trim=PARCHMENT,
                           collar=PARCHMENT),
        # commoner: a laced leather jerkin over a cream shirt
        "armor_02": Outfit(WOOD, WOOD_DARK, sleeve=PARCHMENT, sleeve_dark=PARCHMENT_DARK, trousers="#5E4632",
                           trousers_dark="#3F2E20", studs=PARCHMENT, belt="#4A2E18", collar=PARCHMENT_DARK),
        # uncommon: a green ranger's coat with a hooded cloak
        "armor_03": Outfit(GREEN, GREEN_DARK, trousers=WOOD, trousers_dark=WOOD_DARK, hem="long",
                           trim=WOOD_DARK, belt=WOOD_DARK, gloves=WOOD, gloves_dark=WOOD_DARK),
        # uncommon: studded leather with spiked shoulders (it bites back)
        "armor_04": Outfit(WOOD_DARK, "#4A2E18", sleeve=WOOD, sleeve_dark=WOOD_DARK, trousers="#4E5A66",
                           trousers_dark="#36404A", studs=STEEL, pads=STEEL, pads_dark=STEEL_DARK, spikes=True,
                           belt=OUTLINE, buckle=STEEL),
        # rare: a merchant's blue coat with gold coins for buttons (hits pay out)
        "armor_05": Outfit(GEM, GEM_DARK, trousers="#2E4A6B", trousers_dark="#1F334A", hem="long", trim=GOLD,
                           coins=True, collar=GOLD, belt=WOOD_DARK),
        # rare: a frost cloak over pale mail (it freezes who hits it)
        "armor_06": Outfit("#E9F7FF", ICE_DARK, sleeve=ICE, sleeve_dark=ICE_DARK, trousers="#5F7F99",
                           trousers_dark="#43596B", snow=True, trim=ICE, collar=WHITE, belt=STEEL_DARK,
                           buckle=ICE, greaves=STEEL, greaves_dark=STEEL_DARK),
        # epic: purple knight's plates with gold trim
        "armor_07": Outfit(PURPLE, PURPLE_DARK, sleeve=PURPLE, sleeve_dark=PURPLE_DARK, trousers="#3B2A4F",
                           trousers_dark="#281C37", plates=True, hem="skirt", trim=GOLD, pads=GOLD,
                           pads_dark=GOLD_DARK, gloves=STEEL, gloves_dark=STEEL_DARK, greaves=PURPLE,
                           greaves_dark=PURPLE_DARK, belt=GOLD_DARK, buckle=CRIT),
        # legendary: golden plate with a flame-red cloak and a phoenix emblem (a second life)
        "armor_08": Outfit(GOLD, GOLD_DARK, sleeve=GOLD, sleeve_dark=GOLD_DARK, trousers=RED, trousers_dark=RED_DARK,
                           plates=True, hem="skirt", trim=FIRE, pads=GOLD, pads_dark=GOLD_DARK, emblem=FIRE,
                           emblem_dark=CRIT, gloves=GOLD, gloves_dark=GOLD_DARK, greaves=GOLD,
                           greaves_dark=GOLD_DARK, belt=RED_DARK, buckle=CRIT, boots=RED_DARK,
                           boots_dark="#5E1810"),
    }


def capes():
    """Cloaks by armor (drawn only in those skins)."""
    return {
        "armor_01": cape(BLUE, BLUE_DARK, PARCHMENT, "armors/armor_01/cape"),
        "armor_03": cape(GREEN, GREEN_DARK, WOOD, "armors/armor_03/cape", hood=True),
        "armor_05": cape(BLUE_DARK, "#1F4476", GOLD, "armors/armor_05/cape"),
        "armor_06": cape(ICE, ICE_DARK, WHITE, "armors/armor_06/cape", hood=True),
        "armor_07": cape(RED_DARK, "#5E1810", GOLD, "armors/armor_07/cape"),
        "armor_08": cape(CRIT, RED_DARK, GOLD, "armors/armor_08/cape", lining=FIRE),
    }
