#pragma once
// FrameTimeStats: real frame times over a sliding window, for the developer overlay and
// benchmarks: the mean, a percentile (the 99th shows hitches the mean hides) and the
// number of frames seen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameTimeStats {
 public:
  // Keeps the last `window` frames (at least 1); 300 is five seconds at 60 fps.
  explicit FrameTimeStats(std::size_t window = 300);

  // Records one frame that took `seconds` of real time.
  void Add(double seconds);
  // Frames recorded since construction (not only those in the window).
  std::int64_t frameCount() const { return frameCount_; }
  // Frames in the window now.
  std::size_t sampleCount() const { return filled_; }
  // Mean frame time of the window, in milliseconds; 0 before the first frame.
  double meanMilliseconds() const;
  // Nearest-rank percentile of the window (`percent` in 0..100), in milliseconds.
  double percentileMilliseconds(double percent) const;
  // The overlay's lines: frame counter, mean with its rate, 99th percentile.
  std::vector<std::string> Lines() const;

 private:
  std::vector<double> samples_;  // a ring: the oldest is overwritten first
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine
