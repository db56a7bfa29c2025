#!/usr/bin/env python3
"""Draws the player's parts and writes the rig, then builds the skeleton the game loads.

    tools/art/player/draw_player.py            # parts + rig + assets/anims/player.{json,skel,atlas,png}
    tools/art/player/draw_player.py --no-build # parts + rig only
    tools/art/player/draw_player.py --check    # fails when a drawing or the rig is stale

The archer stands with the feet at (0, 0), about 150 points tall (hats add up to 25), facing right.
Bones keyed by the aiming and shooting animations (track 1) are kept apart from the ones the idle
and death animations move (track 0), so a shot's held last pose never freezes a later animation:

    root > body (falls) > pelvis > legs
                               > spine (slumps) > torso (leans while aiming) > head > hat
                                                > hold (bow lowered at rest) > aim (the bow pose)
                                                  > bow > cord (string pull as a share of full draw)
                                                  > reach (hand off the string) > nock > arrow
                                                  > shoulder_back (hand off the string) > arm_back
"""

import argparse
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from layout import (ARROW_LENGTH, BOW_X, CORD_REST, HAND_BACK, HOLD_Y, LEG_BACK, LEG_FRONT, NECK,  # noqa: E402
                    NOCK_FULL, NOCK_REST, PELVIS_Y, SHOULDER_BACK)
from parts_body import body_parts, faces, outfit_parts  # noqa: E402
from parts_gear import BOWS, arrow, bow, capes, cord, hat, outfits  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
PARTS = os.path.join(HERE, "parts")
RIG = os.path.join(HERE, "player.rig.json")

EASE = [0.42, 0, 0.58, 1]
OUT = [0.2, 0.7, 0.4, 1]
IN = [0.6, 0, 0.9, 0.45]
FLASH_SLOTS = ["torso", "head_art", "arm_front", "arm_back", "leg_front", "leg_back"]
REST_HOLD = 34  # degrees the bow is lowered at rest: the upper tip clears the face
WHITE, CLEAR, FLASH = "ffffffff", "ffffff00", "ffb0a4ff"


def ids(config):
    with open(os.path.join(REPO, "assets", "configs", config)) as f:
        return sorted(json.load(f)["config"])


def arm_angle(hand):
    """Clockwise turn of the drawing arm, from its shoulder toward a fist at `hand` (aim space)."""
    return -math.degrees(math.atan2(hand[1] - SHOULDER_BACK[1], hand[0] - SHOULDER_BACK[0]))


def fist_at(nock_x, reach=(0, 0)):
    return (nock_x + reach[0] + HAND_BACK[0], reach[1] + HAND_BACK[1])


ARM_REST = arm_angle(fist_at(NOCK_REST))
ARM_FULL = arm_angle(fist_at(NOCK_FULL)) - ARM_REST
PULL_FULL = NOCK_FULL - NOCK_REST  # nock translate at full draw
CORD_FULL = 1.0 / CORD_REST         # cord scale key at full draw


def r2(v):
    return round(v, 2)


# ---- animations ---------------------------------------------------------------------------------

def colours(value, slots=FLASH_SLOTS):
    return {s: {"color": [[0, value]]} for s in slots}


def idle():
    slots = colours(WHITE)
    slots["arrow"] = {"color": [[0, CLEAR]]}
    slots["quiver_arrows"] = {"color": [[0, WHITE]]}
    slots["face"] = {"attachment": [[0, "face"], [1.45, "face_blink"], [1.57, "face"]]}
    return {
        "duration": 2.0,
        "bones": {
            "torso": {"scale": [[0, 1, 1, EASE], [1.0, 1, 1.03, EASE], [2.0, 1, 1]],
                      "translate": [[0, 0, 0, EASE], [1.0, 0, 0.6, EASE], [2.0, 0, 0]]},
            "hold": {"rotate": [[0, REST_HOLD, EASE], [1.0, REST_HOLD - 2, EASE], [2.0, REST_HOLD]],
                     "translate": [[0, 0, 0, EASE], [1.0, 0, 2.0, EASE], [2.0, 0, 0]]},
            "head": {"rotate": [[0, 0, EASE], [1.0, -2.5, EASE], [2.0, 0]]},
        },
        "slots": slots,
    }


