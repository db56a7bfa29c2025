"""Boss minions: boss 19's shielded trooper (the archer rig with a tower shield and a spear in place
of the bow) and boss 17's hovering drone (its own small rig, origin at its centre).

Each maker takes the rig's `placement` helper and returns (drawings, rig).
"""

import copy

import archer_parts as ap
import archer_rig as ar
from archer_rig import CLEAR, EASE, FLASH, IN, OUT, WHITE
from kinds import Kind, knight_head
from svgkit import (FIRE, FIRE_DARK, GOLD, ORANGE, OUTLINE, PURPLE, PURPLE_DARK, RED, RED_DARK, STEEL,
                    STEEL_DARK, Part, circle_d, poly_d, rounded_rect_d, smooth_d)

IRON, IRON_DARK = "#5E6B76", "#414B54"

# ---- boss 19's trooper --------------------------------------------------------------------------

SHIELD_X = 34                # the shield's centre line, in front of the feet
SHIELD_Y0, SHIELD_Y1 = 2, 104  # its foot and top
SHIELD_W = 44
SHIELD_FOOT = (SHIELD_X + SHIELD_W / 2, SHIELD_Y0)  # its bone: the front corner it topples over


def _trooper_look():
    return ap.Look("boss_19_trooper", hip=36, neck=50, half_width=18, head=(4, 27, 26, 27), skin=IRON,
                   skin_dark=IRON_DARK, shirt=IRON, shirt_dark=IRON_DARK, hem="skirt", belt="#2B1D14",
                   buckle=FIRE, trousers=IRON_DARK, trousers_dark="#2E353B", boots="#2E353B", boots_dark="#1E2327",
                   eyes="glow", eye_colour=FIRE, mouth="none", brows=False, ear=False, gloves=IRON,
                   gloves_dark=IRON_DARK, leg_width=7.5, arm_width=7, head_box=(4, 28, 29, 30))


def _trooper_parts(look):
    cx, cy, rx, ry = look.head
    hat = Part(look.name + "/hat", (cx - rx - 4, cy + ry - 12, cx + rx * 0.6, cy + ry + 20))
    # A flame-shaped crest: the summoner's fire on the helmet.
    crest = smooth_d([(cx + 10, cy + ry - 4), (cx + 6, cy + ry + 8), (cx + 10, cy + ry + 18), (cx - 2, cy + ry + 12),
                      (cx - 8, cy + ry + 18), (cx - 12, cy + ry + 8), (cx - rx + 2, cy + ry + 10),
                      (cx - rx + 4, cy + ry - 6)], tension=0.35)
    hat.shape(crest, FIRE, smooth_d([(cx - rx - 2, cy + ry - 8), (cx - 4, cy + ry - 8), (cx - 6, cy + ry + 20),
                                     (cx - rx - 2, cy + ry + 20)]), FIRE_DARK)
    spear = Part(look.name + "/spear", (-30, -6, 64, 6))  # held along the aim, the head forward
    spear.shape(poly_d([(-28, -1.8), (44, -1.8), (44, 1.8), (-28, 1.8)]), "#6E4425", width=1.8)
    spear.shape(smooth_d([(42, -5), (62, 0), (42, 5), (46, 0)], tension=0.2), STEEL,
                poly_d([(40, -6), (64, 0), (40, 0)]), STEEL_DARK, width=2)
    spear.shape(poly_d([(38, -3.5), (43, -3.5), (43, 3.5), (38, 3.5)]), FIRE, width=1.6)
    shield = Part(look.name + "/shield_art", (SHIELD_X - SHIELD_W / 2 - 3, SHIELD_Y0 - 3, SHIELD_X + SHIELD_W / 2 + 3,
                                              SHIELD_Y1 + 3))
    x0, x1 = SHIELD_X - SHIELD_W / 2, SHIELD_X + SHIELD_W / 2
    body = rounded_rect_d(x0, SHIELD_Y0, x1, SHIELD_Y1, 10)
    shield.shape(body, RED_DARK, poly_d([(x0 - 4, SHIELD_Y0 - 4), (SHIELD_X - 6, SHIELD_Y0 - 4),
                                         (SHIELD_X - 6, SHIELD_Y1 + 4), (x0 - 4, SHIELD_Y1 + 4)]), "#5E1A12",
                 outline=False)
    shield.inside(body, rounded_rect_d(x0 - 2, SHIELD_Y0 - 2, x1 + 2, SHIELD_Y0 + 10, 2), IRON)
    shield.inside(body, rounded_rect_d(x0 - 2, SHIELD_Y1 - 10, x1 + 2, SHIELD_Y1 + 2, 2), IRON)
    shield.path(body, "none", OUTLINE)
    for y in (SHIELD_Y0 + 10, SHIELD_Y1 - 10):
        shield.line([(x0 + 2, y), (x1 - 2, y)], OUTLINE, 2)
    # The emblem: a fire ball.
    my = (SHIELD_Y0 + SHIELD_Y1) / 2
    flame = smooth_d([(SHIELD_X, my + 22), (SHIELD_X + 10, my + 4), (SHIELD_X + 8, my - 10), (SHIELD_X, my - 14),
                      (SHIELD_X - 8, my - 10), (SHIELD_X - 10, my + 2), (SHIELD_X - 4, my + 8)], tension=0.4)
    shield.shape(flame, ORANGE, circle_d(SHIELD_X + 2, my - 6, 7), GOLD, width=2.4)
    for x in (x0 + 6, x1 - 6):
        for y in (SHIELD_Y0 + 5, SHIELD_Y1 - 5):
            shield.path(circle_d(x, y, 2), STEEL, OUTLINE, 1.2)
    return {"hat": hat, "bow": spear, "shield_art": shield}


