"""Bosses 16 to 20: the twin mage, the drone master, the armoured one, the summoner and the shield
wielder. Each function returns the boss's `Look`; coordinates are skeleton space at rest."""

import math

from b_bosses_11_15 import idle_extra, muzzle_flash
from b_figure import back_arm, faces, fist, fist_pic, legs, limb
from b_kit import Pic, arc, capsule, oval
from b_rig import EASE, IN, LAUNCH, OUT, WHITE as KEY_WHITE, CLEAR, Extra, Look, r2
from svgkit import FIRE, FIRE_DARK, GOLD, GOLD_DARK, OUTLINE, SKIN, SKIN_DARK, STEEL, STEEL_DARK, WHITE

WX, WY = LAUNCH


# ---- 16: the twin mage --------------------------------------------------------------------------------------
# A harlequin mage in magenta and silver, its face half a white mask, a crescent on its cap and a
# hand mirror for a wand. Its illusion wears the skin "armor_00": the same figure, ghostly violet.

MAGENTA, MAGENTA_DARK = "#D64BA0", "#9C2F72"
SILVER, SILVER_DARK = "#DDE3EA", "#A9B3BF"
MIRROR = "#BFEFFF"
ILLUSION = "b98cffa6"  # a violet see-through tint: what the illusion's skin multiplies every picture by


def boss_16():
    p, neck = (0, 84), (4, 170)
    pics = legs((-12, 82), (12, 82), SILVER, SILVER_DARK, MAGENTA, MAGENTA_DARK, width=12, toe=20)
    t = Pic("torso", p)
    coat = [(-40, 50), (40, 50), (36, 110), (40, 160), (24, 176), (-24, 176), (-40, 160), (-36, 110)]
    t.blob(coat, MAGENTA, [(-60, 40), (-14, 40), (-10, 190), (-60, 190)], MAGENTA_DARK, tension=0.3)
    for k, (x, y) in enumerate(((-18, 80), (8, 80), (-5, 110), (21, 110), (-18, 140), (8, 140))):  # diamonds
        t.shape([(x, y - 14), (x + 12, y), (x, y + 14), (x - 12, y)], SILVER if k % 2 else "#7A2A8E", width=2.2)
    t.blob([(-30, 172), (30, 172), (40, 186), (0, 180), (-40, 186)], SILVER, tension=0.3)  # ruff collar
    t.shape([(-42, 60), (42, 60), (42, 70), (-42, 70)], GOLD_DARK, width=2.2)
    # Coat tails below the belt.
    t.shape([(-40, 56), (-46, 20), (-30, 30), (-18, 10), (-10, 56)], MAGENTA_DARK, width=2.6)
    t.shape([(10, 56), (20, 12), (30, 30), (46, 22), (40, 56)], MAGENTA_DARK, width=2.6)
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.blob([(-32, 176), (34, 176), (42, 204), (32, 236), (0, 244), (-32, 236), (-40, 204)], SKIN,
           [(-50, 160), (-10, 160), (-16, 250), (-50, 250)], SKIN_DARK, tension=0.4)
    # The mask covers the front half of the face: one side is the mage, the other its double.
    h.blob([(8, 180), (34, 178), (42, 204), (34, 234), (8, 240)], WHITE, [(8, 170), (20, 170), (20, 250), (8, 250)],
           SILVER, tension=0.35)
    # A two-pointed cap, one point in each of its colours: the mage and its double. The points
    # droop outward to bells, a crescent between them.
    for side, fill, dark in ((-1, "#7A2A8E", "#55206A"), (1, MAGENTA, MAGENTA_DARK)):
        def mx(x):
            return 6 + side * (x - 6)
        point = [(mx(2), 236), (mx(24), 250), (mx(46), 268), (mx(66), 270), (mx(78), 252), (mx(64), 256),
                 (mx(48), 250), (mx(36), 232)]
        h.blob(point if side > 0 else point[::-1], fill, [(mx(30), 200), (mx(90), 200), (mx(90), 256),
                                                          (mx(30), 256)], dark, tension=0.35)
        h.ellipse(mx(78), 246, 7, 7, GOLD, [(mx(70), 236), (mx(86), 236), (mx(86), 244), (mx(70), 244)], GOLD_DARK,
                  width=2.2)
    h.blob([(-38, 222), (-30, 246), (6, 256), (42, 246), (48, 222), (6, 232)], "#7A2A8E",
           [(-50, 220), (6, 220), (6, 270), (-50, 270)], "#55206A", tension=0.3)  # the cap's band
    h.line(arc(6, 270, 14, 14, 200, 340, 8), GOLD_DARK, 8, smooth=True)  # the crescent
    h.line(arc(6, 270, 14, 14, 200, 340, 8), GOLD, 3.5, smooth=True)
    pics["head_art"] = h

    upper, fore = 44, 42
    pics["arm_upper"] = limb("arm_upper", upper, 12, 10, MAGENTA, MAGENTA_DARK, pad=(SILVER, SILVER_DARK))
    pics["arm_fore"] = limb("arm_fore", fore, 10, 11, MAGENTA, MAGENTA_DARK, cuff=SILVER)
    ab = back_arm((-22, 156), (-34, 112), 11, MAGENTA_DARK)
    fist(ab, -36, 106, SILVER_DARK, "#7F8A96", 10)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # the hand mirror, its glass facing the foe
    w.shape(capsule(WX - 12, WY, WX + 14, WY, 5), GOLD_DARK)
    w.ellipse(WX + 34, WY, 16, 24, GOLD, [(WX + 10, WY - 30), (WX + 50, WY - 30), (WX + 50, WY - 8),
                                          (WX + 10, WY - 8)], GOLD_DARK)
    w.ellipse(WX + 34, WY, 10, 17, MIRROR, [(WX + 20, WY - 20), (WX + 34, WY - 20), (WX + 30, WY + 20),
                                            (WX + 20, WY + 20)], "#8FD3FF", width=2.2)
    w.line([(WX + 36, WY + 10), (WX + 40, WY + 2)], WHITE, 2.6)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX, WY, SILVER, SILVER_DARK, 10)
    pics["flash"] = muzzle_flash((WX + 50, WY), "#FFFFFF", "#C77DFF")

    def more(rig):
        # The illusion: every picture of the default skin again, tinted violet and see-through.
        tinted = {}
        for slot, entries in rig["skins"]["default"].items():
            for key, entry in entries.items():
                if "part" in entry:
                    tinted.setdefault(slot, {})[key] = dict(entry, color=ILLUSION)
        rig["skins"]["armor_00"] = tinted

    return Look("boss_16", pelvis=p, hips=((-12, 82), (12, 82)), neck=neck, shoulder=(16, 156), arm=(upper, fore),
                back_shoulder=(-22, 156), pics=pics,
                faces=faces(neck, ((10, 212), (28, 212)), (22, 194), s=1.0, angry=2.5),
                head_box=[(-42, 178), (44, 178), (46, 214), (38, 258), (-38, 258), (-44, 214)],
                body_box=[(-34, 2), (34, 2), (42, 110), (30, 176), (-30, 176), (-42, 110)],
                muzzle=(WX + 50, WY), more=more)