def idle2():
    """No arrows left: a look into the empty quiver, a shrug, a sigh."""
    # Where the fist must go to feel in the quiver's mouth, in the aim's space (spine space is the
    # torso's; the aim sits HOLD_Y above it, turned by the hold).
    hold_reach = 40
    quiver_mouth = (-21, 47)
    a = math.radians(hold_reach)
    dx, dy = quiver_mouth[0], quiver_mouth[1] - HOLD_Y
    local = (dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a))
    reach = (local[0] - NOCK_REST - HAND_BACK[0], local[1] - HAND_BACK[1])
    # The stubby arm only gets so far; the fist stops short and the sleeve stretches a little.
    dist = math.hypot(fist_at(NOCK_REST, reach)[0] - SHOULDER_BACK[0], fist_at(NOCK_REST, reach)[1] - SHOULDER_BACK[1])
    shoulder = arm_angle(fist_at(NOCK_REST, reach)) - ARM_REST
    stretch = max(1.0, dist / 11.0)
    shrug_reach = (4, 8)
    shrug_shoulder = arm_angle(fist_at(NOCK_REST, shrug_reach)) - ARM_REST
    slots = colours(WHITE)
    slots["arrow"] = {"color": [[0, CLEAR]]}
    slots["quiver_arrows"] = {"color": [[0, CLEAR]]}
    slots["face"] = {"attachment": [[0, "face_sad"], [0.35, "face_peek"], [1.05, "face_blink"], [1.15, "face_sad"]]}
    return {
        "duration": 2.6,
        "bones": {
            "spine": {"rotate": [[0, 5, EASE], [0.5, -3, EASE], [1.1, -3, EASE], [1.5, 2, EASE], [2.0, 8, EASE],
                                 [2.6, 5]]},
            "torso": {"translate": [[0, 0, 0, EASE], [1.2, 0, 0, OUT], [1.45, 0, 3.5, EASE], [1.9, 0, -1, EASE],
                                    [2.6, 0, 0]],
                      "scale": [[0, 1, 1, EASE], [1.9, 1, 0.97, EASE], [2.6, 1, 1]]},
            "head": {"rotate": [[0, 10, EASE], [0.5, -6, EASE], [0.8, -2, EASE], [1.1, 4, EASE], [1.45, -8, EASE],
                                [1.9, 12, EASE], [2.6, 10]]},
            "hold": {"rotate": [[0, 46, EASE], [0.5, hold_reach, EASE], [1.1, hold_reach, EASE], [1.45, 20, EASE],
                                [2.0, 50, EASE], [2.6, 46]],
                     "translate": [[0, 0, 0, EASE], [1.2, 0, 0, OUT], [1.45, 0, 3.5, EASE], [1.9, 0, -1, EASE],
                                   [2.6, 0, 0]]},
            "reach": {"translate": [[0, 0, 0, EASE], [0.5, r2(reach[0]), r2(reach[1]), EASE],
                                    [0.75, r2(reach[0] + 1.5), r2(reach[1] - 1.5), EASE],
                                    [0.95, r2(reach[0]), r2(reach[1]), EASE],
                                    [1.45, shrug_reach[0], shrug_reach[1], EASE], [2.0, 0, 0]]},
            "shoulder_back": {"rotate": [[0, 0, EASE], [0.5, r2(shoulder), EASE], [0.95, r2(shoulder), EASE],
                                         [1.45, r2(shrug_shoulder), EASE], [2.0, 0]]},
            "arm_back": {"scale": [[0, 1, 1, EASE], [0.5, r2(stretch), 1, EASE], [0.95, r2(stretch), 1, EASE],
                                   [1.45, 1, 1]]},
        },
        "slots": slots,
    }


