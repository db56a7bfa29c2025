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
    """In the tail bone's space: from the back (0, 0) up and over, the stinger hanging forward."""
    s = Sketch("tail")
    path = [(0, 0), (-26, 28), (-40, 70), (-34, 112), (-12, 146), (22, 164), (56, 166), (82, 154)]
    for i, (x, y) in enumerate(path):
        r = 19 - i * 1.3
        seg = ellipse_pts(x, y, r * 1.05, r, 16)
        s.blob(seg, SHELL if i % 2 == 0 else PLATE, [(px + r * 0.3, py - r * 0.35) for px, py in seg],
               SHELL_DARK if i % 2 == 0 else PLATE_DARK)
    x, y = path[-1]
    bulb = ellipse_pts(x + 12, y - 10, 13, 15, 16)
    s.blob(bulb, GOLD, [(px + 4, py - 4) for px, py in bulb], GOLD_DARK)
    s.poly([(x + 6, y - 20), (x + 14, y - 46), (x + 20, y - 20)], "#FFF4DC", width=2.5)
    return s.part()


def head():
    s = Sketch("head_art")
    helm = [(-34, 10), (-40, 46), (-28, 82), (4, 96), (36, 88), (54, 62), (56, 28), (40, 4), (6, -4)]
    s.blob(helm, SHELL, inset(helm, 0.84, -6, -6), SHELL_DARK)
    # Ridges of the carapace, four little eyes, mandibles under them.
    for y in (70, 82):
        s.line([(-26, y - 14), (0, y + 4), (30, y)], SHELL_DARK, 3.5, smooth=True)
    for x, y, r in ((24, 58, 6), (42, 58, 6), (30, 46, 4), (46, 46, 4)):
        s.circle(x, y, r, EYE, width=2)
        s.dot(x + 1.5, y, r * 0.45, OUTLINE)
    for sign in (1, -1):
        m = [(30, 28 + sign * 2), (60, 30 + sign * 8), (70, 20 + sign * 2), (56, 22), (36, 22)]
        s.blob(m, PLATE, None, None)
    s.line([(28, 18), (52, 20)], OUTLINE, 3)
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
    lk.extra_bones.append(["tail", "spine", {"x": -40, "y": 30}])
    lk.extra_slots.append(("leg_back", ["tail", "tail", "tail"]))
    lk.extra_parts["tail"] = {"tail": tail()}
    lk.idle_keys["tail"] = {"rotate": [[0, 0, EASE], [1.0, 4, EASE], [2.0, 0]],
                            "translate": [[0, 0, 0, EASE], [1.0, 0, -3, EASE], [2.0, 0, 0]]}
    lk.die_keys["tail"] = {"rotate": [[0, 0, EASE], [0.4, -20, EASE], [1.0, -70]]}
    lk.flash.append("tail")
    return lk
