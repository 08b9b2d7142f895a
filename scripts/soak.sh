#!/usr/bin/env bash
# The full soak: a Release build (-O3), then the random player through every activity for
# SECONDS of game time each (default 3600, an hour), the game's rules checked after every
# frame, for each SEED given (default 1). Prints the figures of each run; exits 1 at the
# first run with a broken rule (rerun it with --trace FILE to follow it).
# Usage: scripts/soak.sh [SECONDS] [SEED...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-3600}"
shift || true
seeds=("$@")
if ((${#seeds[@]} == 0)); then
  seeds=(1)
fi
build="${SOAK_BUILD:-$here/build-release}"

BUILD_TYPE=Release BUILD_TARGET=soak "$here/scripts/setup.sh" "$build" -DWOOL_BUILD_BENCH=OFF

for seed in "${seeds[@]}"; do
  echo "== soak: seed $seed, $seconds s of game time per activity"
  start=$(date +%s)
  "$build/tests/reliability/soak" --seconds "$seconds" --seed "$seed"
  echo "   $(($(date +%s) - start)) s of real time"
done
