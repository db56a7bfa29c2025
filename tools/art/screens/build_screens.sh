#!/usr/bin/env bash
# Builds the skeletons the screens play (the boss warning, the reward coin and gems, the win and
# lose banners, the sun behind the win board, the video badge, the shop's chest and its promo
# packs) from their rigs (tools/art/screens/*.rig.json) into assets/anims/: <name>.json,
# <name>.skel, <name>.atlas and <name>.png. The shop's parts and rigs are drawn first by
# draw_shop.py. With --check nothing is written and the script fails when a drawn part or rig, or a
# committed skeleton or atlas text, is not what its source gives (page images are not compared).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python3 "$here/draw_shop.py" ${1:+"$1"}
exec "$here/../build_rigs.sh" "$here" "$@"
