#!/usr/bin/env bash
# Set-up, the format check, debug build with warnings as errors, every test; then the test suite
# under ASan+UBSan.
# Then the engine's threaded tests under ThreadSanitizer, and last the fuzz targets replaying their
# committed seed files (no new inputs).
# QUIVERLINE_SKIP_ASAN=1 skips both sanitizer passes, QUIVERLINE_SKIP_FUZZ=1 the fuzz replay.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/format-check.sh
jobs=$(nproc)
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quiverline-ccache}"
# Paths relative to the checkout, so a fresh clone elsewhere (as CI makes) still hits the cache.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

if [ "${QUIVERLINE_SKIP_ASAN:-0}" != "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"

  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
fi

if [ "${QUIVERLINE_SKIP_FUZZ:-0}" != "1" ]; then
  ./scripts/fuzz.sh 0
fi
