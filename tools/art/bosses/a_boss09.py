"""Boss 9, the fire salamander: an upright orange lizard with a flaming crest and a burning tail tip,
and its one feature, the fire ball it holds up in its claw and hurls (no bow: it throws)."""

from a_body import bow_arm, leg
from a_kit import Sketch, box, ellipse_box, ellipse_pts, eye, fist, inset, lids
from a_layout import GRIP_OFF
from a_rig import EASE, Look
from svgkit import FIRE, FIRE_DARK, OUTLINE

SKIN, SKIN_DARK = "#FF6B1A", "#C94A0C"
BELLY, BELLY_DARK = "#FFD400", "#E0A800"
FLAME_OUT, FLAME_MID, FLAME_CORE = "#FF3B3B", "#FF9F1A", "#FFF3A0"


def flame(s, cx, cy, w, h, tongues=3):
    """A storybook flame standing on (cx, cy): red outside, orange, a pale core."""
    for k, colour in ((1.0, FLAME_OUT), (0.7, FLAME_MID), (0.4, FLAME_CORE)):
        pts = [(cx - w * k, cy)]
        for i in range(tongues):
            u = (i + 0.5) / tongues
            pts.append((cx - w * k + 2 * w * k * u - w * k / tongues * 0.5, cy + h * k * (0.55 + 0.2 * (i % 2))))
            pts.append((cx - w * k + 2 * w * k * u, cy + h * k * (1.0 if i == tongues // 2 else 0.8)))
        pts.append((cx + w * k, cy))
        pts.append((cx, cy - h * 0.25 * k))
        s.blob(pts, colour, None, None, outline=(k == 1.0), width=2.5)


def crest():
    s = Sketch("crest")
    flame(s, 0, 0, 30, 40, 3)
    return s.part()


def head():
    s = Sketch("head_art")
    skull = [(-30, 10), (-34, 44), (-16, 74), (16, 82), (44, 68), (78, 52), (86, 34), (72, 18), (30, 4), (-6, 0)]
    s.blob(skull, SKIN, inset(skull, 0.84, -6, -6), SKIN_DARK)
    s.blob([(30, 10), (74, 20), (84, 32), (60, 30), (30, 24)], BELLY, None, None)
    s.line([(28, 26), (60, 32), (84, 34)], OUTLINE, 3, smooth=True)
    s.dot(76, 44, 2.5, OUTLINE)
    for x, y in ((-18, 50), (-8, 64), (-22, 30)):
        s.circle(x, y, 4, SKIN_DARK, outline=False)
    eye(s, 26, 54, 11, iris="#2B1D14", white="#FFF3A0", look=(3, 0))
    s.line([(12, 66), (40, 62)], OUTLINE, 5)
    return s.part()


def torso():
    s = Sketch("torso")
    # The far arm hangs beside the body (the near one throws).
    arm = [(-30, 96), (-44, 60), (-40, 30), (-28, 30), (-26, 62), (-16, 90)]
    s.blob(arm, SKIN_DARK, None, None)
    for x in (-44, -38, -32):
        s.poly([(x, 32), (x + 3, 20), (x + 6, 32)], "#FFF4DC", width=2)
    body = [(-36, -6), (-44, 40), (-34, 92), (-8, 118), (28, 114), (46, 88), (50, 40), (40, -6), (4, -14)]
    s.blob(body, SKIN, inset(body, 0.82, -6, -6), SKIN_DARK)
    belly = [(4, -4), (38, -2), (44, 44), (34, 92), (10, 100), (2, 50)]
    s.blob(belly, BELLY, [(x + 8, y) for x, y in belly[1:4]], BELLY_DARK)
    for y in (14, 36, 58, 80):
        s.line([(6, y), (40, y + 2)], BELLY_DARK, 2.5)
    s.poly([(-40, 0), (44, 0), (44, 12), (-40, 12)], "#6E4425")
    return s.part()


def tail():
    s = Sketch("tail")
    pts = [(0, 14), (-40, 8), (-76, -10), (-96, -30), (-100, -44), (-84, -36), (-56, -24), (-20, -14), (0, -12)]
    s.blob(pts, SKIN, [(x, y - 6) for x, y in pts[1:6]] + [(-20, -20)], SKIN_DARK)
    flame(s, -100, -40, 14, 30, 2)
    return s.part()


def fire_ball():
    """The ball in the claw, in the ball bone's space (on the grip): its centre just over it."""
    s = Sketch("bow")
    cx = 6
    flame(s, cx - 4, -4, 26, 46, 3)
    ball = ellipse_pts(cx, 8, 20, 19, 20)
    s.blob(ball, FIRE, [(x + 4, y - 4) for x, y in ball], FIRE_DARK, width=2.5)
    s.circle(cx - 4, 12, 9, FLAME_CORE, outline=False)
    return s.part()


def look():
    lk = Look("boss_09", pelvis_y=64, hips=((-16, -4), (18, -4)), neck=(10, 110), parts={},
              head_box=ellipse_box(20, 44, 52, 46),
              body_box=box([(-40, -64), (44, -64), (50, 40), (42, 104), (-36, 104), (-44, 40)]),
              belly=60, kind="throw")
    lk.parts["leg_back"] = leg("leg_back", 6, -60, 26, 30, SKIN_DARK, "#9A380A", toes=3)
    lk.parts["leg_front"] = leg("leg_front", 6, -60, 28, 32, SKIN, SKIN_DARK, toes=3)
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    lk.lids = lids("lids", lk.parts["head_art"].eyes, SKIN, SKIN_DARK)
    lk.parts["arm_front"] = bow_arm("arm_front", SKIN, SKIN_DARK, 12)
    lk.parts["bow"] = fire_ball()
    lk.parts["hand_front"] = fist("hand_front", 11, SKIN, SKIN_DARK, "#FFF4DC", at=(GRIP_OFF - 2, -6))
    lk.extra_bones += [["tail", "spine", {"x": -30, "y": 10}], ["crest", "head", {"x": -2, "y": 74}]]
    lk.extra_slots += [("leg_back", ["tail", "tail", "tail"]), ("head_art", ["crest", "crest", "crest"])]
    lk.extra_parts["tail"] = {"tail": tail()}
    lk.extra_parts["crest"] = {"crest": crest()}
    lk.idle_keys["tail"] = {"rotate": [[0, 0, EASE], [1.0, -5, EASE], [2.0, 0]]}
    lk.idle_keys["crest"] = {"scale": [[0, 1, 1, EASE], [0.5, 0.92, 1.12, EASE], [1.0, 1.05, 0.94, EASE],
                                       [1.5, 0.95, 1.1, EASE], [2.0, 1, 1]]}
    lk.die_keys["crest"] = {"scale": [[0, 1, 1, EASE], [1.0, 0.2, 0.2]]}
    lk.flash += ["tail"]
    lk.die_neck = -48
    lk.rest_hold = -40  # the fire ball held up at the shoulder, ready
    return lk
