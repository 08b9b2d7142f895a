#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (-DWOOL_FUZZ=ON: everything under ASan and UBSan)
# and runs each for SECONDS (default 60) from its committed seeds, keeping what it learns in
# the build folder. Prints the executions of each; stops at the first crash or broken
# promise, which libFuzzer leaves as a crash-* file to turn into a regression test.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (targets: fuzz_content fuzz_settings
#        fuzz_rich_text fuzz_scenario fuzz_command_line; default all)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_content fuzz_settings fuzz_rich_text fuzz_scenario fuzz_command_line)
fi
build="${FUZZ_BUILD:-$here/build-fuzz}"

EXTRA_PACKAGES="clang libclang-rt-14-dev" CC=clang CXX=clang++ BUILD_TYPE=RelWithDebInfo "$here/scripts/setup.sh" "$build" \
  -DWOOL_FUZZ=ON -DWOOL_BUILD_TESTS=OFF -DWOOL_BUILD_BENCH=OFF

export SDL_AUDIODRIVER=dummy
for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus" "$build/fuzz-crashes"
  log="$build/fuzz-crashes/$target.log"
  echo "== $target: ${seconds} s"
  # -timeout: one input taking this long is a hang; -rss_limit_mb: memory that grows is a find.
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-crashes/$target-" "$corpus" "$here/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target found a problem; the input is in $build/fuzz-crashes/" >&2
    exit 1
  fi
  runs="$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo '?')"
  echo "$target: $runs executions in ${seconds} s, no problem found"
done
