"""The menu's button skeletons: the press burst over a main tile, the next button's glow and press,
the free-gem badge ready and waiting, the armory's upgrade button (ready, short of money, at the
top), the skill screen's level-up glow and selection box, and the armory's star burst.

Each rig is laid out for the button it plays on in the MainScreen package (sizes in points, the node
at the button's centre unless said): a main tile is 150 across; "nextButton" is 300 x 150 with a
face of 292 x 138 (corners 26) whose middle sits 3 above the node; "free_coin" is a wooden disc 96
across; the upgrade button's face is 232 x 112 (corners 26), 3 below its "anim" holder's middle; the
level-up button's face is 232 x 84 (corners 23), 3 above its middle; a skill node is a ring 104
across. Glows hug the outside of a face, so the face and the titles laid over it stay readable.
"""

import math

from menu_kit import (CLEAR, EASE, IN, OPAQUE, OUT, Part, at, breathe, colour_keys, face_cover, hold, placed,
                      r2, rim_glow, ring, shine_frames, soft, star, twinkle)
from shop_kit import gem_stone, rays
from svg import OUTLINE, WHITE, circle, f, path, poly


class Rig:
    """A rig description being put together: bones, slots (back to front) with their pictures."""

    def __init__(self, name):
        self.name = name
        self.bones = [["root"]]
        self.slots = []
        self.skin = {}
        self.parts = {}
        self.animations = {}

    def bone(self, name, parent="root", **setup):
        self.bones.append([name, parent, {k: r2(v) for k, v in setup.items()}] if setup else [name, parent])
        return name

    def slot(self, name, bone, pictures, shown=None, blend=None, colour=None):
        """`pictures`: attachment name -> (Part, scale) or a placed description; `shown` is the
        attachment at setup (the first picture when None)."""
        entries = {}
        for key, picture in pictures.items():
            if isinstance(picture, tuple):
                part, scale, *extra = picture
                self.parts[part.file] = part
                entries[key] = placed(part, scale, **(extra[0] if extra else {}))
            else:
                entries[key] = picture
        self.skin[name] = entries
        extra = {}
        if colour:
            extra["color"] = colour
        if blend:
            extra["blend"] = blend
        self.slots.append([name, bone, shown if shown is not None else next(iter(pictures)), *([extra] if extra else [])])
        return name

    def description(self):
        slots = [s for s in self.slots]
        return {"name": self.name, "parts": f"parts/{self.name}", "bones": self.bones, "slots": slots,
                "skins": {"default": self.skin}, "animations": self.animations}


def all_slots(rig, animation, keys):
    """Every slot of the rig gets keys in `animation`: those given, else hidden from the start, so
    switching to it leaves nothing of another animation showing."""
    slots = animation.setdefault("slots", {})
    for name, *_ in rig.slots:
        slots.setdefault(name, keys.get(name, {"color": hold(CLEAR)}))
    return animation


# ---- a burst of sparks ------------------------------------------------------------------------------

def spark_bones(rig, stem, count, turn=0.0, squash=1.0):
    """`count` bones round the root, each pointing out at its own angle: a spark rides each one's
    x axis. `squash` flattens the spread vertically (for wide buttons)."""
    names = []
    for i in range(count):
        a = turn + 360 * i / count
        holder = rig.bone(f"{stem}{i}_dir", rotation=a)
        names.append(rig.bone(f"{stem}{i}", holder))
    return names


def spark_keys(names, start, end, t0, t1, fade_from, squash=1.0, count=None):
    """Sparks flying out along their bones from `start` to `end` between t0 and t1, shrinking and
    fading out from `fade_from`."""
    bones, slots = {}, {}
    for i, name in enumerate(names):
        # A wide button throws sparks farther sideways than up and down.
        a = math.radians(360 * i / len(names))
        stretch = math.hypot(math.cos(a), math.sin(a) * squash) if squash != 1.0 else 1.0
        bones[name] = {"translate": [[0, r2(start * stretch), 0], [t0, r2(start * stretch), 0, OUT],
                                     [t1, r2(end * stretch), 0]],
                       "scale": [[0, 1.2, 1.2], [t0, 1.2, 1.2, EASE], [t1, 0.35, 0.35]]}
        slots[name] = {"color": colour_keys([(0, CLEAR), (t0, CLEAR), (t0 + 0.02, OPAQUE), (fade_from, OPAQUE),
                                             (t1, CLEAR)])}
    return bones, slots


# ---- the press burst over a main tile ---------------------------------------------------------------

