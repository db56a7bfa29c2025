"""Boss 4, the bandit chief: a barrel-bellied brigand in a purple greatcoat, and its one feature, a
huge forked orange beard under a red bandana and an eye patch."""

from a_body import archer_set, leg
from a_kit import Sketch, box, ellipse_box, eye, inset, lids
from a_rig import EASE, Look
from svgkit import GOLD, GOLD_DARK, OUTLINE, PURPLE, PURPLE_DARK, RED, RED_DARK, SKIN, SKIN_DARK

BEARD, BEARD_DARK = "#E67E22", "#B35E12"
COAT, COAT_DARK = PURPLE, PURPLE_DARK
BOOT, BOOT_DARK = "#5E3B1A", "#3D2610"


KNOT = (-30, 66)  # the bandana's knot at the back of the head, in the head's space


def knot():
    """The bandana's two tails, in the knot bone's space: they flutter behind."""
    s = Sketch("knot")
    tails = [(0, 4), (-28, 18), (-22, 0), (-32, -14), (-2, -6)]
    s.poly(tails, RED, [(-10, -2), (-32, -14), (-2, -6)], RED_DARK)
    s.circle(0, 0, 6, RED, RED_DARK)
    return s.part()


def head():
    s = Sketch("head_art")
    face = [(-30, 20), (-34, 56), (-20, 82), (12, 90), (40, 80), (50, 52), (46, 22), (10, 10)]
    s.blob(face, SKIN, inset(face, 0.85, -6, -6), SKIN_DARK)
    # The bandana with its knot tails flying back.
    band = [(-34, 58), (-24, 88), (10, 100), (42, 88), (52, 66), (30, 74), (0, 76), (-20, 66)]
    s.blob(band, RED, [(x, y - 6) for x, y in band[:4]] + [(0, 80)], RED_DARK)
    for x, y in ((-6, 86), (16, 90), (34, 82)):
        s.dot(x, y, 3, "#FFFFFF")
    # Eye patch and its strap, one fierce eye, a nose like a potato.
    s.line([(-28, 74), (20, 56), (50, 60)], OUTLINE, 3.5)
    s.blob([(12, 46), (30, 48), (30, 62), (14, 62)], OUTLINE, outline=False)
    eye(s, 40, 56, 6, look=(2, 0))
    s.line([(30, 66), (48, 64)], OUTLINE, 5)
    s.blob([(40, 40), (56, 36), (60, 48), (48, 54)], "#F5B28E", None, None)
    # The beard: a great forked fan down to the belly.
    beard = [(-30, 36), (-38, 6), (-30, -30), (-12, -62), (0, -40), (12, -70), (30, -38), (52, -4), (56, 30), (46, 40),
             (30, 30), (10, 34), (-10, 28)]
    s.blob(beard, BEARD, [(x + 6, y - 4) for x, y in beard[3:9]] + [(20, 10)], BEARD_DARK)
    for pts in (((-14, 14), (-12, -30)), ((10, 14), (8, -36)), ((32, 12), (34, -20))):
        s.line(list(pts), BEARD_DARK, 3, smooth=False)
    # Moustache over the mouth.
    s.blob([(14, 38), (30, 30), (54, 36), (62, 28), (56, 44), (32, 44)], BEARD, None, None)
    return s.part()


def torso():
    s = Sketch("torso")
    coat = [(-48, -34), (-56, 30), (-46, 100), (-12, 124), (30, 122), (56, 100), (62, 30), (50, -34), (10, -24)]
    s.blob(coat, COAT, inset(coat, 0.8, -8, -6), COAT_DARK)
    shirt = [(0, -10), (44, -10), (52, 40), (36, 100), (6, 100)]
    s.blob(shirt, "#F3E2B8", [(x + 10, y) for x, y in shirt[1:4]], "#D8BF86")
    # A wide belt with a gold buckle, a sash, and a fur collar.
    s.poly([(-54, 8), (60, 8), (60, 24), (-54, 24)], "#6E4425")
    s.poly([(14, 4), (34, 4), (34, 28), (14, 28)], GOLD, [(26, 4), (34, 4), (34, 28), (26, 28)], GOLD_DARK)
    collar = [(-44, 96), (-36, 122), (-6, 132), (30, 130), (52, 112), (30, 104), (0, 110), (-24, 100)]
    s.blob(collar, "#7A4A26", [(x, y - 5) for x, y in collar[:5]], "#55321A")
    return s.part()


def look():
    lk = Look("boss_04", pelvis_y=66, hips=((-20, -8), (20, -8)), neck=(8, 108), parts={},
              head_box=ellipse_box(10, 52, 50, 44),
              body_box=box([(-48, -66), (50, -66), (62, 30), (52, 100), (-46, 100), (-56, 30)]),
              belly=72, shoulder_back=(-14, 20))
    lk.parts["leg_back"] = leg("leg_back", 6, -58, 26, 30, "#4A3A5A", "#332840", BOOT, BOOT_DARK)
    lk.parts["leg_front"] = leg("leg_front", 6, -58, 27, 32, "#5B4A6E", "#4A3A5A", BOOT, BOOT_DARK)
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", lk.parts["head_art"].eyes, SKIN, SKIN_DARK)
    archer_set(lk, SKIN, SKIN_DARK, ("#6E4425", "#4A2D17", RED, GOLD), string="#F3E2B8", half=80, thick=11,
               arrow_colours=("#6E4425", "#C9D3DC", COAT, COAT_DARK), cuffs=("#7A4A26", "#55321A"),
               sleeve=(COAT, COAT_DARK))
    lk.die_neck = 2
    lk.extra_bones.append(["knot", "head", {"x": KNOT[0], "y": KNOT[1]}])
    lk.extra_slots.append(("head_art", ["knot", "knot", "knot"]))
    lk.extra_parts["knot"] = {"knot": knot()}
    lk.idle_keys["knot"] = {"rotate": [[0, 0, EASE], [0.5, 8, EASE], [1.0, -3, EASE], [1.5, 6, EASE], [2.0, 0]]}
    lk.flash.append("knot")
    return lk
