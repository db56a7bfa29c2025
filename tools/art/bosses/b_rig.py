"""The rig every boss of 11 to 20 shares, and the animations the battle plays on it.

Feet at (0, 0), facing right, y up, points. The shot leaves 40 points out along the aim from the
pivot (0, 110), so at rest (aim level) the launch point is (40, 110): the weapon bone sits there.
Bones, and which animation keys them (so a pose held on one track never freezes another's bones):

    root > body (die) > pelvis > leg_back, leg_front (die)
                               > spine (attack, hit recoil) > torso (idle breath, die)
                                   > neck (drag: head turn) > head (idle nod, die)
                                   > shoulder_front > arm_upper > arm_fore (drag, attack: reach the grip)
                                   > shoulder_back > arm_back (idle sway, die)
                               > hold (at the pivot) > aim (drag, attack) > weapon > flash (attack)

"drag" keys only aim, arm_upper, arm_fore and neck; "attack" only spine, aim, weapon, flash and the
arm; boss extras name their own bones. The front arm reaches the grip wherever the aim points:
its two pieces are turned by a two-bone reach computed here for every key.
"""

import math

PIVOT = (0.0, 110.0)
REACH = 40.0  # launch point along the aim from the pivot
LAUNCH = (PIVOT[0] + REACH, PIVOT[1])

EASE = [0.42, 0, 0.58, 1]
OUT = [0.2, 0.7, 0.4, 1]
IN = [0.6, 0, 0.9, 0.45]
WHITE, CLEAR = "ffffffff", "ffffff00"
FLASH = "ffa8a0ff"


def r2(v):
    return round(v, 2)


class Extra:
    """One more picture on a bone of its own: `at` is the bone's place at rest (skeleton space),
    `parent` its parent bone; `layer` picks where its slot goes in the draw order."""

    def __init__(self, slot, pics, parent="torso", at=None, layer="front", bone=None, attach=True, scale=None,
                 color=None, flash=True, rotation=0):
        self.slot = slot
        self.pics = pics if isinstance(pics, dict) else ({slot: pics} if pics is not None else {})
        self.parent = parent
        self.bone = bone or slot
        self.at = at
        self.layer = layer
        self.attach = attach if isinstance(attach, str) or attach is None else (slot if attach else None)
        self.scale = scale
        self.color = color
        self.flash = flash
        self.rotation = rotation


class Look:
    """Everything one boss is made of; the boss modules fill it in."""

    def __init__(self, name, **kw):
        self.name = name
        self.pelvis = kw.pop("pelvis")
        self.hips = kw.pop("hips")
        self.neck = kw.pop("neck")
        self.shoulder = kw.pop("shoulder")
        self.arm = kw.pop("arm")  # (upper, fore) lengths
        self.back_shoulder = kw.pop("back_shoulder")
        self.pics = kw.pop("pics")  # slot -> Pic (leg_back, leg_front, torso, head_art, arm_upper, ...)
        self.faces = kw.pop("faces")  # attachment name -> Pic ("face", "face_blink", "face_hurt", "face_dead")
        self.head_box = kw.pop("head_box")
        self.body_box = kw.pop("body_box")
        self.extras = kw.pop("extras", [])
        self.events = kw.pop("events", [])  # (time in "attack", event name)
        self.more = kw.pop("more", None)  # function(rig) adding its own animations and keys
        self.elbow = kw.pop("elbow", -1)  # -1 bends the elbow down and back, +1 forward
        self.bones_extra = kw.pop("bones_extra", [])  # [name, parent, at] for helper bones
        self.lie = kw.pop("lie", None)  # how high the fallen body lies (points; its back's thickness)
        self.muzzle = kw.pop("muzzle", (LAUNCH[0] + 40, LAUNCH[1]))  # where the attack's flash bursts
        if kw:
            raise TypeError("unknown look members: " + ", ".join(kw))


# ---- the reach of the front arm ----------------------------------------------------------------------

def grip(theta_ccw, pull=0.0):
    """Where the grip is when the aim points theta degrees counter-clockwise from +x."""
    a = math.radians(theta_ccw)
    r = REACH + pull
    return (PIVOT[0] + r * math.cos(a), PIVOT[1] + r * math.sin(a))


def reach(look, hand):
    """Counter-clockwise world angles (degrees) of the upper arm and the forearm reaching `hand`."""
    sx, sy = look.shoulder
    l1, l2 = look.arm
    dx, dy = hand[0] - sx, hand[1] - sy
    d = min(max(math.hypot(dx, dy), abs(l1 - l2) + 0.5), l1 + l2 - 0.01)
    phi = math.atan2(dy, dx)
    alpha = math.acos(max(-1.0, min(1.0, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))))
    upper = phi + look.elbow * alpha
    ex, ey = sx + l1 * math.cos(upper), sy + l1 * math.sin(upper)
    fore = math.atan2(hand[1] - ey, hand[0] - ex)
    return math.degrees(upper), math.degrees(fore)


def unwrap(values, start):
    out, last = [], start
    for v in values:
        while v - last > 180:
            v -= 360
        while v - last < -180:
            v += 360
        out.append(v)
        last = v
    return out


def rest_arm(look):
    return reach(look, LAUNCH)


def arm_keys(look, times, hands):
    """Rotate keys (clockwise degrees, relative to setup) of arm_upper and arm_fore."""
    u0, f0 = rest_arm(look)
    ups, fores = [], []
    for hand in hands:
        u, f = reach(look, hand)
        ups.append(u)
        fores.append(f - u)
    ups = unwrap(ups, u0)
    fores = unwrap(fores, f0 - u0)
    upper = [[t, r2(-(u - u0))] for t, u in zip(times, ups)]
    fore = [[t, r2(-(f - (f0 - u0)))] for t, f in zip(times, fores)]
    return upper, fore


# ---- bones and slots -----------------------------------------------------------------------------------

def bone_list(look):
    px, py = look.pelvis
    nx, ny = look.neck
    fx, fy = look.shoulder
    bx, by = look.back_shoulder
    u0, f0 = rest_arm(look)
    hb, hf = look.hips
    bones = [
        ["root"],
        ["body", "root", {"length": 30}],
        ["pelvis", "body", {"x": px, "y": py}],
        ["leg_back", "pelvis", {"x": r2(hb[0] - px), "y": r2(hb[1] - py)}],
        ["leg_front", "pelvis", {"x": r2(hf[0] - px), "y": r2(hf[1] - py)}],
        ["spine", "pelvis"],
        ["torso", "spine", {"length": r2(ny - py)}],
        ["neck", "torso", {"x": r2(nx - px), "y": r2(ny - py)}],
        ["head", "neck", {"length": 80}],
        ["shoulder_back", "torso", {"x": r2(bx - px), "y": r2(by - py)}],
        ["arm_back", "shoulder_back"],
        ["shoulder_front", "torso", {"x": r2(fx - px), "y": r2(fy - py)}],
        ["arm_upper", "shoulder_front", {"rotation": r2(-u0), "length": look.arm[0]}],
        ["arm_fore", "arm_upper", {"x": look.arm[0], "rotation": r2(-(f0 - u0)), "length": look.arm[1]}],
        ["hold", "spine", {"x": r2(PIVOT[0] - px), "y": r2(PIVOT[1] - py)}],
        ["aim", "hold", {"length": REACH}],
        ["weapon", "aim", {"x": REACH}],
        ["flash", "weapon", {"x": r2(look.muzzle[0] - LAUNCH[0]), "y": r2(look.muzzle[1] - LAUNCH[1])}],
    ]
    for name, parent, at in look.bones_extra:
        bones.append([name, parent, rel(look, bones, parent, at)])
    for e in look.extras:
        if e.at is None or any(b[0] == e.bone for b in bones):
            continue
        setup = rel(look, bones, e.parent, e.at)
        if e.scale is not None:
            setup["scaleX"], setup["scaleY"] = e.scale, e.scale
        if e.rotation:
            setup["rotation"] = e.rotation
        bones.append([e.bone, e.parent, setup])
    return bones


def rest_position(bones, name):
    """A bone's place at rest in skeleton space (only the arm bones turn at rest)."""
    table = {b[0]: b for b in bones}
    chain = []
    while name:
        chain.append(table[name])
        name = table[name][1] if len(table[name]) > 1 else None
    x = y = 0.0
    turn = 0.0
    for entry in reversed(chain):
        setup = entry[2] if len(entry) > 2 else {}
        lx, ly = setup.get("x", 0), setup.get("y", 0)
        a = -math.radians(turn)
        x, y = x + lx * math.cos(a) - ly * math.sin(a), y + lx * math.sin(a) + ly * math.cos(a)
        turn += setup.get("rotation", 0)
    return x, y


def rel(look, bones, parent, at):
    px, py = rest_position(bones, parent)
    return {"x": r2(at[0] - px), "y": r2(at[1] - py)}


BASE_BONE_OF = {"leg_back": "leg_back", "leg_front": "leg_front", "torso": "torso", "head_art": "head",
                "arm_back": "arm_back", "arm_upper": "arm_upper", "arm_fore": "arm_fore", "weapon": "weapon",
                "hand": "weapon", "flash": "flash"}
LAYERS = ["far", "back", "arm_back", "behind", "leg_back", "leg_front", "torso", "chest", "head_art", "face",
          "hat", "arm_upper", "arm_fore", "weapon", "hand", "front", "flash", "top"]


