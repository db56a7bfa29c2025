"""The enemy archers' rig: one bone tree and one set of animations for every kind, sized by its Look.

    root > recoil (the hit's flinch) > body (falls) > pelvis > leg_back, leg_front, tail
                                                          > spine (slumps) > torso (breathes) > back
                                                                                            > neck > head > hat, hair
                                                          > hold (the bow lowered at rest) > aim (the bow pose)
                                                            > bow > cord (string pull as a share of full draw)
                                                            > nock > arrow
                                                            > shoulder_back > arm_back

Track 0 plays idle and the deaths; track 1 plays drag, attack and hit over it. The track-1
animations key only head, aim, cord, nock, arm_back and recoil, bones no idle or death moves, so a
held aim or release never freezes the breathing or a fall. The aim pivot (hold) sits at AIM_Y
above the feet whatever the kind's hip height.
"""

import math

from layout import (AIM_LENGTH, AIM_Y, ARROW_LENGTH, BOW_X, CORD_REST, HAND_BACK, NOCK_FULL, NOCK_REST,
                    REST_HOLD, SHOULDER_BACK)

EASE = [0.42, 0, 0.58, 1]
OUT = [0.2, 0.7, 0.4, 1]
IN = [0.6, 0, 0.9, 0.45]
WHITE, CLEAR, FLASH = "ffffffff", "ffffff00", "ffa090ff"
FLASH_SLOTS = ["back", "tail", "leg_back", "leg_front", "torso", "hair_back", "head_art", "hat", "arm_front",
               "arm_back"]


def r2(v):
    return round(v, 2)


def arm_angle(hand):
    """Clockwise turn of the drawing arm from its shoulder toward a fist at `hand` (aim space)."""
    return -math.degrees(math.atan2(hand[1] - SHOULDER_BACK[1], hand[0] - SHOULDER_BACK[0]))


def fist_at(nock_x):
    return (nock_x + HAND_BACK[0], HAND_BACK[1])


ARM_REST = arm_angle(fist_at(NOCK_REST))
ARM_FULL = arm_angle(fist_at(NOCK_FULL)) - ARM_REST
PULL_FULL = NOCK_FULL - NOCK_REST
CORD_FULL = 1.0 / CORD_REST
AIM_DOWN, AIM_UP = 90 - REST_HOLD, -90 - REST_HOLD  # aim keys that turn the lowered bow down / up


def bones(look):
    back_leg, front_leg = look.legs
    return [
        ["root"],
        ["recoil", "root"],
        ["body", "recoil", {"length": 20}],
        ["pelvis", "body", {"y": look.hip}],
        ["leg_back", "pelvis", {"x": r2(back_leg[0]), "y": back_leg[1]}],
        ["leg_front", "pelvis", {"x": r2(front_leg[0]), "y": front_leg[1]}],
        ["tail", "pelvis", {"x": -look.half_width + 2, "y": 4}],
        ["spine", "pelvis"],
        ["torso", "spine", {"length": look.neck}],
        ["back", "torso", {"x": -4, "y": r2(look.neck * 0.7)}],
        ["neck", "torso", {"x": 2, "y": look.neck}],
        ["head", "neck", {"length": 50}],
        ["hat", "head"],
        ["hair", "head", {"x": look.head[0], "y": look.head[1]}],
        ["hold", "spine", {"y": AIM_Y - look.hip, "rotation": REST_HOLD}],
        ["aim", "hold", {"length": AIM_LENGTH}],
        ["bow", "aim", {"x": BOW_X}],
        ["cord", "bow", {"scaleX": CORD_REST}],
        ["nock", "aim", {"x": r2(NOCK_REST)}],
        ["arrow", "nock", {"length": ARROW_LENGTH}],
        ["shoulder_back", "aim", {"x": SHOULDER_BACK[0], "y": SHOULDER_BACK[1]}],
        ["arm_back", "shoulder_back", {"rotation": r2(ARM_REST), "length": 10}],
    ]


SLOT_ORDER = [
    ["back", "back"], ["tail", "tail"], ["leg_back", "leg_back"], ["leg_front", "leg_front"],
    ["torso", "torso"], ["hair_back", "hair"], ["head_art", "head"], ["face", "head"], ["hat", "hat"],
    ["arm_front", "aim"], ["bow", "bow"], ["cord", "cord"], ["arrow", "arrow"], ["hand_front", "bow"],
    ["arm_back", "arm_back"], ["hand_back", "nock"], ["head", "head"], ["body", "torso"],
]


