"""Boss 2, the bog toad: a squat orange toad as wide as a barrel, and its one feature, two huge
bulging eyes on top of a grinning mouth that runs from cheek to cheek."""

from a_body import archer_set, leg
from a_kit import Sketch, box, ellipse_box, ellipse_pts, inset, lids
from a_rig import EASE, Look
from svgkit import OUTLINE

SKIN, SKIN_DARK = "#E67E22", "#B35E12"
BELLY = "#FFD08A"
SPOT, SPOT_DARK = "#8E44AD", "#66307D"
REED, REED_DARK = "#7ED957", "#55A935"


def spots(s, where):
    for x, y, r in where:
        s.ellipse(x, y, r, r * 0.8, SPOT, outline=False)


THROAT = (30, -4)  # under the jaw, in the head's space


def throat():
    """The throat sac, pale under the jaw; idle puffs it up like a croak."""
    s = Sketch("throat")
    sac = ellipse_pts(0, 0, 22, 12, 20)
    s.blob(sac, BELLY, [(x, y - 5) for x, y in sac], "#F0B860")
    return s.part()


def head():
    s = Sketch("head_art")
    dome = [(-46, 8), (-54, 40), (-40, 74), (-4, 86), (36, 84), (66, 64), (74, 30), (60, 4), (10, -4)]
    s.blob(dome, SKIN, inset(dome, 0.82, -8, -8), SKIN_DARK)
    spots(s, [(-30, 46, 7), (-16, 66, 5), (-38, 24, 5)])
    # The eyes: two great bulbs on top, gold with a slit pupil.
    for cx, cy, r in ((-6, 88, 25), (40, 86, 23)):
        bulb = ellipse_pts(cx, cy, r, r * 0.95, 20)
        s.blob(bulb, SKIN, inset(bulb, 0.8, 4, -5), SKIN_DARK)
        s.circle(cx + 3, cy + 2, r * 0.7, "#FDFC01", width=2.5)
        s.blob([(cx + 3 - r * 0.16, cy + 2), (cx + 3, cy + 2 + r * 0.55), (cx + 3 + r * 0.16, cy + 2),
                (cx + 3, cy + 2 - r * 0.55)], OUTLINE, outline=False)
        s.dot(cx + 8, cy + 9, r * 0.14, "#FFFFFF")
        s.line([(cx - r * 0.75, cy + r * 0.55), (cx + r * 0.75, cy + r * 0.6)], SKIN_DARK, 4, smooth=False)
    # The grin, cheek to cheek, and a pale lower lip.
    s.blob([(-30, 22), (10, 8), (58, 12), (78, 28), (60, 20), (10, 16)], "#C0392B", outline=False)
    s.line([(-34, 26), (0, 10), (40, 10), (66, 20), (80, 32)], OUTLINE, 4, smooth=True)
    s.line([(-10, 4), (30, -2), (58, 4)], BELLY, 5, smooth=True)
    s.dot(60, 48, 2.5, OUTLINE)
    s.dot(70, 46, 2.5, OUTLINE)
    return s.part()


def torso():
    s = Sketch("torso")
    body = [(-52, -4), (-62, 40), (-50, 90), (-14, 116), (34, 114), (62, 84), (68, 38), (56, 0), (6, -14)]
    s.blob(body, SKIN, inset(body, 0.82, -8, -6), SKIN_DARK)
    belly = [(-10, 0), (38, 0), (58, 40), (46, 86), (10, 96), (-6, 60)]
    s.blob(belly, BELLY, [(x + 6, y - 6) for x, y in belly[1:4]] + [(30, 20)], "#F0B860")
    for y in (22, 44, 66):
        s.line([(2, y), (44, y + 4)], "#F0B860", 3)
    spots(s, [(-34, 60, 9), (-40, 28, 6), (-20, 92, 6)])
    # A sash of reeds, the bow-bearer's quiver strap.
    s.band([(-50, 20), (-10, 60), (34, 104)], 9, REED, REED_DARK)
    return s.part()


def look():
    lk = Look("boss_02", pelvis_y=56, hips=((-28, -6), (24, -6)), neck=(6, 112), parts={},
              head_box=ellipse_box(16, 50, 58, 46),
              body_box=box([(-52, -56), (56, -56), (66, 34), (52, 106), (-46, 106), (-60, 34)]),
              belly=62, shoulder_back=(-10, 20))
    lk.parts["leg_back"] = leg("leg_back", 8, -50, 36, 36, SKIN_DARK, "#8F4A0E", toes=3)
    lk.parts["leg_front"] = leg("leg_front", 8, -50, 38, 40, SKIN, SKIN_DARK, toes=3)
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", [(-3, 90, 18), (43, 88, 16.5)], SKIN, SKIN_DARK)
    archer_set(lk, SKIN, SKIN_DARK, ("#6E8E3A", "#4E6A28", REED_DARK, "#FFD400"), string="#F3E2B8", half=80,
               thick=12, arrow_colours=("#7A5A3A", "#9BE7FF", REED, REED_DARK), recurve=6)
    lk.extra_bones.append(["throat", "head", {"x": THROAT[0], "y": THROAT[1]}])
    lk.extra_slots.append(("arm_front", ["throat", "throat", "throat"]))
    lk.extra_parts["throat"] = {"throat": throat()}
    lk.idle_keys["throat"] = {"scale": [[0, 1, 1, EASE], [0.3, 1.2, 1.45, EASE], [0.6, 1, 1, EASE],
                                        [0.85, 1.15, 1.3, EASE], [1.15, 1, 1], [2.0, 1, 1]]}
    lk.flash.append("throat")
    return lk
