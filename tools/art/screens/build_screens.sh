#!/usr/bin/env bash
# Builds the skeletons the screens play (the boss warning, the reward coin and gems, the win and
# lose banners, the sun behind the win board, the video badge, the shop's chest and its promo
# packs, the main menu's buttons, flags and bursts, the skill screen's selection box and level-up
# glow, the armory's upgrade button and star burst) from their rigs (tools/art/screens/*.rig.json)
# into assets/anims/: <name>.json, <name>.skel, <name>.atlas and <name>.png. The shop's parts and
# rigs are drawn first by draw_shop.py, the menu's by draw_menu.py; menu_archer.py writes the menu's
# archer and the armory's preview from the player's skeleton. With --check nothing is written and
# the script fails when a drawn part or rig, or a committed skeleton or atlas text, is not what its
# source gives (page images are not compared).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python3 "$here/draw_shop.py" ${1:+"$1"}
python3 "$here/draw_menu.py" ${1:+"$1"}
python3 "$here/menu_archer.py" ${1:+"$1"}
exec "$here/../build_rigs.sh" "$here" "$@"