def slots(present):
    """Slots in drawing order; each shows its own attachment when the kind drew one."""
    out = []
    for name, bone in SLOT_ORDER:
        entry = [name, bone, name if name in present else None]
        if name == "arrow":
            entry.append({"color": CLEAR})
        out.append(entry)
    return out


# ---- animations ---------------------------------------------------------------------------------

def colours(value):
    return {s: {"color": [[0, value]]} for s in FLASH_SLOTS}


def idle(extra=None):
    """Breathing: the chest rises, the head nods; a blink. `extra` adds a kind's own idle keys."""
    slots = colours(WHITE)
    slots["arrow"] = {"color": [[0, CLEAR]]}
    slots["face"] = {"attachment": [[0, "face"], [1.4, "face_blink"], [1.52, "face"]]}
    anim = {
        "duration": 2.0,
        "bones": {
            "torso": {"scale": [[0, 1, 1, EASE], [1.0, 1.02, 1.035, EASE], [2.0, 1, 1]],
                      "translate": [[0, 0, 0, EASE], [1.0, 0, 0.8, EASE], [2.0, 0, 0]]},
            "neck": {"rotate": [[0, 0, EASE], [1.0, -3, EASE], [2.0, 0]]},
            "hat": {"rotate": [[0, 0, EASE], [1.1, 2.5, EASE], [2.0, 0]]},
            "hair": {"rotate": [[0, 0, EASE], [0.6, 3, EASE], [1.4, -2.5, EASE], [2.0, 0]]},
            "back": {"rotate": [[0, 0, EASE], [1.0, -4, EASE], [2.0, 0]]},
            "tail": {"rotate": [[0, 0, EASE], [0.5, 8, EASE], [1.5, -8, EASE], [2.0, 0]]},
        },
        "slots": slots,
    }
    if extra:
        for bone, timelines in extra.items():
            anim["bones"].setdefault(bone, {}).update(timelines)
    return anim


def drag():
    """The bow pose, scrubbed by the code: time share 0 aims straight down, 1 straight up."""
    return {
        "duration": 1.0,
        "bones": {
            "aim": {"rotate": [[0, AIM_DOWN], [1.0, AIM_UP]]},
            "head": {"rotate": [[0, 12], [1.0, -14]]},
            "cord": {"scale": [[0, r2(CORD_FULL), 1]]},
            "nock": {"translate": [[0, r2(PULL_FULL), 0]]},
            "arm_back": {"rotate": [[0, r2(ARM_FULL)]]},
        },
        "slots": {"arrow": {"color": [[0, WHITE]]}, "face": {"attachment": [[0, "face_aim"]]}},
    }


def attack():
    """The release from the level aim: the string snaps, the hand flies back, then the bow lowers to
    rest. Every key ends on the bones' rest values."""
    level = AIM_DOWN + (AIM_UP - AIM_DOWN) / 2
    pulls = [(0, PULL_FULL), (0.06, PULL_FULL - 6), (0.2, PULL_FULL + 4), (0.45, 0)]
    return {
        "duration": 0.45,
        "bones": {
            "aim": {"rotate": [[0, level, OUT], [0.06, level - 6, EASE], [0.22, level + 2, EASE], [0.45, 0]]},
            "head": {"rotate": [[0, 0, OUT], [0.08, -6, EASE], [0.45, 0]]},
            "cord": {"scale": [[0, r2(CORD_FULL), 1], [0.035, 0.45, 1], [0.08, 1.45, 1], [0.13, 0.8, 1],
                               [0.19, 1.12, 1], [0.28, 1, 1]]},
            "nock": {"translate": [[t, r2(x), 0, EASE] for t, x in pulls]},
            "arm_back": {"rotate": [[t, r2(arm_angle(fist_at(NOCK_REST + x)) - ARM_REST), EASE] for t, x in pulls]},
        },
        "slots": {"arrow": {"color": [[0, WHITE, "stepped"], [0.02, CLEAR]]},
                  "face": {"attachment": [[0, "face_aim"], [0.2, "face"]]}},
    }


def hit():
    """A short flinch on track 1: knocked back from the feet, a red flash, eyes squeezed."""
    slots = {s: {"color": [[0, FLASH, "stepped"], [0.1, FLASH], [0.28, WHITE]]} for s in FLASH_SLOTS}
    slots["face"] = {"attachment": [[0, "face_hurt"], [0.24, "face"]]}
    return {
        "duration": 0.28,
        "bones": {
            "recoil": {"rotate": [[0, 0, OUT], [0.05, -5, EASE], [0.28, 0]],
                       "translate": [[0, 0, 0, OUT], [0.05, -4, 0, EASE], [0.28, 0, 0]]},
            "head": {"rotate": [[0, 0, OUT], [0.06, -12, EASE], [0.28, 0]]},
        },
        "slots": slots,
    }


