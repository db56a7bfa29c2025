"""Boss 6, the scorpion warrior: a warrior in red chitin with mandibles, and its one feature, a great
segmented scorpion tail that curls up from its back over its head, the gold stinger poised."""

from a_body import archer_set, leg
from a_kit import Sketch, box, ellipse_box, ellipse_pts, inset
from a_rig import EASE, Look
from svgkit import GOLD, GOLD_DARK, OUTLINE

SHELL, SHELL_DARK = "#C0392B", "#8C261C"
PLATE, PLATE_DARK = "#E67E22", "#B35E12"
EYE = "#FFD400"


def tail():
    """In the tail bone's space: from the back (0, 0) up behind the head, the gold stinger poised
    forward over it. Overlapping plates, thick at the root."""
    s = Sketch("tail")
    spine = [(0, 0), (-24, 24), (-40, 58), (-46, 96), (-42, 132), (-28, 160), (-8, 174), (14, 176)]
    path = []
    for a, b in zip(spine, spine[1:]):
        for k in (0.0, 0.5):
            path.append((a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k))
    path.append(spine[-1])
    for i, (x, y) in enumerate(path):
        r = 19 - i * 0.75
        seg = ellipse_pts(x, y, r * 1.05, r, 16)
        light = i % 2 == 0
        s.blob(seg, SHELL if light else PLATE, [(px + r * 0.3, py - r * 0.35) for px, py in seg],
               SHELL_DARK if light else PLATE_DARK)
    x, y = path[-1]
    bulb = ellipse_pts(x + 14, y - 8, 15, 13, 16)
    s.blob(bulb, GOLD, [(px + 4, py - 4) for px, py in bulb], GOLD_DARK)
    s.poly([(x + 18, y - 18), (x + 36, y - 42), (x + 28, y - 12)], "#FFF4DC", width=2.5)
    return s.part()


def head():
    s = Sketch("head_art")
    helm = [(-34, 10), (-40, 46), (-30, 80), (0, 94), (34, 88), (54, 62), (58, 30), (46, 6), (8, -4)]
    s.blob(helm, SHELL, inset(helm, 0.84, -6, -6), SHELL_DARK)
    # A ridged crest over the carapace, a dark face plate, four gold eyes and two curved fangs.
    crest = [(-30, 78), (-18, 104), (4, 106), (26, 96), (8, 90), (-10, 84)]
    s.blob(crest, PLATE, [(x, y - 5) for x, y in crest], PLATE_DARK)
    plate = [(14, 14), (12, 52), (30, 70), (56, 62), (60, 30), (48, 10)]
    s.blob(plate, "#5A1A12", None, None)
    for x, y, r in ((28, 54, 6), (46, 54, 6), (32, 40, 4), (48, 40, 4)):
        s.circle(x, y, r, EYE, width=2)
        s.dot(x + 1.5, y, r * 0.45, OUTLINE)
    for x0, sign in ((30, -1), (50, 1)):
        fang = [(x0 - 5, 18), (x0 + 5, 18), (x0 + 3 + sign * 4, 0), (x0 + sign * 7, -8), (x0 - 2 + sign * 2, 4)]
        s.blob(fang, PLATE, None, None, width=2.5)
    return s.part()


def torso():
    s = Sketch("torso")
    chest = [(-42, -6), (-50, 40), (-44, 96), (-14, 118), (28, 118), (50, 96), (54, 40), (44, -6)]
    s.blob(chest, SHELL, inset(chest, 0.82, -6, -6), SHELL_DARK)
    for y in (14, 40, 66):
        plate = [(-10, y), (40, y + 2), (42, y + 20), (-8, y + 20)]
        s.poly(plate, PLATE, [(x, y2 - 6) for x, y2 in plate], PLATE_DARK)
    s.poly([(-46, -2), (50, -2), (50, 10), (-46, 10)], GOLD, [(-46, -2), (50, -2), (50, 3), (-46, 3)], GOLD_DARK)
    pad = [(-26, 98), (-18, 124), (18, 130), (44, 112), (30, 94)]
    s.blob(pad, PLATE, [(x, y - 6) for x, y in pad], PLATE_DARK)
    return s.part()


def look():
    lk = Look("boss_06", pelvis_y=70, hips=((-18, -4), (18, -4)), neck=(6, 108), parts={},
              head_box=ellipse_box(10, 46, 48, 44),
              body_box=box([(-44, -70), (46, -70), (54, 40), (46, 106), (-42, 106), (-50, 40)]),
              belly=50, shoulder_back=(-14, 18))
    lk.parts["leg_back"] = leg("leg_back", 6, -66, 24, 28, SHELL_DARK, "#6A1C14", PLATE_DARK, "#8A470D", toes=2)
    lk.parts["leg_front"] = leg("leg_front", 6, -66, 25, 30, SHELL, SHELL_DARK, PLATE, PLATE_DARK, toes=2)
    lk.parts["torso"] = torso()
    lk.parts["head_art"] = head()
    archer_set(lk, SHELL, SHELL_DARK, ("#3A2A22", OUTLINE, GOLD, GOLD), string="#FFF6A8", half=80, thick=11,
               arrow_colours=("#3A2A22", GOLD, SHELL, SHELL_DARK), claws="#FFF4DC")
    # The tail rides the spine, so it sways on its own while the torso breathes.
    lk.extra_bones.append(["tail", "spine", {"x": -36, "y": 30}])
    lk.extra_slots.append(("leg_back", ["tail", "tail", "tail"]))
    lk.extra_parts["tail"] = {"tail": tail()}
    lk.idle_keys["tail"] = {"rotate": [[0, 0, EASE], [1.0, 4, EASE], [2.0, 0]],
                            "translate": [[0, 0, 0, EASE], [1.0, 0, -3, EASE], [2.0, 0, 0]]}
    lk.die_keys["tail"] = {"rotate": [[0, 0, EASE], [0.4, -20, EASE], [1.0, -70]]}
    lk.flash.append("tail")
    return lk
