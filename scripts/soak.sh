#!/usr/bin/env bash
# scripts/soak.sh N: the game under AddressSanitizer and UBSan, played by `quiverline --soak` for
# seeds 1 to N (random touches, drags and back keys over every screen it reaches). Reports each
# seed whose run crashed (a sanitizer report, a signal, any exit but 0 and 3) and each whose run
# stayed on one screen for 10 000 frames while a way out was on it (exit 3), then the screens the
# seeds reached between them. Exits non-zero when any seed crashed or was held.
# SOAK_FRAMES sets the frames of each run (default the game's own, 30 000); QUIVERLINE_JOBS the runs
# at once (default 4); logs go to build/asan/soak/seed-<n>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seeds="${1:-}"
if ! [[ "$seeds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh SEEDS (a count from 1)" >&2
  exit 2
fi
jobs="${QUIVERLINE_JOBS:-4}"
[ "$jobs" -gt 4 ] && jobs=4  # the machine is shared: a handful of runs at once is plenty

[ "${QUIVERLINE_SETUP_DONE:-0}" = "1" ] || ./scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quiverline-ccache}"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${QUIVERLINE_JOBS:-$(nproc)}" --target quiverline

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-system-libraries.supp:print_suppressions=0"
logs="$root/build/asan/soak"
rm -rf "$logs"
mkdir -p "$logs"

play() {
  local seed=$1 status=0
  # shellcheck disable=SC2086
  "$root/build/asan/quiverline" --soak --seed "$seed" ${SOAK_FRAMES:+--frames $SOAK_FRAMES} \
    --assets "$root/assets" --log-level error >"$logs/seed-$seed.log" 2>&1 || status=$?
  echo "$status" >"$logs/seed-$seed.exit"
}
export -f play
export root logs
[ -n "${SOAK_FRAMES:-}" ] && export SOAK_FRAMES
# Each run in its own process, a few at once.
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'play {}'

crashed=0 held=0
for seed in $(seq 1 "$seeds"); do
  status=$(cat "$logs/seed-$seed.exit")
  case "$status" in
    0) ;;
    3) held=$((held + 1)); echo "soak: seed $seed HELD: $(grep '^soak:' "$logs/seed-$seed.log")" ;;
    *) crashed=$((crashed + 1))
       echo "soak: seed $seed CRASHED (exit $status); log: $logs/seed-$seed.log"
       grep -E "^==[0-9]+==ERROR|SUMMARY|runtime error|Assertion" "$logs/seed-$seed.log" | head -4 || true ;;
  esac
done
reached=$(grep -h '^soak:' "$logs"/seed-*.log | sed -e 's/.*screens://' -e 's/;.*//' | tr ' ' '\n' | sed '/^$/d' |
          sort | uniq -c | sort -rn | awk '{printf "%s%s (%d)", (NR > 1 ? ", " : ""), $2, $1}')
longest=$(grep -h '^soak:' "$logs"/seed-*.log | sed -E 's/.*longest stay ([0-9]+) frames on ([^;]+);.*/\1 \2/' |
          sort -rn | head -1)
echo "soak: $seeds seeds: $((seeds - crashed - held)) fine, $held held, $crashed crashed; longest stay $longest"
echo "soak: screens reached (seeds): $reached"
[ "$crashed" -eq 0 ] && [ "$held" -eq 0 ]
