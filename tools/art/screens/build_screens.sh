#!/usr/bin/env bash
# Builds the skeletons the screens play (the boss warning, the reward coin and gems, the win and
# lose banners, the sun behind the win board, the video badge) from their rigs
# (tools/art/screens/*.rig.json) into assets/anims/: <name>.json, <name>.skel, <name>.atlas and
# <name>.png. With --check nothing is written and the script fails when a committed skeleton or
# atlas text is not what its rig gives (page images are not compared).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../../assets/anims"
mode=(--packed)
[ "${1:-}" = "--check" ] && mode=(--check)
for rig in "$here"/*.rig.json; do
  python3 "$here/../../skeleton/make_skeleton.py" "$rig" "$out" "${mode[@]}"
done
