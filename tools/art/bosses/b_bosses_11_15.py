"""Bosses 11 to 15: the shield-bearer, the laser golem, the healer, the tree guardian and the
teleporting mage. Each function returns the boss's `Look`; coordinates are skeleton space at rest."""

import math

from b_figure import back_arm, faces, fist, fist_pic, legs, limb
from b_kit import Pic, arc, capsule, oval
from b_rig import EASE, LAUNCH, Extra, Look, pulse
from svgkit import (GOLD, GOLD_DARK, HEAL, HEAL_DARK, OUTLINE, SKIN, SKIN_DARK, STEEL, STEEL_DARK, WHITE, WOOD,
                    WOOD_DARK)

WX, WY = LAUNCH


# ---- 11: the shield-bearer ---------------------------------------------------------------------------------
# A stout bearded guard with a shell of a round shield on its back, big as itself, and a heavy
# crossbow. Teal mail, bronze fittings.

TEAL, TEAL_DARK = "#2FA39A", "#1E736C"
BRONZE, BRONZE_DARK = "#D98E3A", "#A5621F"
BEARD, BEARD_DARK = "#E8E0D0", "#B9AE98"


def boss_11():
    p, neck = (0, 72), (6, 166)
    pics = legs((-14, 70), (14, 70), "#5B6B73", "#3F4C53", BRONZE_DARK, "#7A4714",
                width=16, toe=14, knee=(STEEL, STEEL_DARK))
    t = Pic("torso", p)
    body = [(-38, 62), (38, 62), (46, 100), (44, 140), (30, 170), (0, 178), (-32, 170), (-46, 140), (-46, 100)]
    t.blob(body, TEAL, [(-60, 40), (-18, 40), (-24, 120), (-14, 190), (-60, 190)], TEAL_DARK, tension=0.35)
    for y in (92, 112, 132, 152):  # mail rows
        t.line([(-36 + abs(152 - y) * 0.05, y), (40, y)], TEAL_DARK, 2.2)
    t.shape([(-46, 70), (46, 70), (46, 86), (-46, 86)], BRONZE_DARK)
    t.shape([(12, 66), (30, 66), (30, 90), (12, 90)], GOLD, width=2.4)
    t.shape([(-20, 150), (30, 174), (36, 166), (-14, 140)], BRONZE, width=2.4)  # the shield's strap
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.blob([(-30, 178), (30, 176), (38, 200), (30, 236), (0, 248), (-30, 236), (-38, 206)], SKIN,
           [(-50, 150), (-8, 150), (-14, 260), (-50, 260)], SKIN_DARK)
    # The beard: a broad white fan down the chest, braided at its tip.
    h.blob([(-6, 196), (40, 196), (44, 172), (34, 146), (20, 128), (8, 144), (-10, 168)], BEARD,
           [(-20, 120), (16, 120), (12, 170), (-20, 200)], BEARD_DARK, tension=0.4)
    h.shape(capsule(20, 128, 22, 114, 5), BRONZE, width=2.2)
    # The helmet: a bronze dome with a nose guard and two short horns.
    h.blob([(-38, 206), (-36, 232), (-18, 252), (8, 256), (32, 246), (42, 222), (42, 210)], BRONZE,
           [(-50, 190), (-10, 190), (-14, 270), (-50, 270)], BRONZE_DARK, tension=0.4)
    h.shape([(-40, 204), (44, 208), (44, 218), (-40, 214)], BRONZE_DARK, width=2.4)
    h.shape([(24, 212), (32, 212), (30, 190), (26, 190)], BRONZE_DARK, width=2.4)
    for side in (-1, 1):
        base = (4 + side * 30, 244)
        h.blob([base, (base[0] + side * 22, base[1] + 26), (base[0] + side * 8, base[1] + 2)], BEARD,
               [(base[0] - 20, base[1] - 10), (base[0] + 20, base[1] - 10), (base[0] + 20, base[1] + 4),
                (base[0] - 20, base[1] + 4)], BEARD_DARK, tension=0.2)
    h.dot(4, 240, 4, GOLD)
    pics["head_art"] = h

    upper, fore = 46, 44
    pics["arm_upper"] = limb("arm_upper", upper, 13, 11, TEAL, TEAL_DARK, pad=(BRONZE, BRONZE_DARK))
    pics["arm_fore"] = limb("arm_fore", fore, 11, 10, SKIN, SKIN_DARK, cuff=BRONZE)
    ab = back_arm((-22, 150), (-30, 98), 12, TEAL_DARK)
    fist(ab, -31, 92, SKIN_DARK, "#B98460", 11)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # a heavy crossbow: the stock along the aim, steel limbs at its nose
    w.shape([(WX - 34, WY - 8), (WX + 30, WY - 5), (WX + 30, WY + 5), (WX - 30, WY + 6), (WX - 40, WY - 2)],
            WOOD, [(WX - 50, WY - 20), (WX + 40, WY - 20), (WX + 40, WY - 1), (WX - 50, WY - 1)], WOOD_DARK)
    w.line([(WX + 24, WY + 44), (WX + 36, WY + 20), (WX + 34, WY), (WX + 36, WY - 20), (WX + 24, WY - 44)],
           STEEL_DARK, 9, smooth=True)
    w.line([(WX + 24, WY + 44), (WX + 36, WY + 20), (WX + 34, WY), (WX + 36, WY - 20), (WX + 24, WY - 44)],
           STEEL, 4, smooth=True)
    w.line([(WX + 24, WY + 44), (WX + 8, WY), (WX + 24, WY - 44)], "#F3E2B8", 1.8)
    w.shape([(WX + 26, WY - 6), (WX + 40, WY - 6), (WX + 40, WY + 6), (WX + 26, WY + 6)], BRONZE, width=2.4)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX, WY, SKIN, SKIN_DARK, 11)
    pics["flash"] = muzzle_flash((WX + 44, WY), "#FFF6B0", BRONZE)

    shield = Pic("big_shield", (-34, 150))
    cx, cy, r = -34, 150, 74
    shield.ellipse(cx, cy, r, r, BRONZE, [(cx - 90, cy - 90), (cx + 20, cy - 90), (cx - 10, cy), (cx - 90, cy + 30)],
                   BRONZE_DARK)
    shield.ellipse(cx, cy, r - 12, r - 12, TEAL, [(cx - 90, cy - 90), (cx + 20, cy - 90), (cx - 10, cy),
                                                  (cx - 90, cy + 30)], TEAL_DARK, width=2.4)
    for k in range(6):  # a ring of bubbles: it raises a bubble ward
        a = [(cx + 40 * c, cy + 40 * s) for c, s in ((1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87),
                                                     (0.5, -0.87))][k]
        shield.ellipse(a[0], a[1], 10, 10, "#9BE7FF", width=2.2)
        shield.dot(a[0] + 3, a[1] + 3, 3, WHITE)
    shield.ellipse(cx, cy, 18, 18, GOLD, [(cx - 30, cy - 30), (cx + 5, cy - 30), (cx, cy), (cx - 30, cy + 5)],
                   GOLD_DARK)
    extras = [Extra("big_shield", shield, parent="torso", at=(-34, 150), layer="far")]

    return Look("boss_11", pelvis=p, hips=((-14, 70), (14, 70)), neck=neck, shoulder=(14, 150), arm=(upper, fore),
                back_shoulder=(-22, 150), pics=pics,
                faces=faces(neck, ((12, 218), (30, 219)), (24, 200), s=1.1, cheeks=None),
                head_box=oval(4, 214, 42, 42, 8), body_box=[(-44, 2), (44, 2), (48, 100), (36, 168), (-36, 168),
                                                            (-48, 100)],
                extras=extras, muzzle=(WX + 44, WY), lie=70,
                more=lambda rig: idle_extra(rig, "big_shield", rotate=[0, 1.5]))


