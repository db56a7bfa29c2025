#!/usr/bin/env python3
"""Draws the shop's skeletons: the parts (SVG) and rigs of "Chest" and of each promo pack's
"<pack>_shop", from the shop's own files (assets/configs/chest.json, promo_pack.json).

    draw_shop.py            # writes parts/Chest/, parts/<pack>_shop/, Chest.rig.json, <pack>_shop.rig.json
    draw_shop.py --check    # writes nothing; fails when a part or rig is not what the drawings give

build_screens.sh runs this before it builds the rigs into assets/anims/. Edit the drawing code
(shop_kit.py, shop_chest.py, shop_packs.py), never its outputs.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "skeleton"))

import shop_chest  # noqa: E402
import shop_packs  # noqa: E402
from make_skeleton import to_text  # noqa: E402


def config(name):
    with open(os.path.join(REPO, "assets", "configs", name)) as f:
        return json.load(f)["data"]


def outputs():
    """Every file this draws, by its path under tools/art/screens/, with its text."""
    chests = config("chest.json")
    files = {}
    made = [shop_chest.rig(chests)]
    for pack in sorted(config("promo_pack.json"), key=lambda p: p["index"]):
        made.append(shop_packs.rig(pack, chests))
    for description, parts in made:
        name = description["name"]
        files[f"{name}.rig.json"] = to_text(description) + "\n"
        for file, part in parts.items():
            files[os.path.join(description["parts"], file)] = part.text()
    return files


def main():
    check = "--check" in sys.argv[1:]
    files = outputs()
    stale = []
    folders = {os.path.dirname(path) for path in files if os.path.dirname(path)}
    for path, text in sorted(files.items()):
        full = os.path.join(HERE, path)
        current = open(full).read() if os.path.exists(full) else None
        if current == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(text)
    # A part no drawing makes any more is left over from an older drawing, and so is the rig of a
    # promo pack the shop no longer sells.
    for file in sorted(os.listdir(HERE)):
        if file.endswith("_shop.rig.json") and file not in files:
            if check:
                stale.append(file + " (no longer drawn)")
            else:
                os.remove(os.path.join(HERE, file))
    for folder in sorted(folders):
        for file in sorted(os.listdir(os.path.join(HERE, folder))):
            path = os.path.join(folder, file)
            if path not in files:
                if check:
                    stale.append(path + " (no longer drawn)")
                else:
                    os.remove(os.path.join(HERE, path))
    if stale:
        sys.exit("draw_shop: out of date (run tools/art/screens/draw_shop.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