def button_main_menu():
    rig = Rig("button_main_menu")
    flash = soft("flash.svg", 90)
    burst = Part("ring.svg", (-68, -68, 68, 68), ring(60, 12, "#FFD23F"))
    halo = Part("ring_light.svg", (-64, -64, 64, 64), ring(60, 5, WHITE, "#FFF6C8"), resolution=0.5)
    spark = twinkle("spark.svg", 15)
    rig.bone("flash")
    rig.bone("ring")
    rig.bone("ring2")
    rig.slot("flash", "flash", {"flash": (flash, 1.0)}, blend="additive", colour=CLEAR)
    rig.slot("ring", "ring", {"ring": (burst, 1.0)}, colour=CLEAR)
    rig.slot("ring2", "ring2", {"ring": (halo, 1.0)}, blend="additive", colour=CLEAR)
    names = spark_bones(rig, "spark", 8, turn=22.5)
    for name in names:
        rig.slot(name, name, {"spark": (spark, 1.0)}, blend="additive", colour=CLEAR)
    bones, slots = spark_keys(names, 44, 120, 0.0, 0.4, 0.22)
    bones.update({
        "flash": {"scale": [[0, 0.6, 0.6, OUT], [0.12, 1.2, 1.2, EASE], [0.35, 1.45, 1.45]]},
        "ring": {"scale": [[0, 0.5, 0.5, OUT], [0.4, 1.45, 1.45]]},
        "ring2": {"scale": [[0, 0.4, 0.4], [0.05, 0.4, 0.4, OUT], [0.38, 1.25, 1.25]]},
    })
    slots.update({
        "flash": {"color": colour_keys([(0, "ffffff80"), (0.08, "ffffffb0"), (0.35, CLEAR)])},
        "ring": {"color": colour_keys([(0, OPAQUE), (0.2, OPAQUE), (0.4, CLEAR)])},
        "ring2": {"color": colour_keys([(0, CLEAR), (0.05, OPAQUE), (0.38, CLEAR)])},
    })
    rig.animations["animation"] = {"duration": 0.4, "bones": bones, "slots": slots}
    return rig


# ---- glowing buttons ----------------------------------------------------------------------------------

def glowing_face(rig, w, h, r, face_y, shine_count, twinkles):
    """The rim light, the shine frames and twinkles of a ready button whose face is w x h (corners
    r) with its middle `face_y` above the node. Returns the shine's attachment names."""
    face = rig.bone("face", y=face_y)
    rig.bone("rim", face)
    rig.slot("rim", "rim", {"rim": (rim_glow("rim.svg", w, h, r), 1.0)}, blend="additive", colour=CLEAR)
    frames = shine_frames("shine", w, h, r, shine_count)
    rig.slot("shine", face, {f"shine{i + 1}": (part, 1.0) for i, part in enumerate(frames)}, blend="additive",
             colour=CLEAR)
    spark = twinkle("twinkle.svg", 16)
    for i, (x, y) in enumerate(twinkles):
        rig.bone(f"twinkle{i + 1}", face, x=x, y=y)
        rig.slot(f"twinkle{i + 1}", f"twinkle{i + 1}", {"twinkle": (spark, 1.0)}, blend="additive", colour=CLEAR)
    return [f"shine{i + 1}" for i in range(shine_count)]


def ready_loop(rig, seconds, shine_names, shine_from, twinkle_times):
    """The loop of a ready button: the rim breathes, the shine runs across once, twinkles wink."""
    step = 0.05
    shine = [[0, None]]
    for i, name in enumerate(shine_names):
        shine.append([r2(shine_from + step * i), name])
    shine.append([r2(shine_from + step * len(shine_names)), None])
    bones = {"rim": {"scale": breathe(seconds, (1, 1), (1.03, 1.05))}}
    slots = {
        "rim": {"color": breathe(seconds, "ffffff70", OPAQUE)},
        "shine": {"color": hold("ffffffe0"), "attachment": shine},
    }
    for i, t in enumerate(twinkle_times):
        name = f"twinkle{i + 1}"
        bones[name] = {"rotate": [[0, 0], [r2(t), 0], [r2(t + 0.4), 90], [seconds, 90]],
                       "scale": [[0, 0.3, 0.3], [r2(t), 0.3, 0.3, OUT], [r2(t + 0.2), 1.1, 1.1, EASE],
                                 [r2(t + 0.4), 0.3, 0.3]]}
        slots[name] = {"color": colour_keys([(0, CLEAR), (t, CLEAR), (t + 0.15, OPAQUE), (t + 0.4, CLEAR)])}
    return {"duration": seconds, "bones": bones, "slots": slots}