# ---- 17: the drone master --------------------------------------------------------------------------------
# An engineer in an orange jumpsuit and big goggles, a launch bay on its back with a tall antenna
# blinking at the top, and a remote blaster in hand.

JUMP, JUMP_DARK = "#F39C24", "#B96F0E"
METAL, METAL_DARK = "#7F8C99", "#55616D"
SIGNAL = "#6FF0FF"


def boss_17():
    p, neck = (0, 80), (6, 164)
    pics = legs((-14, 78), (14, 78), JUMP, JUMP_DARK, "#3D4650", "#272D34",
                width=14, toe=16, knee=(METAL, METAL_DARK))
    t = Pic("torso", p)
    suit = [(-36, 56), (36, 56), (40, 110), (36, 160), (22, 172), (-24, 172), (-38, 160), (-42, 110)]
    t.blob(suit, JUMP, [(-60, 40), (-14, 40), (-10, 190), (-60, 190)], JUMP_DARK, tension=0.3)
    t.shape([(-40, 70), (42, 70), (42, 82), (-40, 82)], "#3D4650", width=2.4)
    t.shape([(6, 110), (30, 110), (30, 134), (6, 134)], METAL, width=2.4)  # chest pocket with a screen
    t.shape([(10, 114), (26, 114), (26, 130), (10, 130)], SIGNAL, width=1.6)
    t.line([(4, 170), (4, 84)], JUMP_DARK, 3)  # the zip
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.blob([(-30, 170), (32, 170), (40, 198), (32, 228), (0, 236), (-30, 228), (-38, 198)], SKIN,
           [(-50, 150), (-10, 150), (-16, 246), (-50, 246)], SKIN_DARK, tension=0.4)
    h.blob([(-40, 212), (-34, 240), (0, 254), (34, 244), (44, 216), (0, 226)], JUMP,
           [(-50, 200), (-6, 200), (-6, 260), (-50, 260)], JUMP_DARK, tension=0.3)  # the cap
    h.shape([(30, 216), (60, 214), (58, 222), (32, 226)], JUMP_DARK, width=2.4)  # its visor
    h.shape([(-40, 200), (40, 204), (40, 214), (-40, 210)], "#3D4650", width=2.2)  # goggle strap
    for x in (12, 32):
        h.ellipse(x, 206, 11, 11, METAL, width=2.6)
        h.ellipse(x, 206, 7, 7, SIGNAL, outline=False)
        h.dot(x + 2, 208, 2.2, WHITE)
    h.ellipse(-30, 200, 8, 9, METAL, width=2.2)  # ear piece
    h.line([(-30, 200), (-12, 180)], OUTLINE, 2)
    pics["head_art"] = h

    upper, fore = 42, 42
    pics["arm_upper"] = limb("arm_upper", upper, 12, 10, JUMP, JUMP_DARK)
    pics["arm_fore"] = limb("arm_fore", fore, 10, 11, JUMP, JUMP_DARK, cuff="#3D4650")
    ab = back_arm((-22, 150), (-34, 108), 11, JUMP_DARK)
    fist(ab, -36, 102, "#3D4650", "#272D34", 10)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # the remote blaster: a chunky pistol with a dish on top
    w.shape([(WX - 10, WY - 4), (WX + 36, WY - 6), (WX + 40, WY + 10), (WX - 12, WY + 14)], METAL,
            [(WX - 20, WY - 20), (WX + 50, WY - 20), (WX + 50, WY + 2), (WX - 20, WY + 2)], METAL_DARK)
    w.shape([(WX + 36, WY - 3), (WX + 46, WY - 3), (WX + 46, WY + 7), (WX + 36, WY + 7)], "#3D4650", width=2.2)
    w.line([(WX + 6, WY + 14), (WX + 6, WY + 24)], OUTLINE, 2.4)
    w.line(arc(WX + 6, WY + 30, 9, 6, 200, 340, 6), OUTLINE, 3, smooth=True)
    w.dot(WX + 20, WY + 4, 3.5, SIGNAL)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX, WY - 2, "#3D4650", "#272D34", 10)
    pics["flash"] = muzzle_flash((WX + 50, WY + 2), "#FFFFFF", SIGNAL)

    bay = Pic("launch_bay", (-34, 130))  # the backpack: a launch bay with a docked rotor
    bay.shape([(-66, 70), (-20, 70), (-16, 176), (-62, 180)], METAL, [(-80, 60), (-44, 60), (-46, 190),
                                                                     (-80, 190)], METAL_DARK)
    bay.shape([(-60, 130), (-26, 130), (-26, 166), (-60, 166)], "#3D4650", width=2.4)
    bay.line([(-56, 148), (-30, 148)], SIGNAL, 3)
    bay.shape(capsule(-66, 184, -26, 184, 4), OUTLINE, width=1)
    bay.ellipse(-46, 184, 6, 4, METAL)
    for y in (88, 104):
        bay.shape([(-62, y), (-24, y), (-24, y + 8), (-62, y + 8)], JUMP, width=2)
    antenna = Pic("antenna", (-56, 178))
    antenna.line([(-56, 178), (-58, 290)], OUTLINE, 6)
    antenna.line([(-56, 178), (-58, 290)], METAL, 3)
    for y, r in ((236, 14), (260, 10)):
        antenna.line(arc(-58, y, r, 5, 180, 360, 6), METAL_DARK, 3, smooth=True)
    antenna.ellipse(-58, 294, 7, 7, "#FF3B3B", width=2.2)
    antenna.glow(-58, 294, 12, 12, "#FF3B3B", 0.35)
    extras = [Extra("launch_bay", bay, parent="torso", at=(-34, 130), layer="far"),
              Extra("antenna", antenna, parent="torso", at=(-56, 178), layer="far")]

    def more(rig):
        idle_extra(rig, "antenna", rotate=[-2, 4], period=2.0)
        rig["animations"]["idle"]["slots"]["antenna"] = {
            "color": [[0, KEY_WHITE, "stepped"], [0.5, "ffffffb0", "stepped"], [0.6, KEY_WHITE, "stepped"],
                      [1.5, "ffffffb0", "stepped"], [1.6, KEY_WHITE]]}

    return Look("boss_17", pelvis=p, hips=((-14, 78), (14, 78)), neck=neck, shoulder=(14, 150), arm=(upper, fore),
                back_shoulder=(-22, 150), pics=pics,
                faces=faces(neck, ((12, 206), (32, 206)), (24, 186), s=0.9, angry=0, iris=SIGNAL),
                head_box=oval(4, 210, 42, 38, 8),
                body_box=[(-40, 2), (40, 2), (42, 110), (26, 168), (-26, 168), (-42, 110)],
                extras=extras, muzzle=(WX + 50, WY + 2), more=more)