def drag():
    """The bow pose, scrubbed by the code: time share 0 aims straight down, 1 straight up."""
    return {
        "duration": 1.0,
        "bones": {
            "spine": {"rotate": [[0, 0]]},  # the no-arrows slouch must not turn the aim
            "hold": {"rotate": [[0, 0]], "translate": [[0, 0, 0]]},
            "aim": {"rotate": [[0, 90], [1.0, -90]]},
            "torso": {"rotate": [[0, 8], [1.0, -8]]},
            "head": {"rotate": [[0, 10], [1.0, -10]]},
            "cord": {"scale": [[0, r2(CORD_FULL), 1]]},
            "nock": {"translate": [[0, r2(PULL_FULL), 0]]},
            "arm_back": {"rotate": [[0, r2(ARM_FULL)]], "scale": [[0, 1, 1]]},
            "reach": {"translate": [[0, 0, 0]]},
            "shoulder_back": {"rotate": [[0, 0]]},
        },
        "slots": {"arrow": {"color": [[0, WHITE]]}, "face": {"attachment": [[0, "face_aim"]]}},
    }


def attack():
    """Release from the level aim, the string snapping forward, the hand flying back, then rest."""
    pulls = [(0, PULL_FULL), (0.07, PULL_FULL - 7), (0.2, PULL_FULL + 6), (0.35, 0)]
    return {
        "duration": 0.35,
        "bones": {
            "aim": {"rotate": [[0, -REST_HOLD, OUT], [0.06, -REST_HOLD - 5, EASE], [0.2, -REST_HOLD + 2, EASE],
                               [0.35, 0]]},
            "torso": {"rotate": [[0, -1, OUT], [0.06, -5, EASE], [0.35, 0]]},
            "cord": {"scale": [[0, r2(CORD_FULL), 1], [0.035, 0.45, 1], [0.08, 1.45, 1], [0.13, 0.8, 1],
                               [0.19, 1.12, 1], [0.26, 1, 1]]},
            "nock": {"translate": [[t, r2(x), 0, EASE] for t, x in pulls]},
            "arm_back": {"rotate": [[t, r2(arm_angle(fist_at(NOCK_REST + x)) - ARM_REST), EASE] for t, x in pulls]},
        },
        "slots": {"arrow": {"color": [[0, WHITE, "stepped"], [0.02, CLEAR]]}},
    }


def hit():
    """A short flinch on track 1: knocked back a little, a red flash, eyes squeezed."""
    slots = {s: {"color": [[0, FLASH, "stepped"], [0.1, FLASH], [0.25, WHITE]]} for s in FLASH_SLOTS}
    slots["face"] = {"attachment": [[0, "face_hurt"], [0.22, "face"]]}
    return {
        "duration": 0.25,
        "bones": {
            "body": {"rotate": [[0, 0, OUT], [0.05, -4, EASE], [0.25, 0]],
                     "translate": [[0, 0, 0, OUT], [0.05, -3, 0, EASE], [0.25, 0, 0]]},
            "torso": {"rotate": [[0, 0, OUT], [0.05, -6, EASE], [0.25, 0]]},
            "head": {"rotate": [[0, 0, OUT], [0.06, -10, EASE], [0.25, 0]]},
        },
        "slots": slots,
    }


def dying(duration, bones, dead_at=0.3):
    slots = colours(WHITE)
    slots["face"] = {"attachment": [[0, "face_hurt"], [dead_at, "face_dead"]]}
    return {"duration": duration, "bones": bones, "slots": slots}


# ---- a little forward kinematics, to aim keys at points in the skeleton's space -----------------

def bone_list():
    return [
        ["root"],
        ["body", "root", {"length": 20}],
        ["pelvis", "body", {"y": PELVIS_Y}],
        ["leg_back", "pelvis", {"x": LEG_BACK[0], "y": LEG_BACK[1]}],
        ["leg_front", "pelvis", {"x": LEG_FRONT[0], "y": LEG_FRONT[1]}],
        ["spine", "pelvis"],
        ["torso", "spine", {"length": 48}],
        ["head", "torso", {"x": NECK[0], "y": NECK[1], "length": 60}],
        ["hat", "head"],
        ["hold", "spine", {"y": HOLD_Y}],
        ["aim", "hold", {"length": 22}],
        ["bow", "aim", {"x": BOW_X}],
        ["cord", "bow", {"scaleX": CORD_REST}],
        ["reach", "aim"],
        ["nock", "reach", {"x": r2(NOCK_REST)}],
        ["arrow", "nock", {"length": ARROW_LENGTH}],
        ["shoulder_back", "aim", {"x": SHOULDER_BACK[0], "y": SHOULDER_BACK[1]}],
        ["arm_back", "shoulder_back", {"rotation": r2(ARM_REST), "length": 10}],
    ]