def _trooper_torso(look):
    def draw(p):
        w, n = look.half_width, look.neck
        pad = smooth_d([(-4, n - 4), (6, n + 6), (w + 2, n + 5), (w + 8, n - 6), (w, n - 14), (2, n - 12)])
        p.shape(pad, FIRE_DARK, smooth_d([(-6, n - 18), (w + 10, n - 18), (w + 10, n - 8), (-6, n - 8)]), RED_DARK)
    return draw


def _shield_keys(anim, t_hidden=None):
    """Shows the shield art from the start of an animation (or hides it when t_hidden is 0)."""
    anim["slots"]["shield_art"] = {"attachment": [[0, None if t_hidden == 0 else "shield_art"]]}


def trooper(placement):
    look = _trooper_look()
    kind = Kind(look, knight_head, _trooper_torso)
    parts = {
        "head_art": ap.head_art(look, kind.head(look)),
        "torso": ap.torso(look, kind.torso(look)),
        "leg_back": ap.leg(look, True), "leg_front": ap.leg(look, False),
        "arm_front": ap.arm_front(look), "arm_back": ap.arm_back(look),
        "hand_front": ap.hand_front(look), "hand_back": ap.hand_back(look),
    }
    parts.update(_trooper_parts(look))
    faces = ap.faces(look)
    default = {slot: {slot: placement(part)} for slot, part in parts.items()}
    default["bow"] = {"spear": placement(parts["bow"])}
    # The shield is drawn where it stands; its bone sits at the foot it topples over.
    shield_art = default["shield_art"]["shield_art"]
    shield_art["x"], shield_art["y"] = round(shield_art["x"] - SHIELD_FOOT[0], 2), round(shield_art["y"] - SHIELD_FOOT[1], 2)
    default["face"] = {f.name.split("/")[-1]: placement(f) for f in faces}
    default["head"] = {"head": ap.head_box(look)}
    # The shield's hit box: in front of the body, over the shield's face.
    x0, x1 = SHIELD_X - SHIELD_W / 2 + 2, SHIELD_X + SHIELD_W / 2 - 2
    corners = [[x0, SHIELD_Y0 + 2], [x1, SHIELD_Y0 + 2], [x1, SHIELD_Y1 - 2], [x0, SHIELD_Y1 - 2]]
    default["shield"] = {"shield": {"points": [[x - SHIELD_FOOT[0], y - SHIELD_FOOT[1]] for x, y in corners]}}
    default["body"] = {"body": ap.body_box(look)}
    bones = ar.bones(look) + [["shield", "root", {"x": SHIELD_FOOT[0], "y": SHIELD_FOOT[1]}]]
    slots = ar.slots(set(default) - {"cord", "arrow"})
    slots[[s[0] for s in slots].index("bow")][2] = "spear"
    at_head = [s[0] for s in slots].index("head")
    slots.insert(at_head, ["shield_art", "shield", "shield_art"])
    slots.insert(at_head + 2, ["shield", "shield", "shield"])

    anims = ar.animations(look)
    for name in list(anims):
        if name.startswith("die"):
            # The shield topples forward off its foot as its bearer goes down.
            anims[name]["bones"]["shield"] = {"rotate": [[0, 0, IN], [0.45, 10, IN], [0.8, 90, OUT], [0.9, 84, EASE],
                                                         [1.0, 90]]}
    anims["die3"]["slots"]["shield_art"] = {"color": anims["die3"]["slots"]["torso"]["color"]}
    anims["idle"]["bones"]["shield"] = {"translate": [[0, 0, 0, EASE], [1.0, 0, 0.6, EASE], [2.0, 0, 0]]}
    anims["idle2"] = copy.deepcopy(anims["idle"])
    _shield_keys(anims["idle2"], 0)
    anims["active"] = active_arrival()
    return list(parts.values()) + faces, {
        "name": look.name, "parts": "parts/" + look.name, "bones": bones, "slots": slots,
        "skins": {"default": default, "armor_00": {}}, "animations": anims,
    }


