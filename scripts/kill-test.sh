#!/usr/bin/env bash
# scripts/kill-test.sh N: N trials of killing the game mid-play on one save folder. Each trial runs
# the headless game with the autoplay bot (--autoplay --stages 1-200), kills it with SIGKILL at a
# random moment, and starts the game again on the same folder (a short headless run that ends by
# itself). Then it checks that the game started without a word about the save, that nothing was set
# aside, that data.db copied alone into another folder opens as a save of its own (save_probe), and
# that the progress in it never went back past the last stage any trial completed (nor the player's
# level below the highest it held).
# Uses the dev build (QUIVERLINE_BUILD_DIR to use another) and needs its save_probe. The kill comes
# between 20 ms and QUIVERLINE_KILL_MAX_MS (default 3000) after the start; QUIVERLINE_KILL_SEED fixes
# the random moments (default: the process id). On a failure the trial's folder and logs are kept.
set -euo pipefail
cd "$(dirname "$0")/.."

trials="${1:-20}"
build="${QUIVERLINE_BUILD_DIR:-build/dev}"
game="$build/quiverline"
probe="$build/tests/save_probe"
max_ms="${QUIVERLINE_KILL_MAX_MS:-3000}"
seed="${QUIVERLINE_KILL_SEED:-$$}"
for program in "$game" "$probe"; do
  if [ ! -x "$program" ]; then
    echo "kill-test: $program is missing (build the dev preset first)" >&2
    exit 2
  fi
done
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

work=$(mktemp -d "${TMPDIR:-/tmp}/quiverline-kill-XXXXXX")
keep=0
cleanup() { [ "$keep" = 1 ] || rm -rf "$work"; }
trap cleanup EXIT
save="$work/save"
alone="$work/alone"
mkdir -p "$save"
RANDOM=$seed

completed=0  # the furthest stage number any trial won
level=0      # the highest player level the save held after a trial
killed=0
highest=0    # the furthest stage the save held after a trial
started=$SECONDS

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Still running: not yet ended, nor ended and waiting to be reaped.
running() {
  local state=""
  # (It may be gone between any two looks: then it is not running.)
  { read -r _ _ state _ <"/proc/$1/stat"; } 2>/dev/null || return 1
  [ "$state" != Z ]
}

fail() {
  keep=1
  echo "kill-test: trial $trial (seed $seed, killed after $delay ms): $1" >&2
  echo "kill-test: the save folder and the logs are kept in $work" >&2
  exit 1
}

for ((trial = 1; trial <= trials; trial++)); do
  delay=$((20 + (RANDOM * 32768 + RANDOM) % (max_ms - 19)))
  deadline=$(($(now_ms) + delay))
  : >"$work/play.out"
  : >"$work/play.err"
  # The bot may end by itself first (past the last stage it plays one and stops): then it is started
  # again on the folder until the moment comes, so every trial ends with a kill.
  while :; do
    "$game" --autoplay --stages 1-200 --writable "$save" >>"$work/play.out" 2>>"$work/play.err" &
    pid=$!
    while running "$pid" && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.01; done
    landed=0
    if running "$pid"; then
      kill -KILL "$pid"
      landed=1
    fi
    status=0
    { wait "$pid"; } 2>/dev/null || status=$?
    if [ "$landed" = 1 ]; then
      killed=$((killed + 1))
      break
    fi
    # Ended by itself: well (0), or with a stage given up after its replays (1, with its total line).
    if [ "$status" != 0 ] && ! { [ "$status" = 1 ] && grep -q '^autoplay: .* won, .* lost$' "$work/play.out"; }; then
      fail "the autoplay exited with $status: $(tail -n3 "$work/play.err" | tr '\n' ' ')"
    fi
    if [ "$(now_ms)" -ge "$deadline" ]; then break; fi
  done
  if grep -E "SAVE: " "$work/play.err" >/dev/null; then
    fail "the autoplay met a save problem: $(grep -m1 SAVE: "$work/play.err")"
  fi
  won=$(grep -oE '^stage [0-9]+: won' "$work/play.out" | grep -oE '[0-9]+' | sort -n | tail -n1 || true)
  if [ -n "$won" ] && [ "$won" -gt "$completed" ]; then completed=$won; fi

  # The game starts again on the same folder and ends by itself.
  if ! "$game" --headless --frames 30 --writable "$save" >"$work/start.out" 2>&1; then
    fail "the game did not start again: $(tail -n3 "$work/start.out")"
  fi
  if grep -E "SAVE: " "$work/start.out" >/dev/null; then
    fail "the game started with a save problem: $(grep -m1 SAVE: "$work/start.out")"
  fi
  if compgen -G "$save/data.db.bad-*" >/dev/null; then fail "a save was set aside: $(ls "$save")"; fi

  # data.db alone, in a folder of its own, is the whole save.
  rm -rf "$alone"
  mkdir -p "$alone"
  cp "$save/data.db" "$alone/"
  if ! "$probe" "$alone" >"$work/probe.out" 2>&1; then
    fail "data.db alone does not open as the save: $(tr '\n' ' ' <"$work/probe.out")"
  fi
  stage=$(sed -n 's/^latest_stage=//p' "$work/probe.out")
  if [ "$stage" -lt "$completed" ]; then
    fail "the progress went back: stage $completed was completed, data.db alone holds $stage"
  fi
  if [ "$stage" -gt "$highest" ]; then highest=$stage; fi
  now_level=$(sed -n 's/^player_level=//p' "$work/probe.out")
  if [ "$now_level" -lt "$level" ]; then
    fail "the player's level went back from $level to $now_level"
  fi
  level=$now_level
  if ((trial % 100 == 0 && trial < trials)); then
    echo "kill-test: $trial of $trials trials passed (furthest stage completed $completed)"
  fi
done

echo "kill-test: $trials trials ($killed killed mid-play, seed $seed) in $((SECONDS - started)) s:" \
  "the game started every time, nothing set aside, data.db alone opened every time," \
  "progress never went back (furthest stage completed $completed, held $highest, level $level)"