def muzzle_flash(at, core, rim):
    """The flash at the nose of a weapon; its bone is scaled up only for a moment of "attack"."""
    x, y = at
    f = Pic("flash", at)
    star = []
    for i in range(12):
        r = 22 if i % 2 == 0 else 9
        a = math.radians(i * 30)
        star.append((x + r * math.cos(a), y + r * math.sin(a)))
    f.shape(star, rim, width=2.2)
    f.ellipse(x, y, 8, 8, core, outline=False)
    return f


def idle_extra(rig, bone, rotate=None, translate=None, period=2.0):
    """A breathing sway for an extra piece, in the idle loop."""
    keys = rig["animations"]["idle"]["bones"].setdefault(bone, {})
    half = period / 2
    if rotate:
        keys["rotate"] = [[0, rotate[0], EASE], [half, rotate[1], EASE], [period, rotate[0]]]
    if translate:
        keys["translate"] = [[0, 0, 0, EASE], [half, translate[0], translate[1], EASE], [period, 0, 0]]




# ---- 12: the laser golem ------------------------------------------------------------------------------------
# A blocky stone golem with one big red laser eye and an arm cannon whose muzzle is at (112, 100).

STONE, STONE_DARK = "#8A9BB0", "#5F6F84"
IRON, IRON_DARK = "#4E5A6B", "#343D4A"
LASER, LASER_DARK = "#FF3B3B", "#B81E1E"
MUZZLE = (112, 100)