def active_arrival():
    """About 0.8 s: leaps in from behind in a flash of cinders, lands with a squash, and the shield
    slams down in front."""
    slots = {s: {"color": [[0, CLEAR], [0.2, WHITE]]} for s in ar.FLASH_SLOTS + ["face", "bow", "hand_front",
                                                                              "hand_back"]}
    slots["shield_art"] = {"attachment": [[0, "shield_art"]], "color": [[0, CLEAR], [0.35, "ffd0a0ff"],
                                                                        [0.55, WHITE]]}
    return {
        "duration": 0.8,
        "bones": {
            "body": {"translate": [[0, -36, 40, OUT], [0.2, -18, 62, IN], [0.42, 0, 0, OUT], [0.55, 0, -4, EASE],
                                   [0.8, 0, 0]],
                     "scale": [[0, 0.9, 1.1], [0.42, 0.95, 1.08, OUT], [0.5, 1.1, 0.88, EASE], [0.65, 0.97, 1.03, EASE],
                               [0.8, 1, 1]],
                     "rotate": [[0, -18, EASE], [0.42, 4, EASE], [0.8, 0]]},
            "shield": {"translate": [[0, 0, 70], [0.35, 0, 70, IN], [0.55, 0, 0, OUT], [0.62, 0, 3, EASE], [0.8, 0, 0]]},
        },
        "slots": slots,
    }


# ---- boss 17's drone ----------------------------------------------------------------------------

PROP_Y = 24
PROP_X = 28


