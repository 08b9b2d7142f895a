#pragma once
// The game-frame benchmarks' timing report: each frame's logic and physics in milliseconds,
// reported as fractions of a 60 Hz frame ("mean/frame", "p99/frame").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace bench_support {

inline constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Sets the two counters from `frameMs` (one entry per measured frame, at least one).
inline void ReportFrameTimes(benchmark::State& state, std::vector<double> frameMs) {
  const double n = static_cast<double>(frameMs.size());
  const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / n;
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["mean/frame"] = mean / kFrameBudgetMs;
  state.counters["p99/frame"] = frameMs[static_cast<std::size_t>(0.99 * (n - 1))] / kFrameBudgetMs;
}

}  // namespace bench_support
