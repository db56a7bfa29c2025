#!/usr/bin/env bash
# Builds the optimised configuration with the benchmarks, runs every benchmark program and ends
# with the RATIO lines of all of them collected together.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIVERLINE_TESTS=OFF -DQUIVERLINE_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for program in build/bench/bench/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@" 2>&1 | tee -a "$log" || status=1
done
echo "== ratios"
grep '^RATIO' "$log" || true
exit $status