# ---- 18: the armoured one ------------------------------------------------------------------------------------
# A hulking knight in dark red with a bucket helm, five steel plates strapped over its front
# ("armor_1" innermost to "armor_5" outermost); each flies off with its break animation and all
# five grow back with "active".

CRIMSON, CRIMSON_DARK = "#A8322D", "#73201C"
PLATE, PLATE_DARK = "#C9D3DC", "#8E9CA8"
VISOR = "#FFB020"
PLATES = {  # layer -> (centre, half width, half height, turn while flying off)
    1: ((4, 88), 40, 14, -140),
    2: ((4, 112), 44, 14, 120),
    3: ((4, 136), 46, 14, -110),
    4: ((4, 160), 46, 14, 130),
    5: ((4, 186), 40, 12, -150),
}


def boss_18():
    p, neck = (0, 78), (6, 190)
    pics = legs((-18, 76), (18, 76), CRIMSON, CRIMSON_DARK, STEEL, STEEL_DARK,
                width=19, toe=12, knee=(PLATE, PLATE_DARK))
    t = Pic("torso", p)
    body = [(-48, 66), (48, 66), (56, 110), (60, 176), (40, 198), (-40, 198), (-60, 176), (-56, 110)]
    t.blob(body, CRIMSON, [(-80, 50), (-24, 50), (-20, 210), (-80, 210)], CRIMSON_DARK, tension=0.25)
    for x in (-44, 50):
        t.line([(x, 80), (x, 190)], CRIMSON_DARK, 4)
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.shape([(-36, 194), (40, 194), (46, 240), (38, 270), (-34, 270), (-42, 240)], STEEL,
            [(-60, 180), (-14, 180), (-18, 280), (-60, 280)], STEEL_DARK, smooth=True, tension=0.2)
    h.shape([(-40, 266), (42, 266), (36, 282), (-34, 282)], CRIMSON, width=2.6)
    h.shape([(-4, 282), (14, 282), (12, 300), (-2, 300)], CRIMSON_DARK, width=2.4)  # the crest
    for y in (210, 222):
        h.line([(18, y), (46, y)], OUTLINE, 2)
    for x, y in ((-24, 204), (-24, 256), (-34, 230)):
        h.dot(x, y, 3, STEEL_DARK)
    pics["head_art"] = h

    upper, fore = 54, 50
    pics["arm_upper"] = limb("arm_upper", upper, 15, 12, CRIMSON, CRIMSON_DARK, pad=(PLATE, PLATE_DARK))
    pics["arm_fore"] = limb("arm_fore", fore, 12, 13, STEEL, STEEL_DARK, cuff=CRIMSON)
    ab = back_arm((-30, 172), (-44, 112), 15, CRIMSON_DARK)
    # A great round pauldron over the back shoulder: the hulk's broad top.
    ab.blob([(-70, 160), (-66, 188), (-44, 204), (-14, 202), (-4, 184), (-20, 168), (-46, 158)], PLATE_DARK,
            [(-80, 150), (-40, 150), (-40, 176), (-80, 176)], "#6E7C88", tension=0.35)
    for x, y in ((-54, 188), (-34, 196)):
        ab.dot(x, y, 3, PLATE)
    fist(ab, -46, 104, STEEL_DARK, "#6E7C88", 13)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # a heavy iron greatbow
    limb_pts = [(WX + 2, WY + 70), (WX + 24, WY + 40), (WX + 30, WY), (WX + 24, WY - 40), (WX + 2, WY - 70)]
    w.line(limb_pts, OUTLINE, 14, smooth=True)
    w.line(limb_pts, STEEL_DARK, 8, smooth=True)
    w.line(limb_pts[:3], STEEL, 3, smooth=True)
    w.line([(WX + 2, WY + 70), (WX - 8, WY), (WX + 2, WY - 70)], "#F3E2B8", 2)
    w.shape([(WX + 22, WY - 12), (WX + 36, WY - 12), (WX + 36, WY + 12), (WX + 22, WY + 12)], CRIMSON, width=2.4)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX + 26, WY, STEEL, STEEL_DARK, 12)
    pics["flash"] = muzzle_flash((WX + 44, WY), "#FFF6B0", VISOR)

    extras = []
    for layer, ((cx, cy), hw, hh, _) in PLATES.items():
        pl = Pic("armor_%d" % layer, (cx, cy))
        pts = [(cx - hw, cy - hh + 4), (cx, cy - hh - 2), (cx + hw, cy - hh + 4), (cx + hw + 2, cy + hh - 2),
               (cx, cy + hh + 2), (cx - hw - 2, cy + hh - 2)]
        pl.blob(pts, PLATE, [(cx - hw - 10, cy - hh - 10), (cx + hw + 10, cy - hh - 10), (cx + hw + 10, cy - 3),
                             (cx - hw - 10, cy - 3)], PLATE_DARK, tension=0.25)
        for x in (cx - hw + 9, cx + hw - 9):
            pl.dot(x, cy, 3, PLATE_DARK)
        pl.dot(cx, cy + 1, 4.5 if layer == 5 else 3, GOLD if layer == 5 else PLATE_DARK)
        extras.append(Extra("armor_%d" % layer, pl, parent="torso", at=(cx, cy), layer="chest",
                            bone="plate_%d" % layer))

    def more(rig):
        anims = rig["animations"]
        for layer, (_, _, _, turn) in PLATES.items():
            side = -1 if turn < 0 else 1
            anims["armor_%d" % layer] = {
                "duration": 0.5,
                "bones": {"plate_%d" % layer: {
                    "translate": [[0, 0, 0, OUT], [0.12, side * 26, 40, EASE], [0.5, side * 70, -30]],
                    "rotate": [[0, 0], [0.5, turn]],
                    "scale": [[0, 1, 1, OUT], [0.06, 1.15, 1.15, EASE], [0.5, 0.8, 0.8]]}},
                "slots": {"armor_%d" % layer: {"color": [[0, "fff6d0ff", "stepped"], [0.05, KEY_WHITE],
                                                         [0.3, KEY_WHITE], [0.5, CLEAR]]}},
            }
        bones, slots = {}, {}
        for layer in PLATES:
            t0 = r2(0.08 * (layer - 1))
            bones["plate_%d" % layer] = {"scale": [[0, 0.3, 0.3, "stepped"], [t0, 0.3, 0.3, OUT],
                                                   [r2(t0 + 0.25), 1.15, 1.15, EASE], [r2(t0 + 0.4), 1, 1]]}
            slots["armor_%d" % layer] = {"color": [[0, CLEAR, "stepped"], [t0, "ffffff40"],
                                                   [r2(t0 + 0.2), "fff6d0ff"], [r2(t0 + 0.4), KEY_WHITE]]}
        anims["active"] = {"duration": 0.8, "bones": bones, "slots": slots}

    return Look("boss_18", pelvis=p, hips=((-18, 76), (18, 76)), neck=neck, shoulder=(20, 172), arm=(upper, fore),
                back_shoulder=(-30, 172), pics=pics,
                faces=visor_faces(neck), head_box=[(-42, 196), (44, 196), (48, 240), (40, 284), (-36, 284),
                                                   (-44, 240)],
                body_box=[(-50, 2), (50, 2), (58, 110), (42, 196), (-42, 196), (-58, 110)],
                extras=extras, events=[(0.2, "attack")], muzzle=(WX + 44, WY), more=more)