def button_next():
    rig = Rig("button_next")
    w, h, r, face_y = 292, 138, 26, 3
    shines = glowing_face(rig, w, h, r, face_y, 8, [(-128, 52), (122, -50)])
    rig.slot("flash", "face", {"flash": (face_cover("flash.svg", w, h, r, WHITE, resolution=0.25), 1.0)}, blend="additive",
             colour=CLEAR)
    names = spark_bones(rig, "spark", 10, turn=18)
    spark = twinkle("spark.svg", 14)
    for name in names:
        rig.slot(name, name, {"spark": (spark, 1.0)}, blend="additive", colour=CLEAR)
    idle = ready_loop(rig, 2.0, shines, 0.35, [0.9, 1.45])
    for name in names + ["flash"]:
        idle["slots"][name] = {"color": hold(CLEAR)}
    rig.animations["idle"] = idle
    # The press: the face flashes white, the rim bursts outward, sparks fly off the edges.
    bones, slots = spark_keys(names, 70, 190, 0.04, 0.45, 0.25, squash=0.5)
    bones["rim"] = {"scale": [[0, 1, 1, OUT], [0.35, 1.14, 1.3]]}
    slots.update({
        "flash": {"color": colour_keys([(0, "ffffffa0"), (0.06, "ffffffa0"), (0.3, CLEAR)])},
        "rim": {"color": colour_keys([(0, OPAQUE), (0.1, OPAQUE), (0.35, CLEAR)])},
        "shine": {"color": hold(CLEAR), "attachment": [[0, None]]},
        "twinkle1": {"color": hold(CLEAR)}, "twinkle2": {"color": hold(CLEAR)},
    })
    rig.animations["animation"] = {"duration": 0.5, "bones": bones, "slots": slots}
    return rig


def clock(r):
    """A small clock face: waiting for the next video."""
    b = circle(0, 0, r, "#F3F3F3", 2.5) + circle(0, 0, r * 0.72, "none", 0, 'stroke="#B0B0B0" stroke-width="1.5"')
    b += path(f"M0,0 L0,{f(-r * 0.6)} M0,0 L{f(r * 0.45)},{f(r * 0.2)}", "none", 0,
              f'stroke="{OUTLINE}" stroke-width="2.5" stroke-linecap="round"')
    return b + circle(0, 0, 2, OUTLINE, 0)


def free_gems():
    rig = Rig("free_gems")
    halo = Part("halo.svg", (-70, -70, 70, 70),
                '<circle r="52" fill="none" stroke="#FFE45C" stroke-width="12" filter="url(#b)"/>'
                '<circle r="49" fill="none" stroke="#FFF6C8" stroke-width="3" opacity="0.9"/>',
                '<filter id="b" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="4"/>'
                '</filter>', resolution=0.5)
    ray_body, ray_defs = rays(80, 12, colour="#FFE45C", opacity=0.75, gid="r")
    # The rays only show outside the disc: a hole is cut where the button's face is.
    ray_part = Part("rays.svg", (-81, -81, 81, 81),
                    f'<mask id="hole"><rect x="-81" y="-81" width="162" height="162" fill="white"/>'
                    f'<circle r="50" fill="black"/></mask><g mask="url(#hole)">{ray_body}</g>', ray_defs,
                    resolution=0.5)
    gem = Part("gem.svg", (-18, -18, 18, 18), at(gem_stone(15), 0, 1))
    cover = Part("cover.svg", (-47, -47, 47, 47), circle(0, 0, 45, "#8C8C8C", 0, 'opacity="0.6"'))
    waiting = Part("clock.svg", (-17, -17, 17, 17), clock(14))
    spark = twinkle("twinkle.svg", 14)
    rig.bone("rays")
    rig.bone("halo")
    rig.bone("gem", x=30, y=30)
    rig.bone("twinkle", x=-34, y=28)
    rig.bone("clock", x=30, y=-30)
    rig.slot("rays", "rays", {"rays": (ray_part, 1.0)}, blend="additive", colour=CLEAR)
    rig.slot("halo", "halo", {"halo": (halo, 1.0)}, blend="additive", colour=CLEAR)
    rig.slot("cover", "root", {"cover": (cover, 1.0)}, colour=CLEAR)
    rig.slot("gem", "gem", {"gem": (gem, 1.0)}, colour=CLEAR)
    rig.slot("twinkle", "twinkle", {"twinkle": (spark, 1.0)}, blend="additive", colour=CLEAR)
    rig.slot("clock", "clock", {"clock": (waiting, 1.0)}, colour=CLEAR)
    seconds = 1.6
    # Ready: the rays sway, the halo breathes, the gem bobs and a twinkle winks.
    rig.animations["actice"] = all_slots(rig, {
        "duration": seconds,
        "bones": {
            "rays": {"rotate": [[0, 0, EASE], [0.8, 10, EASE], [seconds, 0]]},
            "halo": {"scale": breathe(seconds, (1, 1), (1.06, 1.06))},
            "gem": {"translate": breathe(seconds, (0, 0), (0, 4), times=2),
                    "rotate": [[0, -8, EASE], [0.8, 8, EASE], [seconds, -8]]},
            "twinkle": {"scale": [[0, 0.3, 0.3], [0.5, 0.3, 0.3, OUT], [0.7, 1.1, 1.1, EASE], [0.95, 0.3, 0.3]],
                        "rotate": [[0, 0], [0.5, 0], [0.95, 90], [seconds, 90]]},
        },
        "slots": {
            "rays": {"color": breathe(seconds, "ffffff90", "ffffffe0")},
            "halo": {"color": breathe(seconds, "ffffff80", OPAQUE)},
            "gem": {"color": hold(OPAQUE)},
            "twinkle": {"color": colour_keys([(0, CLEAR), (0.5, CLEAR), (0.65, OPAQUE), (0.95, CLEAR)])},
        },
    }, {})
    # Waiting: the face dimmed grey with a little clock, nothing moving.
    rig.animations["inactive"] = all_slots(rig, {
        "duration": 1.0,
        "slots": {"cover": {"color": hold(OPAQUE)}, "clock": {"color": hold(OPAQUE)}},
    }, {})
    return rig


