#!/usr/bin/env python3
"""The archers of the screens between battles, made from the battle's own archer.

    menu_archer.py            # writes assets/anims/Main_Screen.{json,skel} and character.{json,skel}
    menu_archer.py --check    # writes nothing; fails when a committed file is not what this gives

"Main_Screen" is the archer who walks up and down the main menu's path and now and then stops to
draw his bow; "character" is the armory's preview, dressed in what the player would wear, breathing
in the battle's "idle". Both are the player's skeleton as tools/art/player draws it
(assets/anims/player.json: the same bones, slots, skins and wardrobe), so the menu's archer is the
battle's archer in every armor, bow, hat and arrow, and both read the player's atlas page
(configs/skel-params.json names "player" as their atlas): they add no texture of their own.

Main_Screen faces right as drawn; the menu turns him round with an x scale of -1. His animations:

- "move" (0.8 s loop): a walk of two steps of 24 points, each planted sole keeping its place while
  the node travels one point a frame at 60 frames a second (60 points a second, 48 a loop) the way
  he faces. The loop starts with one foot under the hips and the other passing it, the pose
  nearest to standing, so it follows the drawing poses without a jump.
- "drag" (1.3 s, once): takes an arrow, raises the bow level, draws to full, holds, lets fly (the
  arrow streaks off ahead of him) and lowers the bow again.
- "drag2" (1.6 s, once): raises the bow high toward the sky leaning back, draws, holds the aim
  looking up, then eases the string back without shooting and lowers the bow, the arrow put away.

Both drawing animations start and end in the standing rest pose (the bow lowered as in "idle").
Every animation sets each slot it shows (the arrow, the quiver's arrows, the face, the colours the
battle's hit flash changes), so the menu may switch between them at any time.
"""

import json
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "skeleton"))
sys.path.insert(0, os.path.join(REPO, "tools", "art", "player"))

import draw_player  # noqa: E402  (the battle archer's animations and joint maths)
from layout import CORD_REST, LEG_BACK, LEG_FRONT, PELVIS_Y  # noqa: E402
from make_skeleton import expand_animation, to_text  # noqa: E402

ANIMS = os.path.join(REPO, "assets", "anims")
PLAYER = os.path.join(ANIMS, "player.json")
EASE, OUT, IN = draw_player.EASE, draw_player.OUT, draw_player.IN
REST_HOLD = draw_player.REST_HOLD
WHITE, CLEAR = draw_player.WHITE, draw_player.CLEAR
r2 = draw_player.r2

# ---- the walk -------------------------------------------------------------------------------------

WALK_SECONDS = 0.8
WALK_SPEED = 60.0  # points a second: the menu moves him one point a frame at 60 frames a second
STEP = WALK_SPEED * WALK_SECONDS / 2  # 24 points a step
KEYS = 16  # keys per loop: one every 0.05 s keeps a planted sole within a fraction of a point
SOLE = (3.0, -33.0)  # the middle of the boot's sole in the leg's space (the leg bone is at the hip)
HIP_Y = PELVIS_Y + LEG_FRONT[1]  # the hips' height above the feet at setup: 32
GROUND = HIP_Y + SOLE[1]  # where a sole rests at setup: -1
LIFT = 6.0  # how high a foot swings at the middle of its step


def cw_degrees(v):
    """The direction of v as the format turns things (degrees clockwise from +x)."""
    return -math.degrees(math.atan2(v[1], v[0]))


def leg_pose(hip, sole):
    """The turn (degrees clockwise) and the slide along the leg (a translate in the pelvis's space)
    that put the middle of the sole of a leg hung at `hip` on `sole`. A sole nearer than the leg is
    long slides the leg up into the trousers: that is how a swinging foot clears the ground."""
    want = (sole[0] - hip[0], sole[1] - hip[1])
    length = math.hypot(*want)
    turn = cw_degrees(want) - cw_degrees(SOLE)
    slide = length - math.hypot(*SOLE)
    return turn, (want[0] / length * slide, want[1] / length * slide)


def smooth(u):
    return u * u * (3 - 2 * u)


def sole_path(phase):
    """Where a sole is, ahead of its hip and above the ground, at `phase` (in steps, modulo 2):
    planted from -0.5 to 0.5 (running back at the walking speed from half a step ahead to half a
    step behind, right under the hip at 0), swinging forward from 0.5 to 1.5."""
    p = (phase + 0.5) % 2.0 - 0.5
    if p < 0.5:
        return -STEP * p, 0.0, True
    u = p - 0.5
    return -STEP / 2 + STEP * smooth(u), LIFT * math.sin(math.pi * u), False