def visor_faces(neck):
    """Eyes glowing through the helm's slit."""
    out = {}
    for key in ("face", "face_blink", "face_hurt", "face_dead"):
        f = Pic("face/" + key, neck)
        f.shape([(14, 228), (48, 228), (48, 244), (14, 244)], "#2B1D14", width=2)
        if key == "face":
            for x in (24, 40):
                f.glow(x, 236, 9, 7, VISOR, 0.5)
                f.ellipse(x, 236, 4.5, 3.5, VISOR, outline=False)
        elif key == "face_blink":
            for x in (24, 40):
                f.line([(x - 4, 236), (x + 4, 236)], VISOR, 2.4)
        elif key == "face_hurt":
            for x in (24, 40):
                f.line([(x - 5, 240), (x + 4, 236), (x - 5, 232)], "#FF3B3B", 2.4)
        else:
            for x in (24, 40):
                f.line([(x - 3, 239), (x + 3, 233)], "#6E7C88", 2.2)
                f.line([(x - 3, 233), (x + 3, 239)], "#6E7C88", 2.2)
        out[key] = f
    return out


# ---- 19: the summoner ----------------------------------------------------------------------------------------
# A horned, hooded warlock in deep purple with ember-orange trim: eyes burning in the hood's
# shadow, a fire orb in one hand and a floating grimoire by the other. "active" raises both arms
# over a rune circle to call its troopers.

