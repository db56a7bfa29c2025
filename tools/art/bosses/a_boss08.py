"""Boss 8, the void warlock: a hooded star-robed figure with only two glowing eyes in the dark of
its hood, and its one feature, a black-hole orb: a black sphere ringed with violet light that
floats over its shoulder, its swirl turning."""

from a_body import archer_set, leg
from a_kit import Sketch, box, ellipse_box, ellipse_pts, inset, lids, turn
from a_rig import EASE, IN, Look
from svgkit import GOLD, OUTLINE, star_pts

ROBE, ROBE_DARK = "#4B2E83", "#2F1C57"
TRIM, TRIM_DARK = "#B58CFF", "#7D55C7"
GLOW = "#9BE7FF"
VOID = "#120A1F"


def head():
    s = Sketch("head_art")
    hood = [(-40, 4), (-46, 50), (-30, 86), (-4, 104), (24, 98), (48, 74), (56, 40), (50, 6), (6, -6)]
    s.blob(hood, ROBE, inset(hood, 0.84, -6, -6), ROBE_DARK)
    # The hood's tip flops back; the opening is dark and the eyes glow in it.
    s.blob([(-30, 86), (-56, 100), (-74, 86), (-44, 76)], ROBE, [(-56, 100), (-74, 86), (-50, 84)], ROBE_DARK)
    opening = [(6, 10), (2, 44), (16, 72), (40, 74), (54, 50), (52, 16), (30, 4)]
    s.blob(opening, VOID, None, None)
    s.line([(4, 12), (0, 46), (16, 76), (42, 78), (56, 50)], TRIM, 4, smooth=True)
    for cx in (26, 44):
        s.ellipse(cx, 44, 6, 4.5, GLOW, outline=False)
        s.dot(cx + 1, 45, 2, "#FFFFFF")
    return s.part()


def torso():
    s = Sketch("torso")
    robe = [(-56, -58), (-44, 20), (-40, 90), (-14, 118), (26, 118), (46, 90), (54, 20), (66, -58), (6, -64)]
    s.blob(robe, ROBE, inset(robe, 0.82, -8, -4), ROBE_DARK)
    s.band([(-56, -56), (6, -62), (66, -56)], 6, TRIM, TRIM_DARK)
    s.band([(6, 114), (4, 60), (10, -60)], 6, TRIM, TRIM_DARK)
    for x, y, r in ((-24, -20, 7), (30, 10, 6), (-18, 60, 5), (34, 70, 6), (-34, 24, 4)):
        s.poly(star_pts(x, y, r, r * 0.45, 4, 90), GOLD, outline=False)
    collar = [(-36, 98), (-24, 122), (14, 128), (42, 110), (30, 96), (0, 102)]
    s.blob(collar, ROBE_DARK, None, None)
    return s.part()


def orb():
    """The black hole: a black sphere in a tilted ring of violet light (the ring behind and before it)."""
    s = Sketch("orb")
    ring = ellipse_pts(0, 0, 46, 13, 28)
    s.blob(ring, TRIM, None, None, width=3)
    s.blob(ellipse_pts(0, 0, 36, 7, 24), ROBE_DARK, None, None, outline=False)
    s.circle(0, 0, 26, VOID, width=3.5)
    s.line([(-40, -4), (-20, -11), (0, -13), (20, -11), (40, -4)], TRIM, 6, smooth=True)
    s.line([(-40, -4), (-20, -11), (0, -13), (20, -11), (40, -4)], "#E7D6FF", 2, smooth=True)
    return s.part()


def swirl():
    s = Sketch("orb_swirl")
    for a in (0, 120, 240):
        pts = [(0, 0), (8, 4), (14, 12), (13, 20)]
        s.line(turn(pts, a), "#6B3FB8", 3.5, smooth=True)
    s.dot(0, 0, 4, "#000000")
    return s.part()


def look():
    lk = Look("boss_08", pelvis_y=64, hips=((-16, -4), (18, -4)), neck=(6, 112), parts={},
              head_box=ellipse_box(8, 50, 48, 46),
              body_box=box([(-54, -64), (60, -64), (52, 20), (44, 104), (-40, 104), (-46, 20)]),
              belly=68, shoulder_back=(-12, 20))
    lk.parts["leg_back"] = leg("leg_back", -20, -60, 22, 26, "#2A1D4D", "#1B1233", "#2A1D4D", "#1B1233")
    lk.parts["leg_front"] = leg("leg_front", -20, -60, 22, 28, "#3B2A6B", "#2A1D4D", "#3B2A6B", "#2A1D4D")
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", [(26, 44, 6), (44, 44, 6)], VOID, VOID)
    archer_set(lk, "#B9A3D9", "#8E77B3", (TRIM, TRIM_DARK, VOID, "#E7D6FF"), string="#E7D6FF", half=80, thick=11,
               arrow_colours=("#2F1C57", TRIM, VOID, ROBE), sleeve=(ROBE, ROBE_DARK), cuffs=(TRIM, TRIM_DARK))
    # The orb floats over the back shoulder, bobbing out of step with the breath; its swirl turns.
    lk.extra_bones += [["orb", "torso", {"x": -70, "y": 150}], ["orb_swirl", "orb"]]
    lk.extra_slots += [("end", ["orb", "orb", "orb"]), ("end", ["orb_swirl", "orb_swirl", "orb_swirl"])]
    lk.extra_parts["orb"] = {"orb": orb()}
    lk.extra_parts["orb_swirl"] = {"orb_swirl": swirl()}
    lk.idle_keys["orb"] = {"translate": [[0, 0, 0, EASE], [0.5, 0, 7, EASE], [1.0, 0, 0, EASE], [1.5, 0, -5, EASE],
                                         [2.0, 0, 0]]}
    lk.idle_keys["orb_swirl"] = {"rotate": [[0, 0], [2.0, 360]]}
    lk.die_keys["orb"] = {"scale": [[0, 1, 1, EASE], [0.6, 1.3, 1.3, IN], [1.2, 0.01, 0.01]]}
    return lk

