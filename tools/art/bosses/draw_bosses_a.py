#!/usr/bin/env python3
"""Draws bosses 1 to 10, writes their rigs and builds the skeletons the game loads.

    tools/art/bosses/draw_bosses_a.py            # parts + rigs + assets/anims/boss_01..boss_10.*
    tools/art/bosses/draw_bosses_a.py --no-build # parts + rigs only
    tools/art/bosses/draw_bosses_a.py --check    # fails when a drawing, a rig or a skeleton is stale
    tools/art/bosses/draw_bosses_a.py boss_03    # only the bosses named

Each boss is one module a_bossNN.py giving its look (a_rig.Look); a_rig.py turns a look into the
rig every archer boss shares. Parts go to parts/boss_NN/, rigs to boss_NN.rig.json beside this file.
"""

import argparse
import importlib
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from a_rig import rig  # noqa: E402

REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
ANIMS = os.path.join(REPO, "assets", "anims")
MAKE = os.path.join(REPO, "tools", "skeleton", "make_skeleton.py")
BOSSES = [f"boss_{n:02d}" for n in range(1, 11)]


def rig_path(name):
    return os.path.join(HERE, name + ".rig.json")


def draw(name):
    """Every drawing of one boss and its rig, as texts by path: nothing is written here."""
    module = importlib.import_module("a_" + name.replace("_", ""))
    look = module.look()
    folder = os.path.join(HERE, "parts", name)
    parts = list(look.parts.values()) + [p for entries in look.extra_parts.values() for p in entries.values()]
    if look.lids is not None:
        parts.append(look.lids)
    files = {os.path.join(folder, p.name + ".svg"): p.svg() for p in parts}
    files[rig_path(name)] = json.dumps(rig(look), indent=1) + "\n"
    return folder, files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bosses", nargs="*", help="boss names (default: all ten)")
    parser.add_argument("--no-build", action="store_true", help="write parts and rigs only")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a committed drawing, rig or skeleton differs from the code")
    args = parser.parse_args()
    names = args.bosses or BOSSES
    unknown = [n for n in names if n not in BOSSES]
    if unknown:
        sys.exit("draw_bosses_a: not one of boss_01..boss_10: " + ", ".join(unknown))
    stale = []
    for name in names:
        folder, files = draw(name)
        on_disk = {os.path.join(folder, f) for f in os.listdir(folder)} if os.path.isdir(folder) else set()
        extra = sorted(p for p in on_disk - set(files) if p.endswith(".svg"))
        if args.check:
            stale += [p for p, text in sorted(files.items()) if not os.path.exists(p) or open(p).read() != text]
            stale += extra
            if subprocess.run([sys.executable, "-B", MAKE, rig_path(name), ANIMS, "--packed", "--check"]).returncode:
                stale.append(os.path.join(ANIMS, name + ".json"))
            continue
        for path in extra:  # drawings no longer made
            os.remove(path)
        for path, text in files.items():
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        if not args.no_build:
            subprocess.run([sys.executable, "-B", MAKE, rig_path(name), ANIMS, "--packed"], check=True)
    if stale:
        sys.exit("draw_bosses_a: out of date: " + ", ".join(os.path.relpath(p, REPO) for p in stale)
                 + f" (run {sys.argv[0]})")


if __name__ == "__main__":
    main()
