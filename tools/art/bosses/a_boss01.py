"""Boss 1, the moss troll: a hulking green troll with tusks, and its one feature, a longbow that is
a living branch, sprouting leaves."""

from a_body import archer_set, leg, tooth
from a_kit import Sketch, box, ellipse_box, eye, inset, lids
from a_rig import Look
from svgkit import OUTLINE, WOOD, WOOD_DARK

SKIN, SKIN_DARK = "#6FAF8E", "#4E8468"
FUR, FUR_DARK = "#8A5A2B", "#5E3B1A"
LEAF, LEAF_DARK = "#5DBB63", "#3E8E41"
MOSS = "#9CCB5A"


def head():
    s = Sketch("head_art")
    ear = [(-30, 58), (-62, 80), (-36, 46)]
    s.poly(ear, SKIN, [(x + 4, y - 4) for x, y in ear], SKIN_DARK)
    skull = [(-34, 10), (-40, 48), (-30, 84), (0, 102), (34, 96), (54, 72), (58, 46), (50, 14), (20, 0), (-14, 0)]
    s.blob(skull, SKIN, inset(skull, 0.85, -6, -8), SKIN_DARK)
    # Moss for hair, a shaggy crown.
    moss = [(-34, 78), (-24, 100), (-6, 110), (14, 112), (34, 104), (44, 90), (28, 88), (12, 96), (-6, 90),
            (-20, 80)]
    s.blob(moss, MOSS, [(x, y - 5) for x, y in moss[5:]] + [(-20, 76)], LEAF_DARK)
    # Jaw and tusks (an underbite), the big nose over them.
    jaw = [(4, 6), (58, 14), (66, 30), (48, 34), (10, 28)]
    s.blob(jaw, SKIN, [(x, y - 5) for x, y in jaw], SKIN_DARK)
    s.line([(20, 27), (46, 31), (62, 28)], OUTLINE, 3, smooth=True)
    tooth(s, 30, 28, 9, 15, down=False)
    tooth(s, 54, 30, 9, 17, down=False)
    nose = [(38, 40), (56, 34), (76, 44), (72, 60), (52, 62), (40, 54)]
    s.blob(nose, "#7FC09C", [(60, 36), (76, 44), (70, 50), (56, 44)], SKIN_DARK)
    eye(s, 28, 66, 8, look=(2.5, 0))
    eye(s, 48, 68, 7, look=(2.5, 0))
    s.line([(16, 78), (36, 74), (56, 80)], OUTLINE, 5, smooth=True)
    return s.part()


def torso():
    s = Sketch("torso")
    belly = [(-44, -6), (-54, 40), (-44, 86), (-14, 112), (30, 110), (52, 80), (60, 36), (48, 0), (8, -14)]
    s.blob(belly, SKIN, inset(belly, 0.8, -8, -6), SKIN_DARK)
    tummy = [(-4, 8), (38, 6), (50, 40), (36, 70), (4, 62)]
    s.blob(tummy, "#8FC7A6", None, None, outline=False)
    # A loincloth of fur on a rope belt.
    cloth = [(-48, 8), (52, 8), (56, -22), (30, -30), (6, -20), (-20, -30), (-46, -20)]
    s.blob(cloth, FUR, [(x, y - 7) for x, y in cloth], FUR_DARK, smooth=False)
    s.line([(-50, 10), (54, 10)], "#C98B4F", 5)
    # Moss on the shoulders, leaves in it.
    pad = [(-34, 92), (-20, 118), (10, 124), (34, 110), (14, 100), (-10, 96)]
    s.blob(pad, MOSS, [(x, y - 5) for x, y in pad[3:]], LEAF_DARK)
    return s.part()


def branch_leaves(s, line):
    """Leaves sprouting from the bow's limbs and a twig at each tip."""
    for i in (3, 7, len(line) - 8, len(line) - 4):
        x, y = line[i]
        side = 1 if y > 0 else -1
        leaf = [(x, y), (x + 12, y + side * 6), (x + 22, y + side * 2), (x + 12, y - side * 3)]
        s.blob(leaf, LEAF, [(x + 6, y), (x + 22, y + side * 2), (x + 12, y - side * 3)], LEAF_DARK)
    for sign in (1, -1):
        x, y = line[-1] if sign > 0 else line[0]
        s.band([(x, y), (x - 8, y + sign * 10)], 4, WOOD, None, smooth=False)


def look():
    lk = Look("boss_01", pelvis_y=64, hips=((-20, -4), (20, -4)), neck=(8, 108),
              parts={},
              head_box=ellipse_box(14, 50, 50, 46),
              body_box=box([(-46, -64), (48, -64), (60, 30), (44, 100), (-40, 100), (-54, 30)]),
              belly=64, shoulder_back=(-12, 20), hand_back=(-2, 0))
    lk.parts["leg_back"] = leg("leg_back", 6, -60, 30, 30, SKIN_DARK, "#3F6B55", toes=2)
    lk.parts["leg_front"] = leg("leg_front", 6, -60, 30, 32, SKIN, SKIN_DARK, toes=3)
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", lk.parts["head_art"].eyes, SKIN, SKIN_DARK)
    archer_set(lk, SKIN, SKIN_DARK, ("#8A5A2B", WOOD_DARK, LEAF_DARK), string="#E8F5C8", half=92, thick=13,
               arrow_colours=("#A0673A", "#9CCB5A", LEAF, LEAF_DARK), bow_extra=branch_leaves, width=12)
    return lk