def slot_list(look):
    """Slots back to front: the shared pieces and every extra in its layer."""
    by_layer = {layer: [] for layer in LAYERS}
    for slot in ("arm_back", "leg_back", "leg_front", "torso", "head_art", "arm_upper", "arm_fore", "weapon", "hand",
                 "flash"):
        if slot in look.pics:
            by_layer[slot].append([slot, BASE_BONE_OF[slot], None if slot == "flash" else slot])
    by_layer["face"].append(["face", "head", "face"])
    for e in look.extras:
        entry = [e.slot, e.bone, e.attach]
        if e.color:
            entry.append({"color": e.color})
        by_layer[e.layer].append(entry)
    slots = [s for layer in LAYERS for s in by_layer[layer]]
    slots += [["head", "head", "head"], ["body", "torso", "body"]]
    return slots


def flash_slots(look):
    out = [s for s in ("arm_back", "leg_back", "leg_front", "torso", "head_art", "arm_upper", "arm_fore", "hand")
           if s in look.pics]
    out += [e.slot for e in look.extras if e.flash]
    return out


# ---- animations ----------------------------------------------------------------------------------------

def hidden_slots(look):
    """Slots shown only while their own animation runs: no picture at setup, and the track-0 loops
    take it away every frame, so clearing that animation's track hides it again."""
    return ["flash"] + [e.slot for e in look.extras if e.attach is None and e.pics]


def hide(slots, look):
    for s in hidden_slots(look):
        slots.setdefault(s, {})["attachment"] = [[0, None]]
    return slots


def colours(slots, value):
    return {s: {"color": [[0, value]]} for s in slots}


def pulse(rig, slot, dim, period=2.0):
    """A slot glowing brighter and dimmer in the idle loop (eyes, orbs, lights)."""
    rig["animations"]["idle"]["slots"].setdefault(slot, {})["color"] = [
        [0, WHITE, EASE], [r2(period / 2), dim, EASE], [period, WHITE]]


def idle(look):
    slots = colours(flash_slots(look), WHITE)
    slots["face"] = {"attachment": [[0, "face"], [1.55, "face_blink"], [1.68, "face"]]}
    hide(slots, look)
    return {
        "duration": 2.0,
        "bones": {
            "torso": {"scale": [[0, 1, 1, EASE], [1.0, 1.01, 1.025, EASE], [2.0, 1, 1]],
                      "translate": [[0, 0, 0, EASE], [1.0, 0, 1.2, EASE], [2.0, 0, 0]]},
            "head": {"rotate": [[0, 0, EASE], [1.0, -2.5, EASE], [2.0, 0]],
                     "translate": [[0, 0, 0, EASE], [1.0, 0, 1.5, EASE], [2.0, 0, 0]]},
            "arm_back": {"rotate": [[0, 0, EASE], [1.0, 3, EASE], [2.0, 0]]},
        },
        "slots": slots,
    }


def drag(look):
    """Scrubbed by the code: time 0 aims straight down, the middle level ahead, the end straight up."""
    steps = 12
    times = [r2(i / steps) for i in range(steps + 1)]
    thetas = [-90 + 180 * i / steps for i in range(steps + 1)]
    upper, fore = arm_keys(look, times, [grip(t) for t in thetas])
    return {
        "duration": 1.0,
        "bones": {
            "aim": {"rotate": [[t, r2(-th)] for t, th in zip(times, thetas)]},
            "arm_upper": {"rotate": upper},
            "arm_fore": {"rotate": fore},
            "neck": {"rotate": [[0, 9], [1.0, -9]]},
        },
    }


def attack(look, duration=0.5, release=0.2):
    """The release: wind up a touch, the shot at `release`, a kick back, then the rest pose again."""
    times = [0, r2(release * 0.6), release, r2(release + 0.06), r2(release + 0.18), duration]
    pulls = [0, -8, -10, 6, -2, 0]
    lifts = [0, 5, 6, -4, 0, 0]
    hands = [grip(lift, pull) for lift, pull in zip(lifts, pulls)]
    upper, fore = arm_keys(look, times, hands)
    events = [[t, name] for t, name in look.events]
    out = {
        "duration": duration,
        "bones": {
            "aim": {"rotate": [[t, -lift, EASE] for t, lift in zip(times, lifts)]},
            "weapon": {"translate": [[t, p, 0, EASE] for t, p in zip(times, pulls)]},
            "arm_upper": {"rotate": upper},
            "arm_fore": {"rotate": fore},
            "spine": {"rotate": [[0, 0, EASE], [r2(release * 0.6), -4, EASE], [release, -5, OUT],
                                 [r2(release + 0.08), 4, EASE], [duration, 0]]},
            "flash": {"scale": [[0, 0.6, 0.6, "stepped"], [release, 0.6, 0.6, OUT], [r2(release + 0.05), 1.15, 1.15],
                                [r2(release + 0.12), 0.7, 0.7]]},
        },
        # Colours back to plain too: a flash cut short must not stay on a boss that holds this pose.
        "slots": hide(colours(flash_slots(look), WHITE), look),
    }
    out["slots"]["flash"] = {"attachment": [[0, None], [release, "flash"], [r2(release + 0.12), None]]}
    if events:
        out["events"] = events
    return out