def dying(duration, bone_keys, dead_at=0.25, fade=None):
    slots = colours(WHITE)
    slots["arrow"] = {"color": [[0, CLEAR]]}
    slots["face"] = {"attachment": [[0, "face_hurt"], [dead_at, "face_dead"]]}
    if fade:  # (start, end) seconds: everything fades away
        for s in FLASH_SLOTS + ["face", "bow", "cord", "hand_front", "hand_back"]:
            slots.setdefault(s, {})["color"] = [[0, WHITE], [fade[0], WHITE, EASE], [fade[1], CLEAR]]
    return {"duration": duration, "bones": bone_keys, "slots": slots}


def deaths(look):
    """Three ways down: falls back, pitches forward on the face, thrown back spinning and fading."""
    # A broad body (or a big head) lies higher off the grass.
    lift = r2(max(look.half_width * 0.9, look.head[3] * 0.65))
    d = {}
    d["die"] = dying(1.3, {
        "body": {"rotate": [[0, 0, OUT], [0.15, -9, IN], [0.6, -86, OUT], [0.72, -78, EASE], [0.86, -86]],
                 "translate": [[0, 0, 0, OUT], [0.15, -3, 1, IN], [0.6, -6, lift, OUT], [0.72, -7, lift + 3, EASE],
                               [0.86, -8, lift]]},
        "neck": {"rotate": [[0, 0, OUT], [0.15, -14, EASE], [0.6, 10, EASE], [0.72, -6, EASE], [0.86, 4]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.35, 45, IN], [0.65, 80, EASE], [0.86, 70]]},
        "leg_front": {"rotate": [[0, 0, EASE], [0.15, -12, EASE], [0.6, -28, EASE], [0.86, -14]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.6, -14, EASE], [0.86, -6]]},
        "hat": {"rotate": [[0, 0, OUT], [0.5, -20, EASE], [0.86, -8]],
                "translate": [[0, 0, 0, OUT], [0.5, -6, 8, EASE], [0.86, -3, 2]]},
    })
    d["die2"] = dying(1.45, {
        "spine": {"rotate": [[0, 0, OUT], [0.18, 24, EASE], [0.9, 20, EASE], [1.1, 8]]},
        "neck": {"rotate": [[0, 0, OUT], [0.18, 14, EASE], [0.9, 6, EASE], [1.1, -10]]},
        "body": {"rotate": [[0, 0], [0.45, 4, IN], [0.95, 84, OUT], [1.05, 78, EASE], [1.2, 84]],
                 "translate": [[0, 0, 0, OUT], [0.18, 2, -2, EASE], [0.45, 5, -10, IN], [0.95, 10, lift + 4, OUT],
                               [1.05, 10, lift + 7, EASE], [1.2, 10, lift + 4]]},
        "leg_front": {"rotate": [[0, 0, EASE], [0.45, 40, EASE], [0.95, 20, EASE], [1.2, 6]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.45, 55, EASE], [0.95, 30, EASE], [1.2, 12]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.45, 70, EASE], [1.0, 20, EASE], [1.2, 35]]},
    }, 0.2)
    d["die3"] = dying(1.2, {
        "body": {"translate": [[0, 0, 0, OUT], [0.35, -30, 36, IN], [0.75, -56, lift, OUT], [0.85, -58, lift + 4],
                               [1.0, -60, lift]],
                 "rotate": [[0, 0, OUT], [0.35, -120, IN], [0.75, -268, OUT], [1.0, -272]]},
        "neck": {"rotate": [[0, 0, OUT], [0.2, -20, EASE], [0.75, 14, EASE], [1.0, 4]]},
        "hold": {"rotate": [[0, REST_HOLD, OUT], [0.35, -40, EASE], [0.75, 60, EASE], [1.0, 75]]},
        "leg_front": {"rotate": [[0, 0, OUT], [0.35, 30, EASE], [0.75, -20, EASE], [1.0, -10]]},
        "leg_back": {"rotate": [[0, 0, OUT], [0.35, 18, EASE], [0.75, -8, EASE], [1.0, -4]]},
    }, 0.1, fade=(0.75, 1.2))
    return d


def animations(look, idle_extra=None):
    anims = {"idle": idle(idle_extra), "drag": drag(), "attack": attack(), "hit": hit()}
    anims.update(deaths(look))
    return anims