def walk():
    """The walk's bone keys, solved so that each planted sole stays put while the node travels."""
    legs = {"leg_front": (LEG_FRONT[0], 0.0), "leg_back": (LEG_BACK[0], 1.0)}
    bones = {name: {"rotate": [], "translate": []} for name in legs}
    body = []
    for i in range(KEYS + 1):
        t = WALK_SECONDS * i / KEYS
        steps = 2.0 * i / KEYS
        where = {name: sole_path(steps + start) for name, (_, start) in legs.items()}
        # The hips ride on the planted leg at its full length (both are planted at a change of step,
        # half a step either side, at the same height).
        ahead = next(x for x, _, planted in where.values() if planted)
        hips = GROUND + math.sqrt(math.hypot(*SOLE) ** 2 - ahead ** 2)
        body.append([r2(t), 0, r2(hips - HIP_Y)])
        for name, (hip_x, _) in legs.items():
            x, lift, _ = where[name]
            turn, slide = leg_pose((hip_x, hips), (hip_x + x, GROUND + lift))
            bones[name]["rotate"].append([r2(t), r2(turn)])
            bones[name]["translate"].append([r2(t), r2(slide[0]), r2(slide[1])])
    bones["body"] = {"translate": body}
    return bones


def twice_a_loop(low, high, seconds=WALK_SECONDS, shift=0.0):
    """Keys that go from `low` up to `high` and back once a step (twice a loop), eased."""
    quarter = seconds / 4
    keys = []
    for k in range(5):
        keys.append([r2(shift + k * quarter), high if k % 2 else low, EASE])
    keys[-1] = keys[-1][:2]
    return keys


def standing_slots(face="face", arrow=CLEAR):
    slots = draw_player.colours(WHITE)
    slots["arrow"] = {"color": [[0, arrow]]}
    slots["quiver_arrows"] = {"color": [[0, WHITE]]}
    slots["face"] = {"attachment": [[0, face]]}
    return slots


def move():
    bones = walk()
    # The upper body rides the step: a forward lean that deepens as each foot pushes off, the head
    # nodding against it, the lowered bow swinging once a loop.
    bones["torso"] = {"rotate": [[0, 3, EASE], [0.2, 5, EASE], [0.4, 3, EASE], [0.6, 5, EASE], [0.8, 3]]}
    bones["head"] = {"rotate": [[0, -2, EASE], [0.2, 1, EASE], [0.4, -2, EASE], [0.6, 1, EASE], [0.8, -2]]}
    bones["hold"] = {"rotate": [[0, REST_HOLD, EASE], [0.4, REST_HOLD + 4, EASE], [0.8, REST_HOLD]]}
    slots = standing_slots()
    slots["face"] = {"attachment": [[0, "face"], [0.62, "face_blink"], [0.7, "face"]]}
    return {"duration": WALK_SECONDS, "bones": bones, "slots": slots}


# ---- drawing the bow ------------------------------------------------------------------------------

PULL_FULL = draw_player.PULL_FULL


def pull_keys(points):
    """Keys of the string hand, the string and the drawing arm for [(time, share of the full draw,
    curve)]: the hand on the nock, the string reaching it, the arm bent to the hand."""
    nock, cord, arm = [], [], []
    for t, share, *curve in points:
        x = PULL_FULL * share
        nock.append([t, r2(x), 0, *curve])
        # The string keeps CORD_REST of the full draw at rest; its bone is scaled by the draw.
        cord.append([t, r2((CORD_REST + (1 - CORD_REST) * share) / CORD_REST), 1, *curve])
        fist = draw_player.fist_at(draw_player.NOCK_REST + x)
        arm.append([t, r2(draw_player.arm_angle(fist) - draw_player.ARM_REST), *curve])
    return {"nock": {"translate": nock}, "cord": {"scale": cord}, "arm_back": {"rotate": arm}}