def upgrade_face(grey):
    """The upgrade button's face redrawn over it: dimmed while the money falls short, grey at the top."""
    w, h, r = 229, 109, 24
    if grey:
        return face_cover("grey.svg", w, h, r, "#A9A9AE", shade="#7F7F86", light="#D6D6DA", resolution=0.5)
    return face_cover("dim.svg", w, h, r, OUTLINE, opacity=0.38, resolution=0.25)


def button_armory():
    rig = Rig("button_armory")
    shines = glowing_face(rig, 232, 112, 26, -3, 7, [(-104, 40), (100, -38)])
    rig.slot("cover", "face", {"dim": (upgrade_face(False), 1.0), "grey": (upgrade_face(True), 1.0)},
             colour=CLEAR)
    active = ready_loop(rig, 1.6, shines, 0.25, [0.75, 1.2])
    active["slots"]["cover"] = {"color": hold(CLEAR)}
    rig.animations["active"] = active
    rig.animations["case"] = all_slots(rig, {
        "duration": 1.0, "slots": {"cover": {"color": hold(OPAQUE), "attachment": [[0, "dim"]]},
                                   "shine": {"color": hold(CLEAR), "attachment": [[0, None]]}}}, {})
    rig.animations["inactive"] = all_slots(rig, {
        "duration": 1.0, "slots": {"cover": {"color": hold(OPAQUE), "attachment": [[0, "grey"]]},
                                   "shine": {"color": hold(CLEAR), "attachment": [[0, None]]}}}, {})
    return rig


def button_skill():
    rig = Rig("button_skill")
    shines = glowing_face(rig, 232, 84, 23, 3, 7, [(-104, 28), (100, -26)])
    rig.animations["animation"] = ready_loop(rig, 1.6, shines, 0.25, [0.75, 1.2])
    return rig


# ---- the skill screen's selection box ---------------------------------------------------------------

def bracket():
    """One corner of the selection box: a gold L with its corner toward the upper left."""
    d = "M-12,18 L-12,-4 Q-12,-12 -4,-12 L18,-12"
    return (path(d, "none", 0, f'stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round" '
                               f'stroke-linejoin="round" fill="none"')
            + path(d, "none", 0, 'stroke="#FFD23F" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" '
                                 'fill="none"')
            + path("M-12,10 L-12,-3 Q-12,-10 -5,-10", "none", 0,
                   'stroke="#FFF59A" stroke-width="2" stroke-linecap="round" fill="none"'))


