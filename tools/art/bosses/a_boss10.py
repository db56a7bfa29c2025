"""Boss 10, the fox ronin: a wandering fox swordsman-archer in an indigo coat and red trousers under
a wide straw hat, and its one feature, a towering lopsided longbow taller than itself, gripped
low, its upper limb reaching far over the hat."""

from a_body import bow_arm, draw_arm, leg
from a_kit import Sketch, arrow, box, ellipse_box, eye, fist, inset, lids
from a_layout import ARROW_LENGTH, DRAW, GRIP_OFF
from a_rig import EASE, Look
from svgkit import OUTLINE, RED, RED_DARK, WHITE

FUR, FUR_DARK = "#E67E22", "#B35E12"
COAT, COAT_DARK = "#2A3F7A", "#1C2B55"
STRAW, STRAW_DARK = "#E8C979", "#B8964A"
LACQUER, LACQUER_DARK = "#2B1D14", "#000000"
UPPER, LOWER = 150, 82  # the bow's limbs above and below the grip


def yumi_line():
    line = []
    for i in range(29):
        t = -1 + 2 * i / 28
        y = UPPER * t if t > 0 else LOWER * t
        bulge = GRIP_OFF * (1 - t * t) + 4 * (1 - abs(t))
        line.append((bulge, y))
    line += [(4, UPPER * 1.04), (7, UPPER * 1.06)]
    return [(6, -LOWER * 1.05), (3, -LOWER * 1.03)] + line


def yumi():
    s = Sketch("bow")
    line = yumi_line()
    s.band(line, 9, LACQUER, None)
    s.line(line, RED, 2.5, smooth=True)
    s.poly([(GRIP_OFF - 5, -12), (GRIP_OFF + 6, -12), (GRIP_OFF + 6, 12), (GRIP_OFF - 5, 12)], WHITE)
    for y in (-7, -2, 3, 8):
        s.line([(GRIP_OFF - 4, y), (GRIP_OFF + 5, y + 2)], RED, 1.8)
    for x, y in (line[0], line[-1]):
        s.circle(x, y, 4, "#FFD400", width=2)
    return s.part()


def yumi_cord():
    s = Sketch("cord")
    pts = [(0, UPPER * 1.03), (-DRAW, 0), (0, -LOWER * 1.02)]
    s.line(pts, OUTLINE, 4.5)
    s.line(pts, "#F3E2B8", 2.2)
    return s.part()


def head():
    s = Sketch("head_art")
    for ex, tip in ((-18, (-30, 92)), (16, (18, 98))):
        ear = [(ex - 12, 60), tip, (ex + 12, 62)]
        s.poly(ear, FUR, [(ex, 62), tip, (ex + 12, 62)], FUR_DARK)
    skull = [(-30, 14), (-34, 46), (-18, 74), (12, 80), (38, 66), (46, 40), (40, 16), (10, 4)]
    s.blob(skull, FUR, inset(skull, 0.84, -6, -6), FUR_DARK)
    snout = [(18, 14), (30, 34), (66, 30), (76, 22), (60, 10), (30, 6)]
    s.blob(snout, "#FFF4E6", [(x, y - 4) for x, y in snout[2:]] + [(40, 8)], "#E6D2BA")
    s.circle(76, 24, 5, OUTLINE, outline=False)
    eye(s, 28, 48, 6, iris="#2B1D14", white="#FFD400", look=(1.5, 0))
    s.line([(16, 56), (40, 54)], OUTLINE, 4)
    # The wide straw hat, tilted down over the eyes.
    hat = [(-68, 66), (-20, 92), (8, 110), (26, 96), (78, 74), (70, 66), (10, 78)]
    s.blob(hat, STRAW, [(x, y - 6) for x, y in hat], STRAW_DARK, smooth=False)
    for a, b in (((8, 106), (-40, 74)), ((8, 106), (50, 74))):
        s.line([a, b], STRAW_DARK, 2.5)
    s.line([(-2, 70), (-6, 30)], RED, 3)
    return s.part()


def torso():
    s = Sketch("torso")
    trousers = [(-44, -40), (-40, 20), (44, 20), (54, -40), (6, -30)]
    s.blob(trousers, RED, [(x + 10, y) for x, y in trousers], RED_DARK, smooth=False)
    coat = [(-40, 10), (-46, 60), (-34, 108), (-8, 122), (26, 120), (44, 100), (48, 56), (42, 10)]
    s.blob(coat, COAT, inset(coat, 0.82, -6, -6), COAT_DARK)
    s.poly([(0, 120), (24, 70), (34, 76), (14, 120)], "#F3E2B8")
    s.band([(-44, 16), (46, 16)], 10, "#F3E2B8", "#D8BF86", smooth=False)
    # A sword at the hip, hilt forward.
    s.band([(-70, -8), (40, 20)], 8, LACQUER, None, smooth=False)
    s.band([(40, 20), (66, 27)], 6, WHITE, None, smooth=False)
    s.poly([(36, 12), (42, 12), (44, 30), (38, 30)], "#FFD400")
    return s.part()


def tail():
    s = Sketch("tail")
    pts = [(0, 10), (-30, 30), (-66, 34), (-92, 16), (-96, -6), (-80, -18), (-52, -10), (-20, -8)]
    s.blob(pts, FUR, [(x, y - 8) for x, y in pts[1:6]], FUR_DARK)
    tip = [(-82, 30), (-98, 18), (-102, -4), (-86, -16), (-80, 6)]
    s.blob(tip, "#FFF4E6", None, None)
    return s.part()


def look():
    lk = Look("boss_10", pelvis_y=70, hips=((-16, -8), (20, -8)), neck=(8, 112), parts={},
              head_box=ellipse_box(10, 46, 48, 46),
              body_box=box([(-44, -70), (48, -70), (50, 40), (42, 110), (-38, 110), (-46, 40)]),
              belly=64, shoulder_back=(-12, 18))
    lk.parts["leg_back"] = leg("leg_back", 0, -64, 26, 28, RED_DARK, "#6A1C14", "#F3E2B8", "#D8BF86")
    lk.parts["leg_front"] = leg("leg_front", 0, -64, 27, 30, RED, RED_DARK, "#FFFFFF", "#D8BF86")
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", lk.parts["head_art"].eyes, FUR, FUR_DARK)
    lk.parts["arm_front"] = bow_arm("arm_front", COAT, COAT_DARK, 11, (FUR, FUR_DARK))
    lk.parts["bow"] = yumi()
    lk.parts["cord"] = yumi_cord()
    lk.parts["arrow"] = arrow("arrow", ARROW_LENGTH + 8, "#C98B4F", "#C9D3DC", WHITE, "#D8BF86")
    lk.parts["hand_front"] = fist("hand_front", 10.5, FUR, FUR_DARK, at=(GRIP_OFF + 1, 0))
    lk.parts["arm_back"] = draw_arm(lk, "arm_back", COAT, COAT_DARK, 10, (FUR, FUR_DARK))
    lk.parts["hand_back"] = fist("hand_back", 10, FUR, FUR_DARK, at=lk.hand_back)
    lk.extra_bones.append(["tail", "spine", {"x": -34, "y": 6}])
    lk.extra_slots.append(("leg_back", ["tail", "tail", "tail"]))
    lk.extra_parts["tail"] = {"tail": tail()}
    lk.idle_keys["tail"] = {"rotate": [[0, 0, EASE], [0.7, 6, EASE], [1.4, -3, EASE], [2.0, 0]]}
    lk.flash.append("tail")
    return lk



