#!/usr/bin/env bash
# Builds Release in its own folder, runs the benchmark suite in bench/, times the
# program's own start-up and the game's scenes in its window, then prints one table: every budget these measure, its figure,
# the baseline measured in the same run, and whether it is met. Exits non-zero when a
# heap-allocation budget is missed (allocation counts are the same on every machine);
# times are reported, never failed on, as this machine is shared and its timings move
# from run to run.
# Usage: [JOBS=n] [STARTUP_BASELINE=PROGRAM] scripts/bench.sh [--quick] [BUILD_DIR]
#   --quick  short runs (a few seconds each), as CI runs it so the benchmarks never rot.
#   STARTUP_BASELINE  another build's woolisaurs, whose start-up is timed in the same runs.
# The benchmarks' JSON output and console logs are left in BUILD_DIR/bench-results.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

quick=0
build=""
for a in "$@"; do
  case "$a" in
    --quick) quick=1 ;;
    -h | --help) sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "bench: unknown option $a" >&2; exit 2 ;;
    *) build="$a" ;;
  esac
done
build="${build:-$here/build-bench}"

# Configures and builds (incrementally: a folder already built as Release, like CI's
# Release pass, is only brought up to date). JOBS limits the build's parallel jobs.
BUILD_TYPE=Release "$here/scripts/setup.sh" "$build" -DWOOL_BUILD_BENCH=ON

out="$build/bench-results"
rm -rf "$out"
mkdir -p "$out"

# Rendering is measured as the budget asks: Mesa's software rasteriser on two threads,
# offscreen (no display needed).
export LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset WOOL_ALLOC_BACKTRACE

if ((quick)); then
  # Benchmarks with a fixed number of frames (a minute of play) keep it: their counts
  # depend on it. The others run for a twentieth of a second.
  flags=(--benchmark_min_time=0.05)
else
  flags=(--benchmark_min_time=1)
fi

run() {
  local name="$1"
  shift
  printf 'bench: %-22s' "$name"
  local start=$SECONDS
  if "$build/bench/$name" "${flags[@]}" "$@" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.log" 2>&1; then
    echo " $((SECONDS - start)) s"
  else
    echo " FAILED (see $out/$name.log)"
    return 1
  fi
}

failed=0
run engine_bench || failed=1
run falling_rocks_bench || failed=1
run velocy_run_bench || failed=1
run ancient_painter_bench || failed=1
run museum_exhibit_bench || failed=1
run museum_bench || failed=1
run ar_bench || failed=1
run render_bench || failed=1

printf 'bench: %-22s' "start-up"
if python3 "$here/scripts/bench_startup.py" "$build/app/woolisaurs" "$here/tests/scenarios" "$((quick ? 5 : 20))" \
  "$out/startup.json" ${STARTUP_BASELINE:+"$STARTUP_BASELINE"}; then
  echo " done"
else
  echo " FAILED"
  failed=1
fi

# The game's own scenes in its window (off-screen), each at its busiest; the full run also
# times the race at each screen size.
printf 'bench: %-22s' "scenes"
if ((quick)); then scene_args=(60 1); else scene_args=(300 3 --sizes); fi
if python3 "$here/scripts/bench_scenes.py" "$build/app/woolisaurs" "$here/bench/scenes" "${scene_args[@]}" \
  "$out/scenes.json" >"$out/scenes.log" 2>&1; then
  echo " done"
else
  echo " FAILED (see $out/scenes.log)"
  failed=1
fi

python3 "$here/scripts/bench_report.py" "$out" || failed=1
exit "$failed"