def drag():
    """A level shot: an arrow from the quiver, the bow up, a full draw, the release, the bow down."""
    release = 0.95
    bones = {
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.4, 0], [release + 0.12, 0, EASE], [1.3, REST_HOLD]]},
        "aim": {"rotate": [[0, 0, EASE], [0.4, -3, EASE], [0.8, -4, EASE], [release, -3, OUT],
                           [release + 0.06, -9, EASE], [release + 0.2, -3, EASE], [1.3, 0]]},
        "torso": {"rotate": [[0, 0, EASE], [0.4, -2, EASE], [release, -4, OUT], [release + 0.06, -7, EASE],
                             [1.3, 0]]},
        "head": {"rotate": [[0, 0, EASE], [0.4, -3, EASE], [release, -3, OUT], [release + 0.08, -6, EASE],
                            [1.3, 0]]},
        # The arrow leaves along the aim and is gone two tenths of a second later, far ahead.
        "arrow": {"translate": [[0, 0, 0, "stepped"], [release, 0, 0], [release + 0.2, 560, 0, "stepped"],
                                [1.3, 0, 0]]},
    }
    # The release as the battle has it: the empty hand flies back past the full draw and returns,
    # the string snaps through its rest and back.
    bones.update(pull_keys([(0, 0, EASE), (0.4, 0.35, EASE), (0.75, 1.0), (release, 1.0, EASE),
                            (release + 0.07, 1.45, EASE), (release + 0.2, 0.62, EASE), (release + 0.35, 0.0)]))
    bones["cord"]["scale"] = [key for key in bones["cord"]["scale"] if key[0] <= release]
    for dt, s in ((0.035, 0.45), (0.08, 1.45), (0.13, 0.8), (0.19, 1.12), (0.26, 1)):
        bones["cord"]["scale"].append([r2(release + dt), s, 1])
    slots = standing_slots()
    slots["arrow"] = {"color": [[0, CLEAR], [0.1, CLEAR], [0.2, WHITE], [release + 0.12, WHITE],
                                [release + 0.2, CLEAR]]}
    slots["face"] = {"attachment": [[0, "face"], [0.35, "face_aim"], [release + 0.3, "face"]]}
    return {"duration": 1.3, "bones": bones, "slots": slots}


def drag2():
    """A high draw: the bow raised toward the sky, leaning back, held, then eased down unshot."""
    aim_high = -38
    bones = {
        "spine": {"rotate": [[0, 0, EASE], [0.45, -5, EASE], [1.1, -5, EASE], [1.6, 0]]},
        "hold": {"rotate": [[0, REST_HOLD, EASE], [0.45, 0], [1.05, 0, EASE], [1.6, REST_HOLD]]},
        "aim": {"rotate": [[0, 0, EASE], [0.45, aim_high, EASE], [0.8, aim_high - 2, EASE],
                           [1.05, aim_high, EASE], [1.3, -16, EASE], [1.6, 0]]},
        "torso": {"rotate": [[0, 0, EASE], [0.45, -7, EASE], [1.05, -8, EASE], [1.6, 0]]},
        "head": {"rotate": [[0, 0, EASE], [0.45, -14, EASE], [0.8, -17, EASE], [1.05, -14, EASE], [1.6, 0]]},
    }
    bones.update(pull_keys([(0, 0, EASE), (0.45, 0.3, EASE), (0.8, 1.0, EASE), (1.05, 1.0, EASE), (1.3, 0.0)]))
    slots = standing_slots()
    slots["arrow"] = {"color": [[0, CLEAR], [0.1, CLEAR], [0.22, WHITE], [1.3, WHITE], [1.45, CLEAR]]}
    slots["face"] = {"attachment": [[0, "face"], [0.4, "face_aim"], [1.15, "face_blink"], [1.22, "face"]]}
    return {"duration": 1.6, "bones": bones, "slots": slots}


# ---- the files ------------------------------------------------------------------------------------

def tidy(animation):
    """Key times to the millisecond: sums like 0.95 + 0.07 would otherwise carry float noise."""
    for group in ("bones", "slots"):
        for timelines in animation.get(group, {}).values():
            for keys in timelines.values():
                for key in keys:
                    key[0] = round(key[0], 3)
    return animation


def skeleton_from_player(name, animations):
    with open(PLAYER) as f:
        player = json.load(f)
    out = {"name": name, "bones": player["bones"], "slots": player["slots"], "skins": player["skins"]}
    out["animations"] = {n: expand_animation(n, tidy(a)) for n, a in animations.items()}
    return out


def outputs():
    """Every file this writes, by its path under assets/anims/, with its bytes."""
    files = {}
    made = [skeleton_from_player("Main_Screen", {"move": move(), "drag": drag(), "drag2": drag2()}),
            skeleton_from_player("character", {"idle": draw_player.idle()})]
    for skeleton in made:
        text = (to_text(skeleton) + "\n").encode("utf-8")
        files[skeleton["name"] + ".json"] = text
        files[skeleton["name"] + ".skel"] = (b"QSKL" + bytes([1, 0, 0, 0]) + struct.pack("<I", len(text))
                                             + zlib.compress(text, 9))
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for file, data in sorted(outputs().items()):
        path = os.path.join(ANIMS, file)
        current = open(path, "rb").read() if os.path.exists(path) else None
        if file.endswith(".skel") and current is not None:
            # The packed file is compared by the text it carries: zlib's bytes may differ by version.
            current = zlib.decompress(current[12:]) if current[:4] == b"QSKL" else None
            data = zlib.decompress(data[12:])
        if current == data:
            continue
        if check:
            stale.append(file)
            continue
        with open(path, "wb") as out:
            out.write(outputs()[file] if file.endswith(".skel") else data)
    if stale:
        sys.exit("menu_archer: out of date (run tools/art/screens/menu_archer.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
