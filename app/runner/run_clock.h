#pragma once
// RunClock: the local clock of a scripted run. It starts at a fixed local time and goes on
// with the run's unscaled game time, so a script's screenshots have the same names on every
// machine and in every run (the trace names each picture saved).

#include <chrono>
#include <ctime>

#include "engine/core/time.h"
#include "engine/platform/clock.h"

namespace woolisaurs::runner {

class RunClock : public engine::WallClock {
 public:
  // 1 May 2024, 17:03:09 in the local time zone, whichever it is.
  RunClock() {
    std::tm start{};
    start.tm_year = 2024 - 1900;
    start.tm_mon = 4;
    start.tm_mday = 1;
    start.tm_hour = 17;
    start.tm_min = 3;
    start.tm_sec = 9;
    start.tm_isdst = -1;
    start_ = std::chrono::system_clock::from_time_t(std::mktime(&start));
  }
  // From now on the clock runs with `time` (the run's scene time), which must outlive it.
  void Follow(const engine::Time& time) { time_ = &time; }

  std::chrono::system_clock::time_point Now() const override {
    if (!time_) return start_;
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(time_->unscaledTime));
  }

 private:
  std::chrono::system_clock::time_point start_;
  const engine::Time* time_ = nullptr;
};

}  // namespace woolisaurs::runner