PLUM, PLUM_DARK = "#5B2A86", "#3D1B5C"
HORN, HORN_DARK = "#EFE2C6", "#C2AE86"
EMBER = "#FFB020"


def boss_19():
    p, neck = (0, 80), (4, 170)
    pics = legs((-12, 44), (12, 44), PLUM_DARK, "#2A1240", "#2B1D14", "#1A110B", width=12, toe=14)
    t = Pic("torso", p)
    robe = [(-52, 22), (52, 22), (42, 90), (34, 150), (22, 176), (-24, 176), (-36, 150), (-44, 90)]
    t.blob(robe, PLUM, [(-70, 0), (-16, 0), (-10, 190), (-70, 190)], PLUM_DARK, tension=0.3)
    t.shape([(-54, 20), (54, 20), (52, 32), (-52, 32)], FIRE, width=2.4)
    t.line([(6, 174), (8, 100), (4, 32)], FIRE, 4)
    t.shape([(-40, 104), (42, 108), (42, 118), (-40, 114)], "#2B1D14", width=2)
    t.ellipse(8, 110, 8, 8, EMBER, width=2.2)
    pics["torso"] = t

    h = Pic("head_art", neck)
    # Horns first, the hood over their roots.
    for side, base in ((-1, (-20, 246)), (1, (26, 246))):
        bx, by = base
        h.blob([(bx - 8, by - 6), (bx + 8, by - 4), (bx + side * 30, by + 30), (bx + side * 36, by + 52),
                (bx + side * 20, by + 30)], HORN, [(bx - 40, by - 10), (bx + 40, by - 10), (bx + 40, by + 12),
                                                   (bx - 40, by + 12)], HORN_DARK, tension=0.35)
    hood = [(-44, 172), (44, 172), (50, 210), (36, 248), (0, 262), (-36, 250), (-50, 212)]
    h.blob(hood, PLUM, [(-60, 150), (-14, 150), (-20, 270), (-60, 270)], PLUM_DARK, tension=0.4)
    h.blob([(-14, 180), (40, 180), (42, 212), (32, 238), (0, 240), (-16, 222)], "#1E0F2E", tension=0.4)
    pics["head_art"] = h

    upper, fore = 44, 44
    pics["arm_upper"] = limb("arm_upper", upper, 13, 11, PLUM, PLUM_DARK)
    pics["arm_fore"] = limb("arm_fore", fore, 11, 14, PLUM, PLUM_DARK, cuff=FIRE)
    ab = back_arm((-24, 154), (-36, 112), 12, PLUM_DARK)
    fist(ab, -38, 106, "#B9A0C8", "#8A6E9C", 10)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # an orb of fire held on the open palm
    w.glow(WX + 16, WY + 8, 28, 28, FIRE, 0.35)
    w.blob([(WX + 2, WY + 2), (WX + 16, WY - 8), (WX + 30, WY + 2), (WX + 32, WY + 16), (WX + 22, WY + 36),
            (WX + 18, WY + 24), (WX + 10, WY + 32), (WX + 2, WY + 18)], FIRE, [(WX - 10, WY - 20), (WX + 40, WY - 20),
                                                                              (WX + 40, WY + 4), (WX - 10, WY + 4)],
           FIRE_DARK, tension=0.4)
    w.ellipse(WX + 16, WY + 8, 7, 7, "#FFF3B0", outline=False)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX, WY - 6, "#B9A0C8", "#8A6E9C", 10)
    pics["flash"] = muzzle_flash((WX + 34, WY + 8), "#FFF3B0", FIRE)

    book = Pic("grimoire", (-60, 140))
    book.shape([(-82, 122), (-40, 128), (-38, 162), (-80, 158)], "#2B1D14", width=2.4)
    book.shape([(-79, 126), (-43, 131), (-41, 159), (-77, 155)], PLUM_DARK, width=1.8)
    book.ellipse(-60, 143, 7, 7, EMBER, width=1.8)
    book.glow(-60, 143, 20, 20, EMBER, 0.25)
    circle = Pic("summon_circle", (0, 6))
    circle.glow(0, 6, 100, 22, FIRE, 0.25)
    circle.oval_ring(0, 6, 90, 18, FIRE, 5)
    circle.oval_ring(0, 6, 70, 12, EMBER, 3)
    for k in range(8):
        a = math.radians(k * 45)
        x, y = 80 * math.cos(a), 6 + 15 * math.sin(a)
        circle.shape([(x - 4, y - 3), (x, y + 4), (x + 4, y - 3)], EMBER, width=1.6)
    extras = [Extra("grimoire", book, parent="torso", at=(-60, 140), layer="far"),
              Extra("summon_circle", circle, parent="root", at=(0, 6), layer="far", attach=None, flash=False)]

    def more(rig):
        idle_extra(rig, "grimoire", translate=[0, 6], rotate=[0, -4])
        u0 = -rig_bone(rig, "arm_upper")["rotation"]
        rig["animations"]["active"] = {
            "duration": 1.0,
            "bones": {
                "arm_back": {"rotate": [[0, 0, EASE], [0.3, -120, EASE], [0.8, -120, EASE], [1.0, 0]]},
                "arm_upper": {"rotate": [[0, 0, EASE], [0.3, r2(-(60 - u0)), EASE], [0.8, r2(-(60 - u0)), EASE],
                                         [1.0, 0]]},
                "arm_fore": {"rotate": [[0, 0, EASE], [0.3, -30, EASE], [0.8, -30, EASE], [1.0, 0]]},
                "aim": {"rotate": [[0, 0, EASE], [0.3, -60, EASE], [0.8, -60, EASE], [1.0, 0]]},
                "hold": {"translate": [[0, 0, 0, EASE], [0.3, -8, 70, EASE], [0.8, -8, 70, EASE], [1.0, 0, 0]]},
                "head": {"rotate": [[0, 0, EASE], [0.3, -12, EASE], [0.8, -12, EASE], [1.0, 0]]},
                "grimoire": {"translate": [[0, 0, 0, EASE], [0.3, 10, 40, EASE], [0.8, 10, 40, EASE], [1.0, 0, 0]]},
                "summon_circle": {"scale": [[0, 0.1, 0.1, OUT], [0.25, 1.15, 1.15, EASE], [0.5, 1, 1, EASE],
                                            [0.85, 1, 1, IN], [1.0, 0.1, 0.1]]},
            },
            "slots": {"summon_circle": {"attachment": [[0, "summon_circle"], [1.0, None]]}},
        }

    fs = faces(neck, ((12, 214), (30, 214)), (22, 196), s=1.0, iris=EMBER, cheeks=None, glow=FIRE, angry=2.5)
    return Look("boss_19", pelvis=p, hips=((-12, 44), (12, 44)), neck=neck, shoulder=(16, 154), arm=(upper, fore),
                back_shoulder=(-24, 154), pics=pics, faces=fs,
                head_box=[(-46, 176), (46, 176), (50, 212), (36, 256), (-36, 256), (-50, 212)],
                body_box=[(-50, 2), (50, 2), (42, 90), (26, 172), (-26, 172), (-42, 90)],
                extras=extras, events=[(0.22, "attack")], muzzle=(WX + 34, WY + 8), more=more)


