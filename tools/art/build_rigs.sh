#!/usr/bin/env bash
# Builds every rig of one art folder (FOLDER/*.rig.json, FOLDER an absolute path two below the
# repository root) into assets/anims/ with the skeleton tool: <name>.json, .skel, .atlas and .png.
# With --check nothing is written and it fails when a committed skeleton or atlas text is not what
# its rig gives (page images are not compared).
#   build_rigs.sh FOLDER [--check]
set -euo pipefail
here="$1"
out="$here/../../../assets/anims"
mode=(--packed)
[ "${2:-}" = "--check" ] && mode=(--check)
for rig in "$here"/*.rig.json; do
  python3 "$here/../../skeleton/make_skeleton.py" "$rig" "$out" "${mode[@]}"
done
