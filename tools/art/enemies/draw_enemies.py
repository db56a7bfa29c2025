#!/usr/bin/env python3
"""Draws the ordinary enemies and boss minions, writes their rigs and builds the skeletons.

    tools/art/enemies/draw_enemies.py            # parts + rigs + assets/anims/<name>.{json,skel,atlas,png}
    tools/art/enemies/draw_enemies.py --no-build # parts + rigs only
    tools/art/enemies/draw_enemies.py --check    # fails when a drawing, a rig or a built skeleton is stale

Ten archer kinds share one rig (archer_rig.py) with their own parts (kinds.py); boss 19's trooper
and boss 17's drone have their own (minions.py). Every skeleton has its own atlas of its own name.
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(REPO, "tools", "art", "player"))  # svgkit, shared read-only

import archer_parts as ap  # noqa: E402
import archer_rig  # noqa: E402
import minions  # noqa: E402
from kinds import kinds  # noqa: E402

PARTS = os.path.join(HERE, "parts")
MAKE_SKELETON = os.path.join(REPO, "tools", "skeleton", "make_skeleton.py")
ANIMS = os.path.join(REPO, "assets", "anims")


def placement(part, **extra):
    """The rig entry of a part: its file under the skeleton's own parts folder and its centre."""
    cx, cy = part.centre()
    entry = {"part": part.name.split("/", 1)[1] + ".svg", "x": round(cx, 2), "y": round(cy, 2)}
    entry.update(extra)
    return entry


def archer(kind):
    """Every part of one archer kind by slot, and its rig."""
    look = kind.look
    parts = {
        "head_art": ap.head_art(look, kind.head(look) if kind.head else None),
        "torso": ap.torso(look, kind.torso(look) if kind.torso else None),
        "leg_back": ap.leg(look, True),
        "leg_front": ap.leg(look, False),
        "arm_front": ap.arm_front(look),
        "arm_back": ap.arm_back(look),
        "hand_front": ap.hand_front(look),
        "hand_back": ap.hand_back(look),
        "bow": ap.bow(look),
        "cord": ap.cord(look),
        "arrow": ap.arrow(look),
    }
    parts.update(kind.parts())
    faces = ap.faces(look)
    default = {slot: {slot: placement(part)} for slot, part in parts.items()}
    if "hair_back" in default:  # drawn in the head's space, hung on the hair bone at the head's centre
        hair = default["hair_back"]["hair_back"]
        hair["x"], hair["y"] = round(hair["x"] - look.head[0], 2), round(hair["y"] - look.head[1], 2)
    default["face"] = {f.name.split("/")[-1]: placement(f) for f in faces}
    default["head"] = {"head": ap.head_box(look)}
    default["body"] = {"body": ap.body_box(look)}
    present = set(default)
    rig = {
        "name": look.name,
        "parts": "parts/" + look.name,
        "bones": archer_rig.bones(look),
        "slots": archer_rig.slots(present),
        # Ordinary enemies wear "armor_00": the same look, so it re-draws nothing.
        "skins": {"default": default, "armor_00": {}},
        "animations": archer_rig.animations(look, kind.idle),
    }
    return list(parts.values()) + faces, rig


def everything():
    """(drawings, rigs by skeleton name) of every skeleton made here."""
    drawings, rigs = [], {}
    for kind in kinds():
        parts, rig = archer(kind)
        drawings += parts
        rigs[kind.name] = rig
    for make in (minions.trooper, minions.drone):
        parts, rig = make(placement)
        drawings += parts
        rigs[rig["name"]] = rig
    return drawings, rigs


def files():
    """Every file the drawing code writes, as texts by path: nothing is written here."""
    drawings, rigs = everything()
    out = {os.path.join(PARTS, p.name + ".svg"): p.svg() for p in drawings}
    for name, rig in rigs.items():
        out[os.path.join(HERE, name + ".rig.json")] = json.dumps(rig, indent=1) + "\n"
    return out, sorted(rigs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--no-build", action="store_true", help="write parts and rigs only")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a drawing, a rig or a built skeleton differs from the code")
    args = parser.parse_args()
    texts, names = files()
    on_disk = {os.path.join(d, f) for d, _, fs in os.walk(PARTS) for f in fs if f.endswith(".svg")}
    on_disk |= {os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".rig.json")}
    stale = sorted(on_disk - set(texts))
    if args.check:
        differ = [p for p, t in sorted(texts.items()) if not os.path.exists(p) or open(p).read() != t]
        if differ or stale:
            sys.exit("draw_enemies: out of date: " + ", ".join(os.path.relpath(p, HERE) for p in differ + stale)
                     + f" (run {sys.argv[0]})")
        built = [name for name in names
                 if subprocess.run([sys.executable, "-B", MAKE_SKELETON, os.path.join(HERE, name + ".rig.json"), ANIMS,
                                    "--packed", "--check"]).returncode != 0]
        if built:
            sys.exit("draw_enemies: skeletons out of date: " + ", ".join(built) + f" (run {sys.argv[0]})")
        return
    for path in stale:
        os.remove(path)
    for path, text in texts.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if not args.no_build:
        for name in names:
            subprocess.run([sys.executable, "-B", MAKE_SKELETON, os.path.join(HERE, name + ".rig.json"), ANIMS,
                            "--packed"], check=True)


if __name__ == "__main__":
    main()