def boss_12():
    p, neck = (0, 82), (4, 178)
    pics = legs((-18, 80), (16, 80), STONE, STONE_DARK, IRON, IRON_DARK, width=18, toe=12, knee=(IRON, IRON_DARK))
    t = Pic("torso", p)
    chest = [(-34, 70), (34, 70), (40, 110), (58, 168), (34, 186), (-36, 186), (-56, 168), (-42, 110)]
    t.shape(chest, STONE, [(-70, 60), (-20, 60), (-26, 196), (-70, 196)], STONE_DARK)
    t.shape([(-30, 74), (30, 74), (34, 98), (-34, 98)], IRON, [(-40, 60), (40, 60), (40, 84), (-40, 84)], IRON_DARK)
    for a, b in (((-40, 150), (-10, 140)), ((10, 176), (36, 160)), ((-20, 120), (0, 128))):  # cracks
        t.line([a, b], STONE_DARK, 2.4)
    t.ellipse(8, 140, 14, 14, IRON, width=2.4)
    t.glow(8, 140, 16, 16, LASER, 0.35)
    t.ellipse(8, 140, 8, 8, LASER, outline=False)
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.shape([(-34, 182), (36, 180), (44, 204), (42, 252), (28, 264), (-26, 264), (-38, 252), (-42, 204)], STONE,
            [(-60, 160), (-18, 160), (-24, 280), (-60, 280)], STONE_DARK)
    h.shape([(-44, 240), (44, 240), (44, 250), (-44, 250)], IRON, width=2.4)
    h.line([(-26, 264), (-30, 284)], IRON_DARK, 5)  # a little antenna spike
    h.dot(-30, 286, 5, LASER)
    h.ellipse(14, 214, 24, 24, IRON, [(-20, 180), (30, 180), (10, 214), (-20, 230)], IRON_DARK)
    pics["head_art"] = h

    upper, fore = 44, 42
    pics["arm_upper"] = limb("arm_upper", upper, 15, 13, STONE, STONE_DARK, pad=(IRON, IRON_DARK))
    pics["arm_fore"] = limb("arm_fore", fore, 13, 14, STONE, STONE_DARK, cuff=IRON)
    ab = back_arm((-26, 162), (-36, 104), 15, STONE_DARK)
    ab.shape([(-50, 96), (-24, 96), (-22, 78), (-52, 78)], IRON_DARK)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # the cannon the fore arm ends in: barrel centre on y = 100
    mx, my = MUZZLE
    w.shape([(WX - 22, my - 16), (mx - 14, my - 13), (mx - 14, my + 13), (WX - 22, my + 18), (WX - 30, my + 8),
             (WX - 30, my - 8)], IRON, [(WX - 40, my - 30), (mx, my - 30), (mx, my - 4), (WX - 40, my - 4)],
            IRON_DARK)
    for x in (WX + 6, WX + 28, WX + 48):
        w.shape([(x, my - 15), (x + 8, my - 15), (x + 8, my + 15), (x, my + 15)], STONE, width=2.4)
    w.shape([(mx - 16, my - 17), (mx, my - 14), (mx, my + 14), (mx - 16, my + 17)], STONE_DARK)
    w.glow(mx + 2, my, 12, 12, LASER, 0.4)
    w.ellipse(mx - 1, my, 6, 10, LASER, width=2.2)
    pics["weapon"] = w
    hand = Pic("hand", (WX, WY))  # the clamp round the cannon
    hand.shape([(WX - 14, WY - 30), (WX + 4, WY - 30), (WX + 6, WY + 6), (WX - 16, WY + 6)], STONE,
               [(WX - 30, WY - 40), (WX + 10, WY - 40), (WX + 10, WY - 18), (WX - 30, WY - 18)], STONE_DARK)
    pics["hand"] = hand
    pics["flash"] = muzzle_flash(MUZZLE, "#FFFFFF", LASER)

    eye = (14, 214)
    fs = {}
    for key in ("face", "face_blink", "face_hurt", "face_dead"):
        f = Pic("face/" + key, neck)
        ex, ey = eye
        if key == "face":
            f.glow(ex, ey, 26, 26, LASER, 0.35)
            f.ellipse(ex, ey, 16, 16, LASER, [(ex - 20, ey - 20), (ex + 20, ey - 20), (ex + 20, ey - 4),
                                             (ex - 20, ey - 4)], LASER_DARK, width=2.4)
            f.ellipse(ex + 3, ey, 6, 6, "#FFE0E0", outline=False)
            f.dot(ex + 6, ey + 5, 2.5, WHITE)
        elif key == "face_blink":
            f.shape([(ex - 16, ey - 3), (ex + 16, ey - 3), (ex + 16, ey + 3), (ex - 16, ey + 3)], LASER_DARK,
                    width=2.4)
        elif key == "face_hurt":
            f.ellipse(ex, ey, 16, 7, LASER, width=2.4)
            f.line([(ex - 20, ey + 14), (ex + 16, ey + 6)], OUTLINE, 3)
        else:
            f.ellipse(ex, ey, 16, 16, "#5A4848", width=2.4)
            f.line([(ex - 9, ey + 9), (ex + 9, ey - 9)], OUTLINE, 3)
            f.line([(ex - 9, ey - 9), (ex + 9, ey + 9)], OUTLINE, 3)
        fs[key] = f

    return Look("boss_12", pelvis=p, hips=((-18, 80), (16, 80)), neck=neck, shoulder=(18, 166), arm=(upper, fore),
                back_shoulder=(-26, 162), pics=pics, faces=fs, head_box=[(-40, 184), (44, 184), (46, 250),
                                                                          (30, 266), (-30, 266), (-42, 250)],
                body_box=[(-42, 2), (42, 2), (56, 168), (34, 184), (-36, 184), (-56, 168)],
                muzzle=MUZZLE, events=[(0.2, "shot_lazer")], more=lambda rig: pulse(rig, "face", "ffc0c0ff"))


# ---- 13: the healer -------------------------------------------------------------------------------------------
# A plump druid in green robes with a white hood and a leaf wreath; a tall living staff taller than
# itself and a glowing green heal orb in the other hand.

LEAF, LEAF_DARK = "#7ED957", "#4FA331"
CREAM, CREAM_DARK = "#F3E2B8", "#D8BF86"


def boss_13():
    p, neck = (0, 78), (4, 168)
    pics = legs((-14, 40), (14, 40), HEAL_DARK, "#15683A", WOOD, WOOD_DARK, width=13, toe=12)
    t = Pic("torso", p)
    robe = [(-54, 18), (54, 18), (44, 80), (36, 140), (24, 172), (-24, 172), (-36, 140), (-44, 80)]
    t.blob(robe, HEAL, [(-70, 0), (-20, 0), (-12, 180), (-70, 180)], HEAL_DARK, tension=0.3)
    t.shape([(-56, 16), (56, 16), (54, 28), (-54, 28)], CREAM, width=2.4)
    t.line([(6, 168), (10, 100), (4, 28)], CREAM, 5)
    t.shape([(-40, 100), (42, 104), (42, 114), (-40, 110)], WOOD_DARK, width=2.4)  # the rope belt
    t.shape([(10, 100), (18, 82), (24, 100)], CREAM, width=2)
    for x, y in ((-30, 60), (30, 52), (-14, 130)):  # leaf motifs on the robe
        t.blob([(x, y - 8), (x + 8, y), (x, y + 10), (x - 8, y)], LEAF, width=2)
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.blob([(-42, 170), (40, 170), (46, 210), (30, 250), (0, 262), (-34, 252), (-48, 214)], CREAM,
           [(-60, 150), (-14, 150), (-20, 270), (-60, 270)], CREAM_DARK, tension=0.4)  # the hood
    h.blob([(-12, 180), (36, 180), (40, 212), (30, 236), (4, 240), (-14, 226)], SKIN,
           [(-30, 160), (2, 160), (0, 250), (-30, 250)], SKIN_DARK, tension=0.4)
    for i, (x, y) in enumerate(((-30, 240), (-14, 254), (4, 260), (22, 254), (36, 240))):  # the wreath
        h.blob([(x - 10, y), (x, y + 10), (x + 10, y), (x, y - 7)], LEAF if i % 2 else LEAF_DARK, width=2.2)
    h.blob([(-6, 190), (38, 188), (34, 170), (14, 160), (-2, 170)], WHITE, [(-20, 150), (10, 150), (10, 200),
                                                                           (-20, 200)], CREAM, tension=0.45)
    pics["head_art"] = h

    upper, fore = 44, 44
    pics["arm_upper"] = limb("arm_upper", upper, 13, 11, HEAL, HEAL_DARK)
    pics["arm_fore"] = limb("arm_fore", fore, 11, 12, HEAL, HEAL_DARK, cuff=CREAM)
    ab = back_arm((-24, 150), (-50, 112), 12, HEAL_DARK)
    fist(ab, -54, 106, SKIN_DARK, "#B98460", 11)
    pics["arm_back"] = ab

    staff = Pic("staff", (-24, 150))
    sx = -54
    staff.shape(capsule(sx - 6, 6, sx + 2, 268, 6), WOOD, [(sx - 30, 0), (sx - 2, 0), (sx + 4, 280), (sx - 30, 280)],
                WOOD_DARK)
    staff.line([(sx - 4, 240), (sx - 16, 262), (sx - 8, 290), (sx + 8, 300), (sx + 22, 288), (sx + 20, 262),
                (sx + 4, 250)], WOOD_DARK, 8, smooth=True)  # the staff's head grows into a ring
    staff.line([(sx - 4, 240), (sx - 16, 262), (sx - 8, 290), (sx + 8, 300), (sx + 22, 288), (sx + 20, 262),
                (sx + 4, 250)], WOOD, 3.5, smooth=True)
    staff.glow(sx + 3, 274, 24, 24, HEAL, 0.35)
    staff.ellipse(sx + 3, 274, 10, 10, HEAL, [(sx - 12, 258), (sx + 5, 258), (sx + 1, 276), (sx - 12, 280)],
                  HEAL_DARK, width=2.2)
    staff.dot(sx + 6, 278, 3, WHITE)
    for dx, dy, tilt in ((sx - 20, 248, -1), (sx + 22, 252, 1), (sx - 14, 292, -1), (sx + 26, 296, 1)):
        staff.blob([(dx, dy), (dx + 10 * tilt, dy + 12), (dx + 20 * tilt, dy + 2), (dx + 8 * tilt, dy - 5)], LEAF,
                   width=2.2)

    w = Pic("weapon", (WX, WY))  # the heal orb, cupped in the hand
    w.glow(WX + 14, WY + 8, 26, 26, HEAL, 0.35)
    w.ellipse(WX + 14, WY + 8, 15, 15, "#BFF5D2", [(WX - 4, WY - 10), (WX + 30, WY - 10), (WX + 14, WY + 8),
                                                    (WX - 4, WY + 14)], HEAL, width=2.4)
    w.shape([(WX + 10, WY + 2), (WX + 18, WY + 2), (WX + 18, WY + 6), (WX + 22, WY + 6), (WX + 22, WY + 12),
             (WX + 18, WY + 12), (WX + 18, WY + 16), (WX + 10, WY + 16), (WX + 10, WY + 12), (WX + 6, WY + 12),
             (WX + 6, WY + 6), (WX + 10, WY + 6)], WHITE, width=1.6)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX, WY - 4, SKIN, SKIN_DARK, 11)
    pics["flash"] = muzzle_flash((WX + 30, WY + 8), "#FFFFFF", HEAL)

    extras = [Extra("staff", staff, parent="arm_back", at=(-24, 150), layer="back", bone="arm_back")]
    return Look("boss_13", pelvis=p, hips=((-14, 40), (14, 40)), neck=neck, shoulder=(16, 150), arm=(upper, fore),
                back_shoulder=(-24, 150), pics=pics,
                faces=faces(neck, ((14, 214), (30, 214)), (24, 198), s=1.0),
                head_box=oval(2, 214, 44, 44, 8), body_box=[(-52, 2), (52, 2), (44, 80), (28, 168), (-28, 168),
                                                            (-44, 80)],
                extras=extras, muzzle=(WX + 30, WY + 8), more=lambda rig: pulse(rig, "weapon", "ffffffa0"))