def rig_bone(rig, name):
    for bone in rig["bones"]:
        if bone[0] == name:
            return bone[2]
    raise KeyError(name)


# ---- 20: the shield wielder ------------------------------------------------------------------------------------
# A tall paladin in white and gold with a plumed helm. At rest its tower shield hangs at its back
# side; "active_shield" raises it in front (the slot "shield_art"), where the slot "shield" holds the
# box the battle turns into a wall: 90 x 258 points at x 60..150.

IVORY, IVORY_DARK = "#F4F1E8", "#C9C2B0"
BRASS, BRASS_DARK = "#F2C14E", "#C08A1E"  # a warm paladin's gold, softer than coin gold
ROYAL, ROYAL_DARK = "#3A7BD5", "#2A5C9F"
PLUME, PLUME_DARK = "#E74C3C", "#A93226"
SHIELD_BOX = [(60, 4), (150, 4), (150, 262), (60, 262)]


def tower_shield(name, origin, x0, y0, x1, y1, glow=False):
    s = Pic(name, origin)
    cx = (x0 + x1) / 2
    if glow:
        s.glow(cx, (y0 + y1) / 2, (x1 - x0) / 2 + 14, (y1 - y0) / 2 + 14, "#FFF3B0", 0.35)
    outline = [(x0, y1 - 20), (cx, y1), (x1, y1 - 20), (x1, y0 + 50), (cx, y0), (x0, y0 + 50)]
    s.shape(outline, BRASS, [(x0 - 10, y0 - 10), (cx - 6, y0 - 10), (cx - 6, y1 + 10), (x0 - 10, y1 + 10)], BRASS_DARK)
    inner = [(x0 + 10, y1 - 24), (cx, y1 - 10), (x1 - 10, y1 - 24), (x1 - 10, y0 + 54), (cx, y0 + 12),
             (x0 + 10, y0 + 54)]
    s.shape(inner, IVORY, [(x0, y0), (cx - 4, y0), (cx - 4, y1), (x0, y1)], IVORY_DARK, width=2.4)
    my = (y0 + y1) / 2 + 10
    s.shape([(cx - 6, my - 46), (cx + 6, my - 46), (cx + 6, my - 10), (cx + 30, my - 10), (cx + 30, my + 2),
             (cx + 6, my + 2), (cx + 6, my + 40), (cx - 6, my + 40), (cx - 6, my + 2), (cx - 30, my + 2),
             (cx - 30, my - 10), (cx - 6, my - 10)], ROYAL, width=2.4)
    return s