def _sample(keys, t, count):
    """A timeline's value at t, straight lines between keys (curves only change the timing)."""
    if not keys:
        return None
    if t <= keys[0][0]:
        return keys[0][1:1 + count]
    for a, b in zip(keys, keys[1:]):
        if a[0] <= t <= b[0]:
            if len(a) > 1 + count and a[1 + count] == "stepped":
                return a[1:1 + count]
            u = 0 if b[0] == a[0] else (t - a[0]) / (b[0] - a[0])
            return [x + (y - x) * u for x, y in zip(a[1:1 + count], b[1:1 + count])]
    return keys[-1][1:1 + count]


def world(bone_name, animated, t):
    """Bone space to skeleton space at time t of an animation's bone keys: (a, b, c, d, tx, ty)."""
    bones = {b[0]: b for b in bone_list()}
    chain = []
    name = bone_name
    while name:
        chain.append(name)
        entry = bones[name]
        name = entry[1] if len(entry) > 1 else None
    m = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
    for name in reversed(chain):
        entry = bones[name]
        setup = entry[2] if len(entry) > 2 else {}
        keys = animated.get(name, {})
        tr = _sample(keys.get("translate"), t, 2) or [0, 0]
        rot = (_sample(keys.get("rotate"), t, 1) or [0])[0]
        sc = _sample(keys.get("scale"), t, 2) or [1, 1]
        x, y = setup.get("x", 0) + tr[0], setup.get("y", 0) + tr[1]
        turn = -math.radians(setup.get("rotation", 0) + rot)  # clockwise degrees to ccw radians
        sx, sy = setup.get("scaleX", 1) * sc[0], setup.get("scaleY", 1) * sc[1]
        la, lb, lc, ld = math.cos(turn) * sx, -math.sin(turn) * sy, math.sin(turn) * sx, math.cos(turn) * sy
        a, b, c, d, tx, ty = m
        m = (a * la + b * lc, a * lb + b * ld, c * la + d * lc, c * lb + d * ld, a * x + b * y + tx, c * x + d * y + ty)
    return m


def to_local(m, point):
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    px, py = point[0] - tx, point[1] - ty
    return ((d * px - b * py) / det, (-c * px + a * py) / det)


def hat_off(animated, t0, t1, land_x, turn=165):
    """Keys for the hat bone (head space) so the hat pops off at t0, arcs, and lies upside down on
    the ground at x = land_x (skeleton space) at t1, its crown on the grass."""
    crown = (3, 74)  # the top of a hat, in its own space
    w = -math.radians(turn)
    land = (land_x - (crown[0] * math.cos(w) - crown[1] * math.sin(w)),
            3 - (crown[0] * math.sin(w) + crown[1] * math.cos(w)))
    start = world("head", animated, t0)[4:]
    apex_t = r2(t0 + (t1 - t0) * 0.45)
    apex = ((start[0] + land[0]) / 2, max(start[1], land[1]) + 30)

    def head_turn(t):
        a, _, c, _, _, _ = world("head", animated, t)
        return -math.degrees(math.atan2(c, a))

    mid = to_local(world("head", animated, apex_t), apex)
    end = to_local(world("head", animated, t1), land)
    return {"translate": [[0, 0, 0], [t0, 0, 0, OUT], [apex_t, r2(mid[0]), r2(mid[1]), IN], [t1, r2(end[0]), r2(end[1])]],
            "rotate": [[0, 0], [t0, 0], [t1, r2(turn - head_turn(t1))]]}


