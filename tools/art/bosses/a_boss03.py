"""Boss 3, the knight captain: a broad knight in steel over a red tabard, and its one feature, a
great helm crowned with a towering crimson plume that sweeps back over the shoulders."""

from a_body import archer_set, leg
from a_kit import Sketch, box, ellipse_box, inset
from a_rig import EASE, Look
from svgkit import GOLD, GOLD_DARK, OUTLINE, RED, RED_DARK, STEEL, STEEL_DARK

PLUME, PLUME_DARK = "#FF3B3B", "#B3261E"
VISOR = "#3A3F4A"


PLUME_ROOT = (2, 88)  # where the plume springs from the helm, in the head's space


def plume():
    """The plume in its own bone's space (its root at the crest), so it can sway."""
    s = Sketch("plume")
    px, py = PLUME_ROOT
    pts = [(4, 86), (-10, 102), (-44, 110), (-78, 96), (-92, 66), (-74, 76), (-60, 66), (-50, 80), (-30, 86),
           (-14, 76)]
    pts = [(x - px, y - py) for x, y in pts]
    s.blob(pts, PLUME, [(x + 4, y - 8) for x, y in pts[2:7]] + [(-32, -2)], PLUME_DARK)
    for a, b in (((-22, 6), (-52, 10)), ((-42, 12), (-74, 0))):
        s.line([a, b], PLUME_DARK, 3, smooth=False)
    return s.part()


def head():
    s = Sketch("head_art")
    helm = [(-36, 4), (-40, 50), (-30, 84), (2, 98), (36, 90), (52, 64), (54, 24), (44, 2), (4, -6)]
    s.blob(helm, STEEL, inset(helm, 0.84, -8, -6), STEEL_DARK)
    # Visor slit and breaths, a gold crest ridge and rivets.
    s.poly([(8, 50), (54, 54), (54, 62), (8, 60)], VISOR)
    for x in (24, 34, 44):
        s.line([(x, 22), (x + 2, 36)], OUTLINE, 3)
    s.band([(-34, 70), (-16, 92), (10, 98), (36, 88), (50, 66)], 7, GOLD, GOLD_DARK)
    for x, y in ((-22, 14), (-26, 40), (-20, 66)):
        s.circle(x, y, 3.5, GOLD, width=2)
    s.dot(36, 56, 3.5, "#FFD400")
    return s.part()


def torso():
    s = Sketch("torso")
    chest = [(-44, -4), (-50, 40), (-50, 100), (-20, 120), (30, 120), (52, 100), (54, 40), (46, -4)]
    s.blob(chest, STEEL, inset(chest, 0.82, -6, -6), STEEL_DARK, smooth=False)
    tabard = [(-22, -30), (30, -30), (34, 96), (-24, 96)]
    s.poly(tabard, RED, [(x + 14, y) for x, y in tabard], RED_DARK)
    # A gold sun on the tabard, a belt with a big buckle.
    s.circle(6, 62, 13, GOLD, GOLD_DARK)
    s.poly([(-50, 2), (54, 2), (54, 16), (-50, 16)], "#6E4425")
    s.poly([(-2, 0), (14, 0), (14, 18), (-2, 18)], GOLD)
    # Pauldron over the bow shoulder (the pivot sits under it).
    pad = [(-28, 96), (-20, 124), (20, 132), (48, 112), (40, 92), (10, 88)]
    s.blob(pad, STEEL, [(x, y - 7) for x, y in pad], STEEL_DARK)
    s.line([(-18, 110), (14, 116), (38, 104)], GOLD_DARK, 3, smooth=True)
    return s.part()


def look():
    lk = Look("boss_03", pelvis_y=72, hips=((-18, -4), (18, -4)), neck=(6, 112), parts={},
              head_box=ellipse_box(8, 46, 48, 46),
              body_box=box([(-46, -72), (48, -72), (54, 40), (50, 112), (-48, 112), (-52, 40)]),
              belly=50, shoulder_back=(-14, 18))
    lk.parts["leg_back"] = leg("leg_back", 6, -68, 26, 28, STEEL_DARK, "#6E7A86", "#5B6570", "#444C55")
    lk.parts["leg_front"] = leg("leg_front", 6, -68, 27, 30, STEEL, STEEL_DARK, "#8E9CA8", "#6E7A86")
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    archer_set(lk, STEEL, STEEL_DARK, ("#2A5C9F", "#1D416F", GOLD, GOLD), string="#FFF6A8", half=84, thick=11,
               arrow_colours=("#C9D3DC", GOLD, RED, RED_DARK), cuffs=(GOLD, GOLD_DARK))
    lk.extra_bones.append(["plume", "head", {"x": PLUME_ROOT[0], "y": PLUME_ROOT[1]}])
    lk.extra_slots.append(("head_art", ["plume", "plume", "plume"]))
    lk.extra_parts["plume"] = {"plume": plume()}
    lk.idle_keys["plume"] = {"rotate": [[0, 0, EASE], [0.6, -5, EASE], [1.3, 3, EASE], [2.0, 0]]}
    lk.flash.append("plume")
    return lk
