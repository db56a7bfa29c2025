#!/usr/bin/env bash
# Set-up, the format check, debug build with warnings as errors, every test (each alone under ctest,
# then each program shuffled in one process), twenty kills of the autoplay on one save
# (scripts/kill-test.sh); then the test suite under ASan+UBSan.
# Then the engine's threaded tests under ThreadSanitizer, five seeds of random play over every
# screen under ASan (scripts/soak.sh), the fuzz targets replaying their
# committed seed files (no new inputs), the arm64 build with its tests under qemu and its autoplay
# compared with x86-64 (scripts/test-arm64.sh), and last the Debian package built, installed and
# played (scripts/package.sh).
# QUIVERLINE_SKIP_ASAN=1 skips both sanitizer passes and the soak, QUIVERLINE_SKIP_SOAK=1 the soak,
# QUIVERLINE_SKIP_FUZZ=1 the fuzz replay,
# QUIVERLINE_SKIP_ARM64=1 the arm64 pass, QUIVERLINE_SKIP_PACKAGE=1 the package; QUIVERLINE_JOBS
# sets the build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/format-check.sh
jobs="${QUIVERLINE_JOBS:-$(nproc)}"
export QUIVERLINE_JOBS="$jobs" QUIVERLINE_SETUP_DONE=1
started=$(date +%s)
elapsed() { echo "test.sh: $1 done at $(($(date +%s) - started)) s"; }
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quiverline-ccache}"
# Paths relative to the checkout, so a fresh clone elsewhere (as CI makes) still hits the cache.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=true

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
elapsed "debug build and suite"

# ctest runs every test in a process of its own, so a test that leans on what another left behind
# passes there. Here each program runs once more in one process with its tests shuffled (the six
# programs side by side). The seed is fixed so a failure repeats; QUIVERLINE_SHUFFLE_SEED (0 to
# 99999) tries another order.
shuffle_seed="${QUIVERLINE_SHUFFLE_SEED:-4217}"
shuffle_logs=build/dev/shuffled
mkdir -p "$shuffle_logs"
echo "shuffled single-process runs: --gtest_shuffle --gtest_random_seed=$shuffle_seed"
shuffle_start=$SECONDS
programs=(engine_tests skeleton_tests ui_tests game_tests desktop_tests java_tests)
pids=()
for program in "${programs[@]}"; do
  # A hung test stops its program after ten minutes (ctest gives each test five).
  timeout 600 "build/dev/tests/$program" --gtest_shuffle --gtest_random_seed="$shuffle_seed" \
    >"$shuffle_logs/$program.log" 2>&1 &
  pids+=($!)
done
shuffle_failed=0
for i in "${!programs[@]}"; do
  log="$shuffle_logs/${programs[$i]}.log"
  if wait "${pids[$i]}"; then
    echo "  ${programs[$i]}: $(grep -m1 -E '^\[==========\] .* ran' "$log")"
  else
    echo "  ${programs[$i]} failed with --gtest_random_seed=$shuffle_seed (whole log: $log):"
    if grep -q -E '^\[  FAILED  \]' "$log"; then
      grep -E '^\[  FAILED  \]|Failure' -A6 "$log" | head -n 200 || true
    else
      tail -n 40 "$log"  # it stopped before gtest could say (a crash)
    fi
    shuffle_failed=1
  fi
done
echo "shuffled runs took $((SECONDS - shuffle_start)) s"
[ "$shuffle_failed" = 0 ]
elapsed "shuffled single-process runs"

# The autoplay killed with SIGKILL at random moments, twenty times on one save: the game starts
# again each time, data.db alone is the whole save and no progress goes back.
./scripts/kill-test.sh 20
elapsed "kill test"

if [ "${QUIVERLINE_SKIP_ASAN:-0}" != "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"

  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
  elapsed "sanitizer passes"
fi

if [ "${QUIVERLINE_SKIP_ASAN:-0}" != "1" ] && [ "${QUIVERLINE_SKIP_SOAK:-0}" != "1" ]; then
  # Random play over every screen, five seeds of the ASan build (scripts/soak.sh runs as many as asked).
  ./scripts/soak.sh 5
  elapsed "soak"
fi

if [ "${QUIVERLINE_SKIP_FUZZ:-0}" != "1" ]; then
  ./scripts/fuzz.sh 0
  elapsed "fuzz replay"
fi

if [ "${QUIVERLINE_SKIP_ARM64:-0}" != "1" ]; then
  ./scripts/test-arm64.sh
  elapsed "arm64 pass"
fi

if [ "${QUIVERLINE_SKIP_PACKAGE:-0}" != "1" ]; then
  ./scripts/package.sh
  elapsed "package"
fi
