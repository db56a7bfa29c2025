#!/usr/bin/env bash
# Builds the skeletons the screens play (the boss warning, the reward coin and gems, the win and
# lose banners, the sun behind the win board, the video badge) from their rigs
# (tools/art/screens/*.rig.json) into assets/anims/: <name>.json, <name>.skel, <name>.atlas and
# <name>.png. With --check nothing is written and the script fails when a committed skeleton or
# atlas text is not what its rig gives (page images are not compared).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec "$here/../build_rigs.sh" "$here" "$@"