def selected_box():
    rig = Rig("selected_box")
    glow_ring = Part("glow.svg", (-76, -76, 76, 76),
                     '<circle r="56" fill="none" stroke="#FFE45C" stroke-width="12" filter="url(#b)"/>',
                     '<filter id="b" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="4"/>'
                     '</filter>', resolution=0.5)
    corner = Part("bracket.svg", (-19, -19, 25, 25), bracket())
    spark = twinkle("twinkle.svg", 12)
    rig.bone("glow")
    rig.slot("glow", "glow", {"glow": (glow_ring, 1.0)}, blend="additive")
    corners = []
    for i, (sx, sy) in enumerate(((-1, 1), (1, 1), (1, -1), (-1, -1))):
        # Each corner turns its L to face its own corner of the node (clockwise quarters).
        holder = rig.bone(f"corner{i + 1}_at", x=sx * 55, y=sy * 55, rotation=90 * i)
        corners.append(rig.bone(f"corner{i + 1}", holder))
        rig.slot(f"corner{i + 1}", corners[-1], {"bracket": (corner, 1.0)})
    rig.bone("orbit")
    for i, y in enumerate((62, -62)):
        rig.bone(f"spark{i + 1}", "orbit", y=y)
        rig.slot(f"spark{i + 1}", f"spark{i + 1}", {"twinkle": (spark, 1.0)}, blend="additive")
    # Two breaths a loop; the sparkles go once round the node.
    seconds = 2.4
    bones = {"orbit": {"rotate": [[0, 0], [seconds, 360]]},
             "glow": {"scale": breathe(seconds, (1, 1), (1.05, 1.05), times=2)}}
    for name in corners:
        # Out along the corner's diagonal and back: in the L's own space that is up and to the left.
        bones[name] = {"translate": breathe(seconds, (0, 0), (-4, 4), times=2)}
    for i in (1, 2):
        bones[f"spark{i}"] = {"scale": breathe(seconds, (0.55, 0.55), (1.0, 1.0), times=4)}
    slots = {"glow": {"color": breathe(seconds, "ffffff80", OPAQUE, times=2)}}
    for i in (1, 2):
        slots[f"spark{i}"] = {"color": breathe(seconds, "ffffff40", OPAQUE, times=4)}
    for name in corners:
        slots[name] = {"color": hold(OPAQUE)}
    rig.animations["animation"] = {"duration": seconds, "bones": bones, "slots": slots}
    return rig


# ---- the armory's star burst ------------------------------------------------------------------------

def upgrade_item():
    rig = Rig("upgrade_item")
    flash = soft("flash.svg", 60)
    ray_body, ray_defs = rays(70, 10, colour="#FFE45C", opacity=0.8, gid="r")
    ray_part = Part("rays.svg", (-71, -71, 71, 71), ray_body, ray_defs, resolution=0.5)
    big = Part("star.svg", (-30, -30, 30, 30), star(26))
    small = Part("star_small.svg", (-12, -12, 12, 12), star(9))
    rig.bone("rays")
    rig.bone("flash")
    rig.bone("star")
    rig.slot("rays", "rays", {"rays": (ray_part, 1.0)}, blend="additive", colour=CLEAR)
    rig.slot("flash", "flash", {"flash": (flash, 1.0)}, blend="additive", colour=CLEAR)
    names = spark_bones(rig, "bit", 6, turn=30)
    for name in names:
        rig.slot(name, name, {"star": (small, 1.0)}, colour=CLEAR)
    rig.slot("star", "star", {"star": (big, 1.0)}, colour=CLEAR)
    seconds = 0.7
    bones, slots = spark_keys(names, 8, 64, 0.08, 0.6, 0.4)
    for name in names:
        bones[name]["scale"] = [[0, 1, 1], [0.08, 1, 1, EASE], [0.6, 0.6, 0.6]]
    bones.update({
        "rays": {"rotate": [[0, 0], [seconds, 40]], "scale": [[0, 0.3, 0.3, OUT], [0.25, 1.1, 1.1, EASE],
                                                              [seconds, 1.3, 1.3]]},
        "flash": {"scale": [[0, 0.4, 0.4, OUT], [0.12, 1.2, 1.2, EASE], [0.4, 1.4, 1.4]]},
        "star": {"scale": [[0, 0, 0, OUT], [0.16, 1.45, 1.45, EASE], [0.3, 1, 1], [0.5, 1, 1, IN], [seconds, 1.6, 1.6]],
                 "rotate": [[0, -30, OUT], [0.3, 0, EASE], [seconds, 10]]},
    })
    slots.update({
        "rays": {"color": colour_keys([(0, CLEAR), (0.1, OPAQUE), (0.45, OPAQUE), (seconds, CLEAR)])},
        "flash": {"color": colour_keys([(0, "ffffffd0"), (0.1, OPAQUE), (0.4, CLEAR)])},
        "star": {"color": colour_keys([(0, OPAQUE), (0.5, OPAQUE), (seconds, CLEAR)])},
    })
    rig.animations["animation"] = {"duration": seconds, "bones": bones, "slots": slots}
    return rig


RIGS = [button_main_menu, button_next, free_gems, button_armory, button_skill, selected_box, upgrade_item]
