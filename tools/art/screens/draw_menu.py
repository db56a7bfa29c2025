#!/usr/bin/env python3
"""Draws the main menu's skeletons and those of the screens it opens: the parts (SVG) and rigs of
"button_main_menu", "button_next", "free_gems", "button_armory", "button_skill", "selected_box",
"upgrade_item" (menu_buttons.py) and the castle's "flag_mainscreen" and "buleFlag" (menu_flags.py).

    draw_menu.py            # writes parts/<name>/ and <name>.rig.json for each
    draw_menu.py --check    # writes nothing; fails when a part or rig is not what the drawings give

build_screens.sh runs this before it builds the rigs into assets/anims/. Edit the drawing code
(menu_kit.py, menu_buttons.py, menu_flags.py), never its outputs. The menu's archer ("Main_Screen")
and the armory's preview ("character") are the player's own skeleton: menu_archer.py makes them.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "skeleton"))
sys.path.insert(0, os.path.join(REPO, "tools", "art", "ui"))
sys.path.insert(0, HERE)

import menu_buttons  # noqa: E402
import menu_flags  # noqa: E402
from make_skeleton import to_text  # noqa: E402


def outputs():
    """Every file this draws, by its path under tools/art/screens/, with its text."""
    files = {}
    for make in menu_buttons.RIGS + menu_flags.RIGS:
        rig = make()
        description = rig.description()
        files[f"{rig.name}.rig.json"] = to_text(description) + "\n"
        for file, part in rig.parts.items():
            files[os.path.join(description["parts"], file)] = part.text()
    return files


def main():
    check = "--check" in sys.argv[1:]
    files = outputs()
    stale = []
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
    # A part no drawing makes any more is left over from an older drawing.
    for folder in sorted({os.path.dirname(path) for path in files if os.path.dirname(path)}):
        for file in sorted(os.listdir(os.path.join(HERE, folder))):
            path = os.path.join(folder, file)
            if path not in files:
                if check:
                    stale.append(path + " (no longer drawn)")
                else:
                    os.remove(os.path.join(HERE, path))
    if stale:
        sys.exit("draw_menu: out of date (run tools/art/screens/draw_menu.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
