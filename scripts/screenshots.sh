#!/usr/bin/env bash
# Pictures of the battle as a player sees it, drawn off screen by the game itself into
# docs/screenshots/battle_*.png: the start screen mid-load, the tutorial battle mid-aim, the boss
# warning, the skip question and the win popup. Each run starts from a fresh save of its own.
# Builds nothing: give the quiverline binary as $1 (default build/release/quiverline, else
# build/dev/quiverline). QUIVERLINE_SCREENSHOT_DIR writes them elsewhere (the test of these
# pictures does).
set -euo pipefail
cd "$(dirname "$0")/.."

game="${1:-}"
if [ -z "$game" ]; then
  for candidate in build/release/quiverline build/dev/quiverline; do
    if [ -x "$candidate" ]; then
      game="$candidate"
      break
    fi
  done
fi
if [ -z "$game" ] || [ ! -x "$game" ]; then
  echo "screenshots.sh: no quiverline binary (build one, or give its path as the first argument)" >&2
  exit 2
fi

out="${QUIVERLINE_SCREENSHOT_DIR:-docs/screenshots}"
scripts=tests/fixtures/desktop/screens
mkdir -p "$out"
saves="$(mktemp -d)"
trap 'rm -rf "$saves"' EXIT

# shot NAME FRAMES [SCRIPT]: frame FRAMES of a fresh run (optionally driven by SCRIPT) as NAME.png.
shot() {
  local name="$1" frames="$2" script="${3:-}"
  local save="$saves/$name"
  mkdir -p "$save"
  local args=(--screenshot "$out/$name.png" --frames "$frames" --writable "$save" --seed 1
    --assets assets --log-level error)
  if [ -n "$script" ]; then args+=(--script "$script"); fi
  "$game" "${args[@]}"
  echo "$out/$name.png"
}

# Frame counts at 60 per second from the start of the run. The start screen preloads for about
# a tenth of a second and leads into the tutorial battle; the boss warning sweeps in once the
# tutorial script's first recruit has fallen.
shot battle_start 6
shot battle_aim 318 "$scripts/aim.txt"
shot battle_boss_warning 600 tests/fixtures/desktop/tutorial_battle.txt
shot battle_skip 330 "$scripts/skip.txt"
shot battle_win 1400 tests/fixtures/desktop/tutorial_battle.txt