def deaths():
    d = {}
    # Falls back where it stands.
    d["die"] = dying(1.3, {
        "body": {"rotate": [[0, 0, OUT], [0.15, -9, IN], [0.6, -88, OUT], [0.72, -80, EASE], [0.86, -88]],
                 "translate": [[0, 0, 0, OUT], [0.15, -3, 1, IN], [0.6, -6, 19, OUT], [0.72, -7, 22, EASE],
                               [0.86, -8, 19]]},
        "head": {"rotate": [[0, 0, OUT], [0.15, -14, EASE], [0.6, 10, EASE], [0.72, -6, EASE], [0.86, 4]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.35, 45, IN], [0.65, 85, EASE], [0.86, 70]]},
        "leg_front": {"rotate": [[0, 0, EASE], [0.15, -12, EASE], [0.6, -30, EASE], [0.86, -14]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.6, -16, EASE], [0.86, -6]]},
    })
    d["die"]["bones"]["hat"] = hat_off(d["die"]["bones"], 0.12, 0.8, -150)
    # Shot in the body: doubles over, drops to the knees, falls on the face.
    d["die2"] = dying(1.45, {
        "spine": {"rotate": [[0, 0, OUT], [0.18, 26, EASE], [0.9, 22, EASE], [1.1, 8]]},
        "head": {"rotate": [[0, 0, OUT], [0.18, 14, EASE], [0.9, 6, EASE], [1.1, -10]]},
        "body": {"rotate": [[0, 0], [0.45, 4, IN], [0.95, 86, OUT], [1.05, 80, EASE], [1.2, 86]],
                 "translate": [[0, 0, 0, OUT], [0.18, 2, -2, EASE], [0.45, 5, -10, IN], [0.95, 10, 25, OUT],
                               [1.05, 10, 28, EASE], [1.2, 10, 25]]},
        "leg_front": {"rotate": [[0, 0, EASE], [0.45, 40, EASE], [0.95, 20, EASE], [1.2, 6]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.45, 55, EASE], [0.95, 30, EASE], [1.2, 12]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.45, 70, EASE], [1.0, 20, EASE], [1.2, 35]]},
    }, 0.25)
    d["die2"]["bones"]["hat"] = hat_off(d["die2"]["bones"], 0.9, 1.3, 170, 200)
    # Shot in the body hard: thrown back through the air, lands on the back.
    d["die3"] = dying(1.3, {
        "body": {"translate": [[0, 0, 0, OUT], [0.35, -28, 28, IN], [0.72, -50, 18, OUT], [0.84, -52, 24, EASE],
                               [1.0, -54, 18]],
                 "rotate": [[0, 0, OUT], [0.35, -45, IN], [0.72, -92, OUT], [0.84, -84, EASE], [1.0, -92]]},
        "spine": {"rotate": [[0, 0, OUT], [0.2, -16, EASE], [0.72, 4, EASE], [1.0, 0]]},
        "head": {"rotate": [[0, 0, OUT], [0.2, -20, EASE], [0.72, 14, EASE], [0.84, -6, EASE], [1.0, 4]]},
        "hold": {"rotate": [[0, REST_HOLD, OUT], [0.35, -40, EASE], [0.72, 60, EASE], [1.0, 75]]},
        "leg_front": {"rotate": [[0, 0, OUT], [0.35, 30, EASE], [0.72, -20, EASE], [1.0, -10]]},
        "leg_back": {"rotate": [[0, 0, OUT], [0.35, 18, EASE], [0.72, -8, EASE], [1.0, -4]]},
    }, 0.15)
    d["die3"]["bones"]["hat"] = hat_off(d["die3"]["bones"], 0.05, 0.9, -230, 150)
    # Shot in the body: staggers back, sits down hard and slumps where it sits.
    d["die4"] = dying(1.5, {
        "body": {"translate": [[0, 0, 0, OUT], [0.2, -8, 2, EASE], [0.35, -12, 0, IN], [0.55, -14, -15, OUT],
                               [0.62, -14, -12, EASE], [0.7, -14, -15]]},
        "leg_front": {"rotate": [[0, 0, EASE], [0.2, -20, EASE], [0.35, 10, IN], [0.55, -82, OUT], [0.62, -76, EASE],
                                 [0.7, -80]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.2, 15, EASE], [0.35, -10, IN], [0.55, -70, OUT], [0.7, -68]]},
        "spine": {"rotate": [[0, 0, OUT], [0.2, -10, EASE], [0.55, 4, EASE], [0.8, -6, EASE], [1.2, 34, OUT],
                             [1.32, 30, EASE], [1.5, 32]]},
        "head": {"rotate": [[0, 0, OUT], [0.2, -14, EASE], [0.6, 10, EASE], [1.0, 6, EASE], [1.3, 22, EASE],
                            [1.5, 20]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.5, 50, EASE], [1.1, 82, EASE], [1.5, 80]]},
    }, 0.9)
    # Dizzy: wobbles, then falls flat on the face.
    d["die5"] = dying(1.6, {
        "body": {"rotate": [[0, 0, EASE], [0.2, 7, EASE], [0.4, -6, EASE], [0.6, 8, EASE], [0.75, 2, IN],
                            [1.1, 88, OUT], [1.2, 82, EASE], [1.32, 88]],
                 "translate": [[0, 0, 0], [0.75, 0, 0, IN], [1.1, 4, 15, OUT], [1.2, 4, 18, EASE], [1.32, 4, 15]]},
        "head": {"rotate": [[0, 0, EASE], [0.2, -12, EASE], [0.4, 12, EASE], [0.6, -12, EASE], [0.8, 4, EASE],
                            [1.1, -14, EASE], [1.32, -10]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.4, 50, EASE], [0.8, 30, EASE], [1.1, -10, EASE],
                            [1.32, 5]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.4, 10, EASE], [0.75, -6, EASE], [1.32, 8]]},
    }, 0.05)
    d["die5"]["bones"]["hat"] = hat_off(d["die5"]["bones"], 1.0, 1.45, 175, 195)
    # Spun round by the hit: turns to face the other way and falls on the face.
    d["die6"] = dying(1.3, {
        "body": {"scale": [[0, 1, 1, OUT], [0.14, 0.15, 1], [0.28, -1, 1]],
                 "rotate": [[0, 0], [0.3, 0, IN], [0.45, -6, IN], [0.85, -86, OUT], [0.95, -80, EASE], [1.08, -86]],
                 "translate": [[0, 0, 0], [0.3, 4, 0, IN], [0.85, -8, 25, OUT], [0.95, -8, 28, EASE],
                               [1.08, -8, 25]]},
        "spine": {"rotate": [[0, 0, OUT], [0.3, 12, EASE], [0.85, 6, EASE], [1.08, 0]]},
        "head": {"rotate": [[0, 0, OUT], [0.3, -16, EASE], [0.85, 8, EASE], [0.95, -8, EASE], [1.08, -4]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.3, 60, EASE], [0.85, -20, EASE], [1.08, 0]]},
        "leg_back": {"rotate": [[0, 0, EASE], [0.3, 20, EASE], [0.85, 0]]},
    }, 0.3)
    return d


