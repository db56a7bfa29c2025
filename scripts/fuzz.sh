#!/usr/bin/env bash
# Builds the libFuzzer targets (build/fuzz, clang) and runs each for the given seconds (default 30)
# over a copy of its seed corpus; with 0 it only replays the committed seeds (what CI runs).
# Exits non-zero when any target crashes, hangs or runs out of memory, naming the input that did it.
# FUZZ_TARGETS="json_fuzz sax_fuzz" limits the run to some targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds="${1:-30}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [seconds]" >&2
  exit 2
fi

./scripts/setup.sh
if ! command -v clang++ >/dev/null 2>&1 || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "fuzz: installing clang"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
fi

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIVERLINE_FUZZ=ON -DQUIVERLINE_TESTS=OFF -DQUIVERLINE_BENCH=OFF -DQUIVERLINE_WERROR=ON >/dev/null
cmake --build "$build" --target fuzz_all -j "${QUIVERLINE_JOBS:-$(nproc)}"

# Every fuzz/*_fuzz.cpp, unless FUZZ_TARGETS names some.
default_targets=$(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//' | tr '\n' ' ')
targets=(${FUZZ_TARGETS:-$default_targets})
# The language and settings targets rewrite a file per input: keep their scratch folders in memory.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=0
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  seeds="$root/fuzz/corpus/$name"
  artifacts="$build/artifacts/$name"
  log="$build/logs/$target.log"
  mkdir -p "$artifacts" "$build/logs"
  common=(-max_len=65536 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/")
  before=$(ls "$artifacts" | wc -l)
  if [ "$seconds" -eq 0 ]; then
    status=0
    "$build/fuzz/$target" "${common[@]}" -runs=0 "$seeds" >"$log" 2>&1 || status=$?
  else
    # New inputs go to the working copy under build/, never into the repository.
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
    status=0
    "$build/fuzz/$target" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      "$corpus" >"$log" 2>&1 || status=$?
  fi
  after=$(ls "$artifacts" | wc -l)
  if [ "$status" -ne 0 ] || [ "$after" -ne "$before" ]; then
    failed=1
    echo "fuzz: $target FAILED (exit $status); log: $log"
    grep -E "^==[0-9]+==ERROR|SUMMARY|runtime error|deadly signal|Test unit written" "$log" | head -8 || true
    for file in $(ls -t "$artifacts" | head -n $((after - before > 0 ? after - before : 1))); do
      echo "fuzz: crashing input: $artifacts/$file"
    done
  else
    runs=$(grep -oE "stat::number_of_executed_units: *[0-9]+" "$log" | grep -oE "[0-9]+$" || true)
    echo "fuzz: $target ok${runs:+ ($runs runs)}"
  fi
done
exit "$failed"