def _drone_parts():
    n = "boss_17_drone/"
    body = Part(n + "body_art", (-40, -37, 40, 26))
    for sign in (-1, 1):  # landing skids under the hull
        body.line([(sign * 14, -14), (sign * 20, -31)], OUTLINE, 5.5)
        body.line([(sign * 14, -14), (sign * 20, -31)], STEEL_DARK, 2.4)
        body.shape(rounded_rect_d(sign * 20 - 9, -35, sign * 20 + 9, -30, 2.5), IRON, width=2.2)
    hull = smooth_d([(-36, 2), (-30, 16), (-12, 22), (12, 22), (30, 16), (36, 2), (28, -14), (0, -20), (-28, -14)],
                    tension=0.45)
    body.shape(hull, PURPLE, smooth_d([(-40, -24), (-40, 4), (0, -4), (40, 4), (40, -24)]), PURPLE_DARK)
    body.inside(hull, poly_d([(-40, 4), (40, 4), (40, 9), (-40, 9)]), ORANGE)
    body.path(hull, "none", OUTLINE)
    for x in (-24, 24):
        body.path(circle_d(x, -4, 2.2), STEEL, OUTLINE, 1.2)
    struts = Part(n + "struts", (-PROP_X - 6, 4, PROP_X + 6, PROP_Y + 4))
    for sign in (-1, 1):
        struts.shape(poly_d([(sign * 16, 8), (sign * PROP_X, PROP_Y - 3), (sign * (PROP_X + 3), PROP_Y),
                             (sign * 20, 14)]), STEEL_DARK, width=2.4)
        struts.shape(rounded_rect_d(sign * PROP_X - 4, PROP_Y - 6, sign * PROP_X + 4, PROP_Y + 2, 2), IRON, width=2.2)
    eye = Part(n + "eye_art", (-14, -14, 14, 14))
    eye.circle(0, 0, 12, STEEL, STEEL_DARK)
    eye.path(circle_d(0, 0, 8), RED, OUTLINE, 2.2)
    eye.path(circle_d(1.5, 0.5, 4), "#FF3B3B")
    eye.dot(3, 3, 2, "#FFFFFF")
    gun = Part(n + "gun", (-8, -7, 24, 7))
    gun.shape(rounded_rect_d(-6, -5, 20, 5, 2), IRON, poly_d([(-8, -7), (24, -7), (24, -1), (-8, -1)]), IRON_DARK,
              width=2.4)
    gun.shape(poly_d([(16, -6), (22, -6), (22, 6), (16, 6)]), ORANGE, width=2)
    prop = Part(n + "prop", (-20, -5, 20, 5))
    prop.shape(smooth_d([(-18, 0), (-10, 3.5), (0, 1.5), (10, -1), (18, 0), (10, -3.5), (0, -1.5), (-10, 1)],
                        tension=0.5), "#F3E2B8", width=2)
    prop.path(circle_d(0, 0, 3), STEEL, OUTLINE, 1.6)
    return {"struts": struts, "body_art": body, "eye_art": eye, "gun": gun, "prop": prop}


def _spin(duration, step, first=1.0):
    """Propeller keys: the blade flips every `step` seconds and ends on its first pose."""
    count = int(round(duration / step))
    keys = [[round(i * step, 3), first if i % 2 == 0 else -first, 1] for i in range(count)]
    return keys + [[duration, first, 1]]


