"""Boss 7, the twin-bow bear: a big honey-brown bear ranger in a teal scarf, and its one feature, a
second bow: a golden greatbow strapped across its back, rising high over its shoulder, beside the
wooden bow in its paw."""

from a_body import archer_set, leg
from a_kit import Sketch, bow, box, ellipse_box, ellipse_pts, eye, inset, lids
from a_rig import EASE, Look
from svgkit import GOLD, GOLD_DARK, OUTLINE, RED

FUR, FUR_DARK = "#B07A45", "#7A4A26"
MUZZLE = "#E8C79A"
SCARF, SCARF_DARK = "#1FA39A", "#157069"


def head():
    s = Sketch("head_art")
    for cx, cy in ((-24, 86), (26, 90)):
        ear = ellipse_pts(cx, cy, 15, 14, 16)
        s.blob(ear, FUR, [(x + 4, y - 4) for x, y in ear], FUR_DARK)
        s.circle(cx + 1, cy - 1, 7, "#D99A8A", width=0.01, outline=False)
    skull = [(-38, 16), (-42, 52), (-26, 84), (6, 94), (38, 84), (52, 56), (50, 22), (30, 4), (-8, 2)]
    s.blob(skull, FUR, inset(skull, 0.84, -6, -6), FUR_DARK)
    snout = [(14, 20), (16, 44), (44, 52), (68, 42), (70, 24), (50, 12)]
    s.blob(snout, MUZZLE, [(x, y - 5) for x, y in snout[3:]] + [(40, 14)], "#C9A06A")
    s.blob([(56, 40), (70, 44), (72, 34), (62, 30)], OUTLINE, outline=False)
    s.line([(40, 24), (54, 20), (66, 26)], OUTLINE, 3, smooth=True)
    eye(s, 18, 62, 7, look=(2, 0))
    eye(s, 40, 64, 6, look=(2, 0))
    s.line([(8, 74), (26, 72)], OUTLINE, 4.5)
    s.line([(32, 74), (48, 76)], OUTLINE, 4.5)
    return s.part()


def torso():
    s = Sketch("torso")
    body = [(-46, -6), (-56, 44), (-46, 96), (-14, 120), (30, 118), (54, 92), (60, 40), (48, -6), (6, -16)]
    s.blob(body, FUR, inset(body, 0.82, -8, -6), FUR_DARK)
    tummy = [(0, 4), (40, 2), (50, 40), (38, 74), (8, 70)]
    s.blob(tummy, MUZZLE, None, None, outline=False)
    # The strap of the back bow across the chest, the scarf around the neck.
    s.band([(-48, 20), (0, 70), (40, 110)], 9, "#6E4425", "#4A2D17")
    s.circle(12, 80, 6, GOLD, width=2)
    scarf = [(-42, 96), (-30, 120), (10, 128), (46, 112), (40, 96), (6, 104), (-20, 94)]
    s.blob(scarf, SCARF, [(x, y - 6) for x, y in scarf[:5]], SCARF_DARK)
    s.poly([(-36, 104), (-62, 70), (-48, 66), (-26, 96)], SCARF, [(-48, 66), (-26, 96), (-34, 100)], SCARF_DARK)
    return s.part()


def strung(s, line):
    """The second bow is strung too: a string from tip to tip."""
    s.line([line[0], line[-1]], OUTLINE, 4.5)
    s.line([line[0], line[-1]], "#FFF6A8", 2.2)


def second_bow():
    return bow("bow2", 108, 14, GOLD, GOLD_DARK, RED, width=13, recurve=12, tips=RED, extra=strung)


def look():
    lk = Look("boss_07", pelvis_y=62, hips=((-22, -6), (20, -6)), neck=(6, 112), parts={},
              head_box=ellipse_box(8, 48, 50, 44),
              body_box=box([(-48, -62), (50, -62), (60, 40), (48, 108), (-44, 108), (-56, 40)]),
              belly=58, shoulder_back=(-12, 20))
    lk.parts["leg_back"] = leg("leg_back", 6, -56, 30, 30, FUR_DARK, "#55321A", paw=True)
    lk.parts["leg_front"] = leg("leg_front", 6, -56, 32, 32, FUR, FUR_DARK, paw=True)
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", lk.parts["head_art"].eyes, FUR, FUR_DARK)
    archer_set(lk, FUR, FUR_DARK, (SCARF, SCARF_DARK, "#F3E2B8", "#F3E2B8"), string="#F3E2B8", half=80, thick=13,
               arrow_colours=("#A0673A", "#C9D3DC", SCARF, SCARF_DARK), claws="#FFF4DC")
    # The second bow hangs on the back, tilted so its upper limb stands clear behind the head.
    b2 = second_bow()
    lk.extra_bones.append(["bow2", "torso", {"x": -76, "y": 70, "rotation": -16}])
    lk.extra_slots.append(("leg_back", ["bow2", "bow2", "bow2"]))
    lk.extra_parts["bow2"] = {"bow2": b2}
    lk.idle_keys["bow2"] = {"rotate": [[0, 0, EASE], [1.0, -2, EASE], [2.0, 0]]}
    lk.flash.append("bow2")
    return lk
