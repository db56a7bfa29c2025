"""Boss 5, the frost yeti: a huge shaggy snow-white beast with curled horns and a blue face, and
its one feature, a bow of blue ice crystals that glitters at the tips."""

import math

from a_body import archer_set, horn, leg
from a_kit import Sketch, box, ellipse_box, eye, inset, lids
from a_rig import Look
from svgkit import ICE, ICE_DARK, OUTLINE

FUR, FUR_DARK = "#F4F8FF", "#B9C9DE"
FACE, FACE_DARK = "#5FA8D3", "#3D7BA6"
HORN, HORN_DARK = "#D8BF86", "#A88A4E"


def shaggy(cx, cy, rx, ry, tufts, depth=0.16, start=0.0):
    """A round furry outline: `tufts` points sticking out, like a ball of snow-fur."""
    pts = []
    n = tufts * 2
    for i in range(n):
        a = start + 2 * math.pi * i / n
        k = 1 + depth if i % 2 == 0 else 1 - depth * 0.4
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return pts


def head():
    s = Sketch("head_art")
    horn(s, (-20, 70), (-62, 96), 18, HORN, HORN_DARK)
    mane = shaggy(4, 46, 50, 46, 11, depth=0.12, start=0.3)
    s.blob(mane, FUR, inset(mane, 0.86, -6, -8), FUR_DARK)
    horn(s, (20, 76), (8, 108), 16, HORN, HORN_DARK)
    face = [(4, 14), (0, 40), (12, 62), (40, 66), (60, 50), (62, 22), (44, 6), (20, 4)]
    s.blob(face, FACE, inset(face, 0.84, 4, -5), FACE_DARK)
    eye(s, 28, 46, 7, look=(2.5, 0))
    eye(s, 48, 46, 6, look=(2.5, 0))
    s.line([(18, 58), (34, 54)], OUTLINE, 4.5)
    s.line([(42, 54), (58, 58)], OUTLINE, 4.5)
    # A big roaring mouth with two fangs.
    s.blob([(22, 18), (56, 18), (52, 30), (26, 30)], "#2B1D14", outline=False)
    for x in (28, 48):
        s.poly([(x - 4, 30), (x + 4, 30), (x, 22)], "#FFFFFF", width=2)
    return s.part()


def torso():
    s = Sketch("torso")
    body = shaggy(4, 52, 64, 70, 13, depth=0.09, start=0.2)
    s.blob(body, FUR, inset(body, 0.84, -10, -8), FUR_DARK)
    chest = [(6, 10), (40, 6), (54, 44), (44, 86), (16, 90), (4, 50)]
    s.blob(chest, "#DCE8F7", None, None, outline=False)
    for x, y in ((16, 70), (34, 56), (20, 36)):
        s.line([(x, y), (x + 8, y - 8)], FUR_DARK, 3)
    return s.part()


def crystals(s, line):
    """Ice shards along the bow's back and a star of ice at each tip."""
    for i in (4, 9, len(line) - 10, len(line) - 5):
        x, y = line[i]
        side = 1 if y > 0 else -1
        s.poly([(x - 3, y - side * 6), (x + 16, y + side * 4), (x + 2, y + side * 8)], "#DFF8FF", width=2.5)
    for sign in (1, -1):
        x, y = line[-1] if sign > 0 else line[0]
        s.poly([(x - 7, y), (x, y + sign * 16), (x + 7, y), (x, y - sign * 6)], "#FFFFFF", width=2.5)


def look():
    lk = Look("boss_05", pelvis_y=58, hips=((-24, -6), (22, -6)), neck=(10, 110), parts={},
              head_box=ellipse_box(12, 50, 52, 44),
              body_box=box([(-56, -58), (54, -58), (70, 40), (56, 112), (-50, 112), (-64, 40)]),
              belly=66, shoulder_back=(-12, 22))
    lk.parts["leg_back"] = leg("leg_back", 8, -52, 34, 30, FUR_DARK, "#98A9C0", FACE_DARK, "#2E5E82", paw=True)
    lk.parts["leg_front"] = leg("leg_front", 8, -52, 36, 32, FUR, FUR_DARK, FACE, FACE_DARK, paw=True)
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", lk.parts["head_art"].eyes, FACE, FACE_DARK)
    archer_set(lk, FACE, FACE_DARK, (ICE, ICE_DARK, "#2C7DBA"), string="#FFFFFF", half=86, thick=14,
               arrow_colours=("#9BE7FF", "#FFFFFF", ICE, ICE_DARK), bow_extra=crystals, width=11,
               sleeve=(FUR, FUR_DARK))
    return lk