# ---- 14: the tree guardian ---------------------------------------------------------------------------------
# A walking oak: a bark trunk on root feet, branch arms, and a big round pale-wood face in a leafy
# crown with glowing eyes. Only its head can be hurt, so the head is the brightest, roundest thing.

BARK, BARK_DARK = "#8A5A2B", "#5E3B18"
HEART, HEART_DARK = "#E9C48A", "#C79A5A"
CROWN, CROWN_DARK = "#5DBB63", "#3E8E41"
EYE_GLOW = "#FFE14D"


def boss_14():
    p, neck = (0, 70), (6, 178)
    pics = {}
    for name, hip, back in (("leg_back", (-20, 70), True), ("leg_front", (18, 70), False)):
        lp = Pic(name, hip)
        hx, hy = hip
        fill, dark = (BARK_DARK, "#43290F") if back else (BARK, BARK_DARK)
        lp.blob([(hx - 16, hy + 6), (hx + 16, hy + 6), (hx + 14, 22), (hx + 34, 2), (hx + 18, -2), (hx + 2, 8),
                 (hx - 12, -2), (hx - 28, 2), (hx - 14, 22)], fill, [(hx - 40, -10), (hx - 4, -10), (hx - 4, hy + 10),
                                                                      (hx - 40, hy + 10)], dark, tension=0.25)
        pics[name] = lp
    t = Pic("torso", p)
    trunk = [(-40, 56), (40, 56), (46, 110), (40, 160), (26, 186), (-26, 186), (-42, 160), (-48, 110)]
    t.blob(trunk, BARK, [(-70, 40), (-20, 40), (-14, 200), (-70, 200)], BARK_DARK, tension=0.3)
    for pts in (((-30, 70), (-26, 110), (-32, 150)), ((14, 64), (20, 100), (12, 130)), ((32, 120), (28, 170))):
        t.line(list(pts), BARK_DARK, 3, smooth=True)
    t.ellipse(-6, 118, 9, 12, "#3B2410", width=2.4)  # a knot hole
    t.blob([(22, 150), (40, 160), (34, 176), (18, 166)], CROWN, width=2.2)
    pics["torso"] = t

    h = Pic("head_art", neck)
    cx, cy = 8, 232
    for i, (x, y, r) in enumerate(((-42, 228, 26), (-30, 262, 26), (2, 280, 26), (36, 266, 26), (52, 234, 24),
                                   (44, 200, 20), (-44, 196, 20), (-12, 286, 18))):
        h.ellipse(x, y, r, r * 0.9, CROWN if i % 2 else CROWN_DARK, width=2.6)
    h.ellipse(cx, cy, 46, 44, HEART, [(cx - 60, cy - 60), (cx - 10, cy - 60), (cx - 18, cy + 60), (cx - 60, cy + 60)],
              HEART_DARK)
    h.oval_ring(cx, cy, 34, 32, HEART_DARK, 2.4)
    h.oval_ring(cx, cy, 20, 18, HEART_DARK, 2)
    for x, y in ((-28, 270), (40, 272)):
        h.dot(x, y, 4, "#FF6B6B")  # berries
    pics["head_art"] = h

    upper, fore = 46, 44
    pics["arm_upper"] = limb("arm_upper", upper, 12, 10, BARK, BARK_DARK)
    pics["arm_fore"] = limb("arm_fore", fore, 10, 9, BARK, BARK_DARK)
    ab = Pic("arm_back", (-30, 160))
    ab.blob([(-40, 170), (-20, 168), (-40, 110), (-58, 86), (-64, 100), (-48, 118)], BARK_DARK, tension=0.3)
    ab.blob([(-64, 96), (-80, 110), (-72, 86)], CROWN_DARK, width=2.2)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # a bow grown from a bent bough, leaves at its tips
    w.line([(WX + 4, WY + 56), (WX + 20, WY + 30), (WX + 24, WY), (WX + 20, WY - 30), (WX + 4, WY - 56)],
           BARK_DARK, 10, smooth=True)
    w.line([(WX + 4, WY + 56), (WX + 20, WY + 30), (WX + 24, WY), (WX + 20, WY - 30), (WX + 4, WY - 56)],
           BARK, 5, smooth=True)
    w.line([(WX + 4, WY + 56), (WX - 6, WY), (WX + 4, WY - 56)], "#F3E2B8", 1.8)
    for x, y, d in ((WX + 4, WY + 56, 1), (WX + 4, WY - 56, -1)):
        w.blob([(x, y), (x + 14, y + 8 * d), (x + 6, y + 18 * d), (x - 4, y + 8 * d)], CROWN, width=2.2)
    pics["weapon"] = w
    hand = Pic("hand", (WX, WY))
    hand.blob([(WX - 12, WY + 8), (WX + 14, WY + 10), (WX + 16, WY - 8), (WX - 10, WY - 10)], BARK,
              [(WX - 20, WY - 20), (WX + 20, WY - 20), (WX + 20, WY - 3), (WX - 20, WY - 3)], BARK_DARK)
    pics["hand"] = hand
    pics["flash"] = muzzle_flash((WX + 30, WY), "#FFF6B0", CROWN)

    fs = faces(neck, ((-6, 238), (24, 238)), (10, 210), s=1.5, iris="#3B2410", cheeks=None, glow=EYE_GLOW)
    return Look("boss_14", pelvis=p, hips=((-20, 70), (18, 70)), neck=neck, shoulder=(18, 164), arm=(upper, fore),
                back_shoulder=(-30, 160), pics=pics, faces=fs,
                head_box=oval(8, 232, 48, 46, 8), body_box=[(-46, 2), (46, 2), (46, 110), (28, 180), (-28, 180),
                                                            (-48, 110)],
                muzzle=(WX + 30, WY))