# ---- rig ----------------------------------------------------------------------------------------

def rig(parts):
    """The rig description for make_skeleton.py; `parts` are the drawn default-skin parts by slot."""
    bones = bone_list()
    slots = [
        ["cape", "torso", "cape"],
        ["quiver_arrows", "torso", "quiver_arrows"],
        ["quiver", "torso", "quiver"],
        ["leg_back", "leg_back", "leg_back"],
        ["leg_front", "leg_front", "leg_front"],
        ["torso", "torso", "torso"],
        ["strap", "torso", "strap"],
        ["head_art", "head", "head_art"],
        ["face", "head", "face"],
        ["hat", "hat"],
        ["arm_front", "aim", "arm_front"],
        ["bow", "bow", "bow_01"],
        ["cord", "cord", "cord_01"],
        ["arrow", "arrow", "arrow_01", {"color": CLEAR}],
        ["hand_front", "bow", "hand_front"],
        ["arm_back", "arm_back", "arm_back"],
        ["hand_back", "nock", "hand_back"],
        ["head", "head", "head"],
        ["body", "torso", "body"],
    ]
    default = {}

    def put(slot, key, part, **extra):
        default.setdefault(slot, {})[key] = part.placement(**extra)

    for slot, part in parts["body"].items():
        put(slot, slot, part)
    for face in parts["faces"]:
        put("face", face.name.split("/")[-1], face)
    for bow_id, part in parts["bows"].items():
        put("bow", bow_id, part)
    for bow_id, part in parts["cords"].items():
        put("cord", "cord_" + bow_id[4:], part)
    for arrow_id, part in parts["arrows"].items():
        put("arrow", arrow_id, part)
    for hat_id, part in parts["hats"].items():
        put("hat", hat_id, part)
    # Hit boxes sized to the drawing: the head box hugs the hair and face, the body box runs from
    # the soles to the shoulders.
    default["head"] = {"head": {"points": [[round(3 + 31 * math.cos(math.radians(a)), 1),
                                            round(32 + 31 * math.sin(math.radians(a)), 1)]
                                           for a in range(0, 360, 45)]}}
    default["body"] = {"body": {"points": [[-18, -PELVIS_Y], [18, -PELVIS_Y], [20, 10], [17, 46], [-17, 46],
                                           [-20, 10]]}}
    skins = {"default": default}
    for armor_id, part in parts["capes"].items():
        skins.setdefault(armor_id, {})["cape"] = {"cape": part.placement()}
    skin_folders = {"armor_00": "parts/armors/armor_00"}
    for armor_id in parts["outfits"]:
        skin_folders[armor_id] = "parts/armors/" + armor_id
    animations = {"idle": idle(), "idle2": idle2(), "drag": drag(), "attack": attack(), "hit": hit()}
    animations.update(deaths())
    return {"name": "player", "parts": "parts", "bones": bones, "slots": slots, "skins": skins,
            "skinFolders": skin_folders, "animations": animations}