def hit(look):
    slots = {s: {"color": [[0, FLASH, "stepped"], [0.1, FLASH], [0.25, WHITE]]} for s in flash_slots(look)}
    slots["face"] = {"attachment": [[0, "face_hurt"], [0.22, "face"]]}
    return {
        "duration": 0.25,
        "bones": {"spine": {"rotate": [[0, 0, OUT], [0.05, 4, EASE], [0.25, 0]],
                            "translate": [[0, 0, 0, OUT], [0.05, -4, 0, EASE], [0.25, 0, 0]]}},
        "slots": slots,
    }


def die(look, duration=1.4):
    """Staggers, topples back onto the ground and fades: ends with nothing left standing."""
    fade = [[0, WHITE], [r2(duration - 0.45), WHITE], [duration, CLEAR]]
    pictured = [s for s in ("weapon", "hand") if s in look.pics] + ["face"]
    slots = {s: {"color": fade} for s in flash_slots(look) + pictured}
    slots.update({e.slot: {"color": fade} for e in look.extras
                  if e.attach and any(not isinstance(p, dict) for p in e.pics.values())})
    slots["face"]["attachment"] = [[0, "face_hurt"], [0.35, "face_dead"]]
    hide(slots, look)
    lie_y = look.lie if look.lie is not None else look.pelvis[1] * 0.45
    return {
        "duration": duration,
        "bones": {
            "body": {"rotate": [[0, 0, OUT], [0.2, 8, IN], [0.75, -80, OUT], [0.86, -74, EASE], [1.0, -80]],
                     "translate": [[0, 0, 0, OUT], [0.2, 6, 0, IN], [0.75, -10, r2(lie_y), OUT],
                                   [0.86, -12, r2(lie_y + 5), EASE], [1.0, -12, r2(lie_y)]]},
            "torso": {"rotate": [[0, 0, OUT], [0.2, 6, EASE], [0.75, -6, EASE], [1.0, 0]]},
            "head": {"rotate": [[0, 0, OUT], [0.2, 12, EASE], [0.75, -12, EASE], [0.86, 6, EASE], [1.0, 0]]},
            "leg_front": {"rotate": [[0, 0, EASE], [0.2, -10, EASE], [0.75, -25, EASE], [1.0, -12]]},
            "leg_back": {"rotate": [[0, 0, EASE], [0.75, -12, EASE], [1.0, -4]]},
            "arm_back": {"rotate": [[0, 0, EASE], [0.3, -40, EASE], [0.9, -70]]},
        },
        "slots": slots,
    }


# ---- the rig ---------------------------------------------------------------------------------------------

def box_in(bones, bone, points):
    bx, by = rest_position(bones, bone)
    return {"points": [[r2(x - bx), r2(y - by)] for x, y in points]}


def rig(look, folder):
    """The rig description and the drawn parts (by file path relative to the parts folder)."""
    bones = bone_list(look)
    parts = []
    default = {}

    def put(slot, key, pic):
        part = pic.part(folder)
        parts.append(part)
        default.setdefault(slot, {})[key] = part.placement()

    for slot, pic in look.pics.items():
        put(slot, slot, pic)
    for key, pic in look.faces.items():
        put("face", key, pic)
    for e in look.extras:
        for key, pic in e.pics.items():
            if isinstance(pic, dict):  # a hit box or a point, as the tool writes them
                default.setdefault(e.slot, {})[key] = pic
            else:
                put(e.slot, key, pic)
    default["head"] = {"head": box_in(bones, "head", look.head_box)}
    default["body"] = {"body": box_in(bones, "torso", look.body_box)}
    animations = {"idle": idle(look), "drag": drag(look), "attack": attack(look), "hit": hit(look),
                  "die": die(look)}
    out = {"name": look.name, "parts": "parts", "bones": bones, "slots": slot_list(look),
           "skins": {"default": default}, "animations": animations}
    if look.events:
        out["events"] = {name: {"int": 0, "float": 0, "string": ""} for name in sorted({n for _, n in look.events})}
    if look.more:
        look.more(out)
    # Ordinary enemies wear "armor_00": bosses keep it as the same look unless they say otherwise.
    out["skins"].setdefault("armor_00", {})
    return out, parts