# ---- 15: the teleporting mage ----------------------------------------------------------------------------
# A mage in a starry cyan robe and a tall crooked hat, standing in a glowing portal ring that spins
# under its feet; its wand tip is a swirl.

CYAN, CYAN_DARK = "#2FB8D9", "#1E7F99"
NIGHT, NIGHT_DARK = "#3B4FB8", "#28358A"
PORTAL, PORTAL_2 = "#B36BFF", "#6FF0FF"


def boss_15():
    p, neck = (0, 78), (4, 166)
    pics = legs((-12, 44), (12, 44), NIGHT_DARK, "#1C2566", NIGHT, NIGHT_DARK, width=12, toe=14)
    t = Pic("torso", p)
    robe = [(-48, 24), (50, 24), (40, 90), (30, 150), (20, 170), (-22, 170), (-32, 150), (-40, 90)]
    t.blob(robe, CYAN, [(-70, 0), (-16, 0), (-10, 180), (-70, 180)], CYAN_DARK, tension=0.3)
    t.shape([(-50, 22), (52, 22), (50, 34), (-48, 34)], NIGHT, width=2.4)
    for x, y in ((-20, 60), (24, 70), (-6, 120), (22, 130), (-28, 100)):
        star = [(x + 7 * math.cos(math.radians(90 + 72 * k)) * (1 if k % 1 == 0 else 1),
                 y + 7 * math.sin(math.radians(90 + 72 * k))) for k in (0, 2, 4, 1, 3)]
        t.flat(star, GOLD)
    t.shape([(-32, 110), (34, 112), (34, 122), (-32, 120)], NIGHT_DARK, width=2.2)
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.blob([(-30, 172), (32, 172), (40, 200), (30, 230), (0, 238), (-30, 230), (-38, 200)], SKIN,
           [(-50, 150), (-10, 150), (-16, 250), (-50, 250)], SKIN_DARK, tension=0.4)
    h.blob([(-36, 190), (-40, 222), (-20, 226), (-24, 196)], "#E8F4FF", tension=0.3)  # white hair
    # The tall crooked hat, its tip bent back.
    h.blob([(-50, 222), (58, 222), (60, 232), (-52, 234)], NIGHT, [(-60, 210), (60, 210), (60, 226), (-60, 226)],
           NIGHT_DARK, tension=0.2)
    h.shape([(-30, 230), (36, 230), (20, 264), (0, 286), (-24, 294), (-44, 286), (-22, 272), (-20, 256)], NIGHT,
            [(-60, 220), (-8, 220), (-10, 320), (-60, 320)], NIGHT_DARK, smooth=True, tension=0.3)
    h.shape([(-28, 232), (34, 232), (32, 244), (-26, 244)], PORTAL, width=2.2)
    h.dot(-44, 286, 6, GOLD)
    # The beard of a traveller.
    h.blob([(8, 190), (40, 192), (36, 168), (22, 150), (10, 164)], "#E8F4FF", [(0, 140), (20, 140), (18, 200),
                                                                               (0, 200)], "#BFD4EA")
    pics["head_art"] = h

    upper, fore = 42, 42
    pics["arm_upper"] = limb("arm_upper", upper, 12, 10, CYAN, CYAN_DARK)
    pics["arm_fore"] = limb("arm_fore", fore, 10, 12, CYAN, CYAN_DARK, cuff=NIGHT)
    ab = back_arm((-22, 150), (-38, 116), 11, CYAN_DARK)
    fist(ab, -42, 110, SKIN_DARK, "#B98460", 10)
    ab.glow(-46, 118, 14, 14, PORTAL_2, 0.4)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # a wand with a swirl at its tip
    w.shape(capsule(WX - 16, WY, WX + 34, WY, 4), WOOD_DARK)
    w.glow(WX + 42, WY, 18, 18, PORTAL_2, 0.4)
    w.line(arc(WX + 42, WY, 11, 11, 0, 300, 10), PORTAL, 5, smooth=True)
    w.line(arc(WX + 42, WY, 5, 5, 0, 300, 8), PORTAL_2, 3, smooth=True)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX, WY, SKIN, SKIN_DARK, 10)
    pics["flash"] = muzzle_flash((WX + 44, WY), "#FFFFFF", PORTAL)

    ring = Pic("portal", (0, 4))
    ring.glow(0, 6, 82, 20, PORTAL, 0.25)
    ring.oval_ring(0, 6, 74, 16, PORTAL, 6)
    ring.oval_ring(0, 6, 60, 11, PORTAL_2, 3)
    for k in range(6):
        a = math.radians(k * 60 + 15)
        ring.dot(74 * math.cos(a), 6 + 16 * math.sin(a), 3.5, WHITE)
    extras = [Extra("portal", ring, parent="root", at=(0, 4), layer="far", flash=False)]

    def more(rig):
        idle_extra(rig, "portal", rotate=None, translate=None)
        rig["animations"]["idle"]["bones"]["portal"] = {
            "scale": [[0, 1, 1, EASE], [1.0, 1.08, 1.12, EASE], [2.0, 1, 1]]}
        rig["animations"]["idle"]["slots"]["portal"] = {"color": [[0, "ffffffff", EASE], [1.0, "ffffffa0", EASE],
                                                                  [2.0, "ffffffff"]]}

    return Look("boss_15", pelvis=p, hips=((-12, 44), (12, 44)), neck=neck, shoulder=(14, 150), arm=(upper, fore),
                back_shoulder=(-22, 150), pics=pics,
                faces=faces(neck, ((12, 206), (28, 206)), (22, 192), s=1.0),
                head_box=[(-38, 174), (40, 174), (44, 206), (40, 262), (-40, 262), (-42, 206)],
                body_box=[(-46, 2), (48, 2), (40, 90), (24, 166), (-24, 166), (-40, 90)],
                extras=extras, muzzle=(WX + 44, WY), more=more)


LOOKS = {"boss_11": boss_11, "boss_12": boss_12, "boss_13": boss_13, "boss_14": boss_14, "boss_15": boss_15}