def draw():
    """Every drawing and the rig, as texts by path: nothing is written here."""
    parts = {"body": body_parts(), "faces": faces(), "bows": {}, "cords": {}, "arrows": {}, "hats": {},
             "capes": capes(), "outfits": outfits()}
    for bow_id in ids("bows.json"):
        look = BOWS[bow_id]
        parts["bows"][bow_id] = bow(bow_id, look)
        parts["cords"][bow_id] = cord(bow_id, look)
    for arrow_id in ids("arrows.json"):
        parts["arrows"][arrow_id] = arrow(arrow_id)
    for hat_id in ids("head_armors.json"):
        parts["hats"][hat_id] = hat(hat_id)
    drawings = []
    for group in ("body", "bows", "cords", "arrows", "hats", "capes"):
        drawings += list(parts[group].values())
    drawings += parts["faces"]
    for armor_id, o in parts["outfits"].items():
        drawings += outfit_parts(o, "armors/" + armor_id)
    files = {os.path.join(PARTS, p.name + ".svg"): p.svg() for p in drawings}
    # armor_00 is the plain clothes: an empty folder would not survive in git, so it holds a note.
    files[os.path.join(PARTS, "armors", "armor_00", "README.md")] = (
        "armor_00 is the plain clothes: it re-draws nothing, so it shows the default skin's parts.\n")
    files[RIG] = json.dumps(rig(parts), indent=1) + "\n"
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--no-build", action="store_true", help="write parts and rig only")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a committed drawing or the rig differs from the code")
    args = parser.parse_args()
    files = draw()
    on_disk = {os.path.join(d, f) for d, _, fs in os.walk(PARTS) for f in fs if f.endswith(".svg")}
    stale_svgs = sorted(on_disk - set(files))
    if args.check:
        differ = [path for path, text in sorted(files.items())
                  if not os.path.exists(path) or open(path).read() != text]
        if differ or stale_svgs:
            sys.exit("draw_player: out of date: " + ", ".join(os.path.relpath(p, HERE) for p in differ + stale_svgs)
                     + f" (run {sys.argv[0]})")
        return
    # Drop drawings of items that left the catalogue, so the folder holds exactly what the rig uses.
    for stale in stale_svgs:
        os.remove(stale)
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if not args.no_build:
        subprocess.run([sys.executable, os.path.join(REPO, "tools", "skeleton", "make_skeleton.py"), RIG,
                        os.path.join(REPO, "assets", "anims"), "--packed"], check=True)


if __name__ == "__main__":
    main()
