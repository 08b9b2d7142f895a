/*
 * Keeps recent frame durations in a fixed ring and derives the overlay's text from them. Add
 * overwrites the oldest slot once the ring is full; the mean and the percentile read only the
 * filled part, stored in seconds, and return milliseconds for Lines to format.
 */
#include "engine/desktop/frame_time_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// At least one slot, because Add takes a remainder by the ring's size.
FrameTimeStats::FrameTimeStats(std::size_t window) : samples_(std::max<std::size_t>(window, 1), 0.0) {}

void FrameTimeStats::Add(double seconds) {
  samples_[next_] = seconds;
  next_ = (next_ + 1) % samples_.size();
  filled_ = std::min(filled_ + 1, samples_.size());
  ++frameCount_;
}

double FrameTimeStats::meanMilliseconds() const {
  if (filled_ == 0) return 0.0;
  double sum = 0.0;
  // Until the ring wraps, the samples sit in slots 0 to filled_ - 1; after that every slot counts.
  for (std::size_t i = 0; i < filled_; ++i) sum += samples_[i];
  return sum / static_cast<double>(filled_) * 1000.0;
}

double FrameTimeStats::percentileMilliseconds(double percent) const {
  if (filled_ == 0) return 0.0;
  std::vector<double> sorted(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(filled_));
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest sample with at least `percent` of the window at or below it.
  const double rank = std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(filled_));
  // Ranks count from 1: ten samples at 99 percent give ceil(9.9) = 10, so index 9, the largest; 0
  // percent gives rank 0 and takes the smallest.
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(index, filled_ - 1)] * 1000.0;
}

std::vector<std::string> FrameTimeStats::Lines() const {
  const double mean = meanMilliseconds();
  char buffer[96];
  std::vector<std::string> out;
  std::snprintf(buffer, sizeof buffer, "frame %lld", static_cast<long long>(frameCount_));
  out.emplace_back(buffer);
  std::snprintf(buffer, sizeof buffer, "mean %.2f ms (%.1f fps)", mean, mean > 0.0 ? 1000.0 / mean : 0.0);
  out.emplace_back(buffer);
  std::snprintf(buffer, sizeof buffer, "p99  %.2f ms", percentileMilliseconds(99.0));
  out.emplace_back(buffer);
  return out;
}

}  // namespace engine