def boss_20():
    p, neck = (0, 94), (6, 188)
    pics = legs((-14, 92), (14, 92), IVORY, IVORY_DARK, BRASS_DARK, "#8C6414",
                width=15, toe=16, knee=(BRASS, BRASS_DARK))
    t = Pic("torso", p)
    body = [(-38, 80), (38, 80), (44, 120), (46, 180), (30, 196), (-30, 196), (-46, 180), (-44, 120)]
    t.blob(body, IVORY, [(-60, 60), (-14, 60), (-12, 210), (-60, 210)], IVORY_DARK, tension=0.3)
    t.shape([(-30, 120), (34, 120), (30, 176), (2, 186), (-26, 176)], BRASS, [(-40, 110), (0, 110), (0, 190),
                                                                           (-40, 190)], BRASS_DARK)
    t.shape([(-4, 132), (8, 132), (8, 146), (20, 146), (20, 156), (8, 156), (8, 172), (-4, 172), (-4, 156),
             (-16, 156), (-16, 146), (-4, 146)], ROYAL, width=2)
    t.shape([(-46, 96), (46, 96), (46, 108), (-46, 108)], ROYAL_DARK, width=2.4)
    t.shape([(-42, 100), (-48, 60), (-20, 72), (0, 56), (20, 72), (48, 60), (42, 100)], ROYAL, width=2.6)  # tabard
    pics["torso"] = t

    h = Pic("head_art", neck)
    h.blob([(-42, 294), (-20, 300), (-54, 270), (-60, 236), (-40, 250)], PLUME, [(-70, 220), (-40, 220), (-40, 300),
                                                                                (-70, 300)], PLUME_DARK, tension=0.4)
    h.shape([(-34, 192), (38, 192), (44, 236), (34, 270), (0, 282), (-32, 270), (-40, 236)], BRASS,
            [(-60, 180), (-12, 180), (-18, 290), (-60, 290)], BRASS_DARK, smooth=True, tension=0.3)
    h.blob([(4, 202), (40, 202), (42, 240), (4, 242)], SKIN, [(0, 196), (14, 196), (14, 246), (0, 246)], SKIN_DARK,
           tension=0.2)  # the face in the helm's opening
    h.shape([(0, 240), (46, 240), (46, 248), (0, 248)], BRASS_DARK, width=2.2)
    h.shape([(-4, 282), (6, 282), (4, 296), (-2, 296)], BRASS_DARK, width=2)
    pics["head_art"] = h

    upper, fore = 48, 46
    pics["arm_upper"] = limb("arm_upper", upper, 13, 11, IVORY, IVORY_DARK, pad=(BRASS, BRASS_DARK))
    pics["arm_fore"] = limb("arm_fore", fore, 11, 12, IVORY, IVORY_DARK, cuff=BRASS)
    ab = back_arm((-24, 172), (-36, 124), 12, IVORY_DARK)
    fist(ab, -38, 118, BRASS_DARK, "#8C6414", 11)
    pics["arm_back"] = ab

    w = Pic("weapon", (WX, WY))  # a winged golden bow
    pts = [(WX + 2, WY + 62), (WX + 22, WY + 34), (WX + 26, WY), (WX + 22, WY - 34), (WX + 2, WY - 62)]
    w.line(pts, OUTLINE, 11, smooth=True)
    w.line(pts, BRASS, 5, smooth=True)
    w.line([(WX + 2, WY + 62), (WX - 8, WY), (WX + 2, WY - 62)], "#F3E2B8", 1.8)
    for d in (1, -1):
        w.blob([(WX + 20, WY + 34 * d), (WX + 44, WY + 52 * d), (WX + 36, WY + 36 * d), (WX + 48, WY + 34 * d),
                (WX + 26, WY + 22 * d)], WHITE, width=2.2, tension=0.3)
    pics["weapon"] = w
    pics["hand"] = fist_pic("hand", (WX, WY), WX + 22, WY, BRASS, BRASS_DARK, 11)
    pics["flash"] = muzzle_flash((WX + 40, WY), "#FFFFFF", BRASS)

    low = tower_shield("shield_low", (-40, 118), -78, 10, -8, 190)
    raised = tower_shield("shield_art", (105, 133), 60, 4, 150, 262, glow=True)
    extras = [Extra("shield_low", low, parent="arm_back", at=(-40, 118), layer="far", bone="shield_low"),
              Extra("shield_art", raised, parent="root", at=(105, 133), layer="front", bone="shield_up", attach=None),
              Extra("shield", {"shield": {"points": [list(pt) for pt in SHIELD_BOX]}}, parent="root", at=(0, 0),
                    layer="top", bone="shield_box", flash=False)]

    def more(rig):
        rig["animations"]["active_shield"] = {
            "duration": 0.6,
            "bones": {
                "shield_up": {"scale": [[0, 0.2, 0.2, OUT], [0.3, 1.08, 1.08, EASE], [0.45, 0.97, 0.97, EASE],
                                        [0.6, 1, 1]],
                              "translate": [[0, -60, -40, OUT], [0.3, 0, 4, EASE], [0.6, 0, 0]]},
                "shield_low": {"scale": [[0, 1, 1, "stepped"], [0.05, 0, 0]]},
                "arm_back": {"rotate": [[0, 0, OUT], [0.25, -50, EASE], [0.6, -20]]},
            },
            "slots": {"shield_art": {"color": [[0, "fff6d0ff", EASE], [0.3, "fffbe8ff", EASE], [0.6, KEY_WHITE]],
                                     "attachment": [[0, "shield_art"]]}},
        }
        # The held end of "attack" is the rest pose, so after its shot the wielder stands ready.

    return Look("boss_20", pelvis=p, hips=((-14, 92), (14, 92)), neck=neck, shoulder=(16, 170), arm=(upper, fore),
                back_shoulder=(-24, 172), pics=pics,
                faces=faces(neck, ((16, 224), (32, 224)), (26, 210), s=0.9, angry=2.5, cheeks=None),
                head_box=[(-42, 194), (44, 194), (48, 236), (36, 278), (-34, 278), (-44, 236)],
                body_box=[(-40, 2), (40, 2), (46, 120), (30, 194), (-30, 194), (-46, 120)],
                extras=extras, events=[(0.2, "attack")], muzzle=(WX + 40, WY), more=more)


LOOKS = {"boss_16": boss_16, "boss_17": boss_17, "boss_18": boss_18, "boss_19": boss_19, "boss_20": boss_20}