def drone(placement):
    parts = _drone_parts()
    default = {
        "struts": {"struts": placement(parts["struts"])},
        "body_art": {"body_art": placement(parts["body_art"])},
        "eye_art": {"eye_art": placement(parts["eye_art"])},
        "gun": {"gun": placement(parts["gun"])},
        "prop_back": {"prop": placement(parts["prop"])},
        "prop_front": {"prop": placement(parts["prop"])},
        "head": {"head": {"points": [[round(13 * x, 1), round(13 * y, 1)] for x, y in
                                     ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1),
                                      (0.7, -0.7))]}},
        "body": {"body": {"points": [[-36, 2], [-28, -16], [0, -22], [28, -16], [36, 2], [30, 18], [-30, 18]]}},
    }
    bones = [
        ["root"],
        ["jolt", "root"],
        ["hover", "jolt"],
        ["body", "hover"],
        ["prop_back", "body", {"x": -PROP_X, "y": PROP_Y + 3}],
        ["prop_front", "body", {"x": PROP_X, "y": PROP_Y + 3}],
        ["eye", "body", {"x": 12, "y": 2}],
        ["aim", "body", {"x": 0, "y": -18, "length": 20}],
        ["gun", "aim"],
    ]
    slots = [["prop_back", "prop_back", "prop"], ["struts", "body", "struts"], ["body_art", "body", "body_art"],
             ["gun", "gun", "gun"], ["eye_art", "eye", "eye_art"], ["prop_front", "prop_front", "prop"],
             ["head", "eye", "head"], ["body", "body", "body"]]
    art = ["prop_back", "struts", "body_art", "gun", "eye_art", "prop_front"]
    all_white = {s: {"color": [[0, WHITE]]} for s in art}
    hover = {"translate": [[0, 0, 0, EASE], [0.6, 0, 3, EASE], [1.2, 0, 0]],
             "rotate": [[0, 0, EASE], [0.6, -2, EASE], [1.2, 0]]}
    idle = {"duration": 1.2, "bones": {"hover": hover,
                                       "prop_back": {"scale": _spin(1.2, 0.05)},
                                       "prop_front": {"scale": _spin(1.2, 0.05, -1.0)}},
            "slots": dict(all_white, eye_art={"color": [[0, WHITE, EASE], [0.6, "ffc8c8ff", EASE], [1.2, WHITE]]})}
    fade_in = {s: {"color": [[0, CLEAR], [0.3, WHITE]]} for s in art}
    fade_in["eye_art"] = {"color": [[0, "40404000"], [0.3, "404040ff", IN], [0.85, WHITE]]}
    spin_up = []
    t, step, s = 0.0, 0.2, 1
    while t < 1.0 - 1e-6:
        spin_up.append([round(t, 3), s, 1])
        t += step
        step = max(0.05, step * 0.7)
        s = -s
    spin_up.append([1.0, 1, 1])
    active = {"duration": 1.0,
              "bones": {"prop_back": {"scale": spin_up},
                        "prop_front": {"scale": [[k[0], -k[1], 1] for k in spin_up]},
                        "hover": {"translate": [[0, 0, -6, OUT], [0.5, 0, 4, EASE], [1.0, 0, 0]],
                                  "rotate": [[0, 8, EASE], [0.5, -4, EASE], [1.0, 0]]}},
              "slots": fade_in}
    drag = {"duration": 1.0, "bones": {"aim": {"rotate": [[0, 90], [1.0, -90]]}}}
    attack = {"duration": 0.4,
              "bones": {"gun": {"translate": [[0, 0, 0, OUT], [0.04, -7, 0, EASE], [0.4, 0, 0]]},
                        "eye": {"scale": [[0, 1, 1, OUT], [0.05, 1.25, 1.25, EASE], [0.4, 1, 1]]}},
              "slots": {"gun": {"color": [[0, "ffd080ff", EASE], [0.2, WHITE]]}}}
    flash = {s: {"color": [[0, FLASH, "stepped"], [0.1, FLASH], [0.25, WHITE]]} for s in art}
    hit = {"duration": 0.25,
           "bones": {"jolt": {"translate": [[0, 0, 0, OUT], [0.04, -5, 2, EASE], [0.25, 0, 0]],
                              "rotate": [[0, 0, OUT], [0.04, -10, EASE], [0.25, 0]]}},
           "slots": flash}
    fall = {s: {"color": [[0, WHITE], [0.9, WHITE, EASE], [1.3, CLEAR]]} for s in art}
    fall["eye_art"] = {"color": [[0, "ff8080ff", "stepped"], [0.1, WHITE, "stepped"], [0.2, "404040ff"],
                                 [0.9, "404040ff", EASE], [1.3, "40404000"]]}
    die = {"duration": 1.3,
           "bones": {"hover": {"translate": [[0, 0, 0, OUT], [0.15, -4, 8, IN], [1.0, -22, -70, OUT],
                                             [1.3, -24, -74]],
                               "rotate": [[0, 0, OUT], [0.15, -15, IN], [1.0, 150], [1.3, 165]]},
                     "prop_back": {"scale": _spin(0.6, 0.1) + [[1.3, 1, 1]]},
                     "prop_front": {"scale": _spin(0.6, 0.15, -1.0) + [[1.3, -1, 1]]}},
           "slots": fall}
    anims = {"active": active, "idle": idle, "drag": drag, "attack": attack, "hit": hit, "die": die}
    return list(parts.values()), {
        "name": "boss_17_drone", "parts": "parts/boss_17_drone", "bones": bones, "slots": slots,
        "skins": {"default": default, "armor_00": {}}, "animations": anims,
    }
