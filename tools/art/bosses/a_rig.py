"""The rig every boss of 1 to 10 shares: bones, slots, skins and the common animations, shaped by
each boss's look (its joints, parts, hit boxes and the extra bones of its one feature).

    root > body (falls) > pelvis > leg_back, leg_front
                                 > spine (slumps) > lean (aim lean, flinch) > torso (breathes) > neck (nods)
                                                                                          > head (turns to aim)
                                                  > carry (drops the bow) > hold (lowered at rest)
                                                    > aim (the bow pose) > bow > cord (draw share)
                                                                         > nock > arrow
                                                                         > shoulder_back > arm_back

Bones keyed by the aiming, release and flinch animations (track 1: hold, aim, cord, nock, arm_back,
lean, head) are never keyed by idle or die, so a held last pose never freezes those. Nothing under
the aim's pivot moves while idle: the shot leaves from a fixed point, so the bow must be there.
"""

import math

from a_layout import ARROW_LENGTH, CORD_REST, GRIP_OFF, NOCK_FULL, NOCK_REST, PIVOT_Y, REST_HOLD, STRING_X

EASE = [0.42, 0, 0.58, 1]
OUT = [0.2, 0.7, 0.4, 1]
IN = [0.6, 0, 0.9, 0.45]
WHITE, CLEAR, FLASH = "ffffffff", "ffffff00", "ffa89cff"
PULL_FULL = round(NOCK_FULL - NOCK_REST, 2)
CORD_FULL = round(1.0 / CORD_REST, 3)


def r2(v):
    return round(v, 2)


class Look:
    """What one boss brings to the shared rig. Positions in points in the parent bone's space."""

    def __init__(self, name, pelvis_y, hips, neck, parts, head_box, body_box, belly=40,
                 shoulder_back=(-16, 14), hand_back=(-2, 0), kind="bow"):
        self.name = name
        self.pelvis_y = pelvis_y
        self.hips = hips                  # (back leg joint, front leg joint) under the pelvis
        self.neck = neck                  # the head's joint in the torso's space
        self.parts = parts                # slot name -> Part (default skin), see SLOT_ORDER
        self.head_box = head_box          # bounding attachment in the head's space
        self.body_box = body_box          # bounding attachment in the torso's space
        self.belly = belly                # how far the front reaches ahead of the feet (a fall lands on it)
        self.shoulder_back = shoulder_back  # the drawing arm's shoulder, in the aim's space
        self.hand_back = hand_back        # the drawing fist's centre from the nock
        self.kind = kind                  # "bow", or "throw" (the bow slot holds what is thrown)
        self.extra_bones = []             # [name, parent, setup] of the feature
        self.extra_slots = []             # (before slot, [name, bone, attachment, {..}]) of the feature
        self.extra_parts = {}             # slot -> {attachment: Part}
        self.idle_keys = {}               # extra bone -> timelines in idle (2 s)
        self.attack_keys = {}             # extra bone -> timelines in attack
        self.die_keys = {}                # extra bone -> timelines in die
        self.flash = []                   # extra slots that flash red with a hit
        self.die_neck = -22               # the head's last turn when fallen (long snouts turn up more)
        self.rest_hold = REST_HOLD        # degrees the bow (or the thrown thing) is lowered at rest
        self.lids = None                  # Part: closed eyelids on the head (blinks, closed in death)
        self.extra_skin = {}              # slot -> {attachment: rig entry} added to both skins


SLOT_ORDER = ["back", "leg_back", "leg_front", "torso", "torso_front", "head_art", "head_front",
              "arm_front", "bow", "cord", "arrow", "hand_front", "arm_back", "hand_back", "front"]
SLOT_BONES = {"back": "torso", "leg_back": "leg_back", "leg_front": "leg_front", "torso": "torso",
              "torso_front": "torso", "head_art": "head", "head_front": "head", "arm_front": "aim",
              "bow": "bow", "cord": "cord", "arrow": "arrow", "hand_front": "bow", "arm_back": "arm_back",
              "hand_back": "nock", "front": "torso"}
BODY_FLASH = ["back", "leg_back", "leg_front", "torso", "torso_front", "head_art", "head_front", "arm_front",
              "hand_front", "arm_back", "hand_back", "front"]


def arm_angle(look, nock_x):
    """Clockwise turn and stretch of the drawing arm toward its fist on the string at nock_x."""
    sx, sy = look.shoulder_back
    fx, fy = nock_x + look.hand_back[0], look.hand_back[1]
    return -math.degrees(math.atan2(fy - sy, fx - sx)), math.hypot(fx - sx, fy - sy)


def bones(look):
    arm_rest, _ = arm_angle(look, NOCK_REST)
    back, front = look.hips
    out = [
        ["root"],
        ["body", "root", {"length": 40}],
        ["pelvis", "body", {"y": look.pelvis_y}],
        ["leg_back", "pelvis", {"x": back[0], "y": back[1]}],
        ["leg_front", "pelvis", {"x": front[0], "y": front[1]}],
        ["spine", "pelvis"],
        ["lean", "spine"],
        ["torso", "lean", {"length": look.neck[1]}],
        ["neck", "torso", {"x": look.neck[0], "y": look.neck[1]}],
        ["head", "neck", {"length": 80}],
        ["carry", "spine", {"y": PIVOT_Y - look.pelvis_y}],
        ["hold", "carry", {"rotation": look.rest_hold}],
        ["aim", "hold", {"length": STRING_X}],
        ["bow", "aim", {"x": STRING_X}],
        ["cord", "bow", {"scaleX": CORD_REST}],
        ["nock", "aim", {"x": r2(NOCK_REST)}],
        ["arrow", "nock", {"length": ARROW_LENGTH}],
        ["shoulder_back", "aim", {"x": look.shoulder_back[0], "y": look.shoulder_back[1]}],
        ["arm_back", "shoulder_back", {"rotation": r2(arm_rest), "length": 20}],
    ]
    if look.kind == "throw":
        out.append(["ball", "bow", {"x": GRIP_OFF}])  # what is thrown, so it can go without the hand
    return out + look.extra_bones


def slot_bone(look, name):
    return "ball" if look.kind == "throw" and name == "bow" else SLOT_BONES[name]


def slots(look):
    out = []
    extra_before = {}
    for before, slot in look.extra_slots:
        extra_before.setdefault(before, []).append(slot)
    for name in SLOT_ORDER:
        out += extra_before.get(name, [])
        if name == "arm_front" and look.lids is not None:
            out.append(["lids", "head"])  # empty until a blink
        if name in look.parts:
            extra = {"color": CLEAR} if name == "arrow" else {}
            out.append([name, slot_bone(look, name), name] + ([extra] if extra else []))
    out += extra_before.get("end", [])
    out.append(["head", "head", "head"])
    out.append(["body", "torso", "body"])
    return out


def skins(look):
    default = {}
    for slot, part in look.parts.items():
        default[slot] = {slot: part.placement()}
    for slot, entries in look.extra_parts.items():
        default.setdefault(slot, {}).update({key: p.placement() for key, p in entries.items()})
    for slot, entries in look.extra_skin.items():
        default.setdefault(slot, {}).update(entries)
    if look.lids is not None:
        default["lids"] = {"lids": look.lids.placement()}
    default["head"] = {"head": look.head_box}
    default["body"] = {"body": look.body_box}
    # Bosses are shown in "default"; ordinary enemies are dressed in "armor_00", so it is the same look.
    return {"default": default, "armor_00": {s: dict(e) for s, e in default.items()}}


# ---- animations ---------------------------------------------------------------------------------

def flash_slots(look):
    return [s for s in BODY_FLASH if s in look.parts] + look.flash


def colours(look, value):
    return {s: {"color": [[0, value]]} for s in flash_slots(look)}


def idle(look):
    slots_ = colours(look, WHITE)
    if "arrow" in look.parts:
        slots_["arrow"] = {"color": [[0, CLEAR]]}
    bones_ = {
        "torso": {"scale": [[0, 1, 1, EASE], [1.0, 1.015, 1.035, EASE], [2.0, 1, 1]],
                  "translate": [[0, 0, 0, EASE], [1.0, 0, 1.2, EASE], [2.0, 0, 0]]},
        "neck": {"rotate": [[0, 0, EASE], [1.0, -3, EASE], [2.0, 0]],
                 "translate": [[0, 0, 0, EASE], [1.0, 0, 2.5, EASE], [2.0, 0, 0]]},
    }
    bones_.update(look.idle_keys)
    if look.lids is not None:
        slots_["lids"] = {"attachment": [[0, None], [1.45, "lids"], [1.57, None]]}
    return {"duration": 2.0, "bones": bones_, "slots": slots_}


def drag(look):
    """The bow pose, scrubbed by the code: share 0 aims straight down, 0.5 level, 1 straight up."""
    bones_ = {
        "hold": {"rotate": [[0, -look.rest_hold]]},
        "aim": {"rotate": [[0, 90], [1.0, -90]]},
        "lean": {"rotate": [[0, 7], [1.0, -7]]},
        "head": {"rotate": [[0, 12], [1.0, -12]]},
    }
    slots_ = {}
    if look.kind == "bow":
        arm_full, reach_full = arm_angle(look, NOCK_FULL)
        arm_rest, reach_rest = arm_angle(look, NOCK_REST)
        bones_["cord"] = {"scale": [[0, CORD_FULL, 1]]}
        bones_["nock"] = {"translate": [[0, PULL_FULL, 0]]}
        bones_["arm_back"] = {"rotate": [[0, r2(arm_full - arm_rest)]],
                              "scale": [[0, r2(reach_full / reach_rest), 1]]}
        slots_["arrow"] = {"color": [[0, WHITE]]}
    return {"duration": 1.0, "bones": bones_, "slots": slots_}


def attack(look):
    """The release from the level aim: the string snaps forward, the hand flies back, then rest."""
    if look.kind == "throw":
        return throw(look)
    pulls = [(0, PULL_FULL), (0.07, PULL_FULL - 8), (0.22, PULL_FULL + 7), (0.45, 0)]
    rest = look.rest_hold
    arm_rest, reach_rest = arm_angle(look, NOCK_REST)

    def arm_keys():
        rot, sc = [], []
        for t, x in pulls:
            a, reach = arm_angle(look, NOCK_REST + x)
            rot.append([t, r2(a - arm_rest), EASE])
            sc.append([t, r2(reach / reach_rest), 1, EASE])
        return {"rotate": rot, "scale": sc}

    bones_ = {
        "hold": {"rotate": [[0, -rest, OUT], [0.07, -rest - 6, EASE], [0.22, -rest + 3, EASE], [0.45, 0]]},
        "lean": {"rotate": [[0, -1, OUT], [0.07, -6, EASE], [0.45, 0]]},
        "head": {"rotate": [[0, 0, OUT], [0.07, -5, EASE], [0.45, 0]]},
        "cord": {"scale": [[0, CORD_FULL, 1], [0.04, 0.4, 1], [0.09, 1.5, 1], [0.15, 0.75, 1], [0.22, 1.15, 1],
                           [0.3, 1, 1]]},
        "nock": {"translate": [[t, r2(x), 0, EASE] for t, x in pulls]},
        "arm_back": arm_keys(),
    }
    bones_.update(look.attack_keys)
    return {"duration": 0.45, "bones": bones_, "slots": {"arrow": {"color": [[0, WHITE, "stepped"], [0.02, CLEAR]]}}}


THROW_RELEASE = 0.28


def throw(look):
    """A throw for what sits in the bow slot: wind up behind the shoulder, hurl it at THROW_RELEASE
    (the "attack" event), then a new one grows in the hand."""
    rest = look.rest_hold
    bones_ = {
        "hold": {"rotate": [[0, -rest, EASE], [0.16, -rest - 110, IN], [THROW_RELEASE, -rest + 8, OUT],
                            [0.4, -rest + 22, EASE], [0.6, 0]]},
        "lean": {"rotate": [[0, 0, EASE], [0.16, -9, IN], [THROW_RELEASE, 10, OUT], [0.6, 0]]},
        "head": {"rotate": [[0, 0, EASE], [0.16, -6, IN], [THROW_RELEASE, 6, OUT], [0.6, 0]]},
        "ball": {"scale": [[0, 1, 1, EASE], [0.16, 1.15, 1.15, IN], [THROW_RELEASE, 1.25, 1.25, "stepped"],
                           [THROW_RELEASE + 0.02, 0.2, 0.2, OUT], [0.6, 1, 1]]},
    }
    bones_.update(look.attack_keys)
    flame = {"color": [[0, WHITE, "stepped"], [THROW_RELEASE, CLEAR, "stepped"], [THROW_RELEASE + 0.1, CLEAR],
                       [0.6, WHITE]]}
    return {"duration": 0.6, "bones": bones_, "slots": {"bow": flame},
            "events": [[THROW_RELEASE, "attack"]]}


def hit(look):
    """A short flinch on track 1: rocked back, a red flash."""
    slots_ = {s: {"color": [[0, FLASH, "stepped"], [0.1, FLASH], [0.28, WHITE]]} for s in flash_slots(look)}
    if look.lids is not None:
        slots_["lids"] = {"attachment": [[0, "lids"], [0.2, None]]}  # eyes squeezed shut
    return {
        "duration": 0.28,
        "bones": {
            "lean": {"rotate": [[0, 0, OUT], [0.06, -7, EASE], [0.28, 0]],
                     "translate": [[0, 0, 0, OUT], [0.06, -4, 0, EASE], [0.28, 0, 0]]},
            "head": {"rotate": [[0, 0, OUT], [0.07, -9, EASE], [0.28, 0]]},
        },
        "slots": slots_,
    }


def die(look):
    """Staggers, the knees give, and the boss falls forward on its front, the bow dropped."""
    b = look.belly
    bones_ = {
        "body": {"rotate": [[0, 0, OUT], [0.2, -7, IN], [0.75, 86, OUT], [0.88, 80, EASE], [1.0, 85]],
                 "translate": [[0, 0, 0, OUT], [0.2, -6, 0, IN], [0.75, 6, b, OUT], [0.88, 6, b + 5, EASE],
                               [1.0, 6, b]]},
        "spine": {"rotate": [[0, 0, OUT], [0.2, -8, EASE], [0.75, 4, EASE], [1.0, 0]]},
        # The face turns up off the grass, the feet kick up behind, the bow lands flat.
        "neck": {"rotate": [[0, 0, OUT], [0.2, -14, EASE], [0.75, -10, EASE], [0.88, look.die_neck - 6, EASE],
                            [1.0, look.die_neck]]},
        "carry": {"rotate": [[0, 0, EASE], [0.3, -25, IN], [0.75, -28, EASE], [1.0, -20]]},
        "leg_front": {"rotate": [[0, 0, EASE], [0.2, -10, EASE], [0.75, 10, EASE], [1.0, 16]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.2, 8, EASE], [0.75, 20, EASE], [1.0, 26]]},
    }
    bones_.update(look.die_keys)
    slots_ = colours(look, WHITE)
    if "arrow" in look.parts:
        slots_["arrow"] = {"color": [[0, CLEAR]]}
    if look.lids is not None:
        slots_["lids"] = {"attachment": [[0, "lids"]]}
    return {"duration": 1.4, "bones": bones_, "slots": slots_}


def rig(look):
    animations = {"idle": idle(look), "drag": drag(look), "attack": attack(look), "hit": hit(look),
                  "die": die(look)}
    out = {"name": look.name, "parts": "parts/" + look.name, "bones": bones(look), "slots": slots(look),
           "skins": skins(look), "animations": animations}
    if look.kind == "throw":
        out["events"] = {"attack": {}}
    return out
