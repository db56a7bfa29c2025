#!/usr/bin/env python3
"""Draws bosses 11 to 20, writes their rigs and builds the skeletons the game loads.

    tools/art/bosses/draw_bosses_b.py            # parts + rigs + assets/anims/boss_11..boss_20.*
    tools/art/bosses/draw_bosses_b.py --no-build # parts + rigs only
    tools/art/bosses/draw_bosses_b.py --check    # writes nothing; fails when a part, a rig or a
                                                 # built skeleton/atlas is stale
    tools/art/bosses/draw_bosses_b.py --only boss_12 ...

Each boss is a `Look` (b_rig.py) made by its function in b_bosses_11_15.py / b_bosses_16_20.py;
its parts go to parts/boss_NN/ and its rig to boss_NN.rig.json beside this file.
"""

import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import b_bosses_11_15  # noqa: E402
import b_bosses_16_20  # noqa: E402
from b_rig import rig  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
PARTS = os.path.join(HERE, "parts")
ANIMS = os.path.join(REPO, "assets", "anims")
MAKE = os.path.join(REPO, "tools", "skeleton", "make_skeleton.py")

LOOKS = dict(b_bosses_11_15.LOOKS)
LOOKS.update(b_bosses_16_20.LOOKS)


def rig_path(name):
    return os.path.join(HERE, name + ".rig.json")


def draw(name):
    """The boss's drawings and rig as texts by path; nothing is written here."""
    look = LOOKS[name]()
    description, parts = rig(look, "")
    description["parts"] = "parts/" + name
    files = {os.path.join(PARTS, name, p.name + ".svg"): p.svg() for p in parts}
    files[rig_path(name)] = json.dumps(description, indent=1) + "\n"
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--no-build", action="store_true", help="write parts and rigs only")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when an output is stale")
    parser.add_argument("--only", nargs="*", help="boss names (default: all ten)")
    args = parser.parse_args()
    names = args.only or sorted(LOOKS)
    problems = []
    for name in names:
        if name not in LOOKS:
            sys.exit(f"draw_bosses_b: no boss {name}")
        files = draw(name)
        folder = os.path.join(PARTS, name)
        on_disk = {os.path.join(d, f) for d, _, fs in os.walk(folder) for f in fs if f.endswith(".svg")}
        stale = sorted(on_disk - set(files))
        if args.check:
            differ = [p for p, text in sorted(files.items()) if not os.path.exists(p) or open(p).read() != text]
            problems += [os.path.relpath(p, HERE) for p in differ + stale]
            built = subprocess.run([sys.executable, "-B", MAKE, rig_path(name), ANIMS, "--check"],
                                   capture_output=True, text=True)
            if built.returncode != 0:
                problems.append(f"assets/anims/{name} ({built.stderr.strip()})")
            continue
        for path in stale:
            os.remove(path)
        for path, text in files.items():
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        if not args.no_build:
            subprocess.run([sys.executable, "-B", MAKE, rig_path(name), ANIMS, "--packed"], check=True)
    if problems:
        sys.exit("draw_bosses_b: out of date: " + ", ".join(problems) + f" (run {sys.argv[0]})")


if __name__ == "__main__":
    main()
