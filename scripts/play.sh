#!/usr/bin/env bash
# Set-up, release build, then the game: in a window when there is a display, else the autoplay bot.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quiverline-ccache}"
# Paths relative to the checkout, so a fresh clone elsewhere (as CI makes) still hits the cache.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/quiverline "$@"
elif [ $# -gt 0 ]; then
  exec ./build/release/quiverline --headless "$@"
else
  # No display: the bot plays the first twenty stages, one line per stage.
  exec ./build/release/quiverline --autoplay --stages 1-20
fi
