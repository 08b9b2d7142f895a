#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

namespace engine {

// Formats a calendar time by pattern: yyyy (year, at least 4 digits), MM (month 01-12),
// dd (day 01-31), HH (hour 00-23), mm (minute), ss (second) are replaced, zero-padded;
// every other character is copied as is. Tokens are matched left to right, so "yyyyy" is
// the year followed by a literal 'y'. Fields are printed as given, not normalised.
std::string FormatLocalTime(std::string_view pattern, const std::tm& time);

// Formats t in the local time zone (see the std::tm overload); fractions of a second are
// dropped, never rounded up. E.g. "yyyy-MM-dd_HH-mm-ss" gives "2024-05-01_17-03-09".
std::string FormatLocalTime(std::string_view pattern,
                            std::chrono::system_clock::time_point t = std::chrono::system_clock::now());

// The source of wall-clock time, injectable so tests and headless runs are deterministic.
class WallClock {
 public:
  virtual ~WallClock();
  // The current time; this default reads the system clock.
  virtual std::chrono::system_clock::time_point Now() const;
};

// A wall clock that reports whatever it was last set to; starts at the given time.
class FixedWallClock : public WallClock {
 public:
  // Starts at time (default: the Unix epoch).
  explicit FixedWallClock(std::chrono::system_clock::time_point time = {}) : current(time) {}
  // The time last set.
  std::chrono::system_clock::time_point Now() const override { return current; }
  // Jumps to time.
  void Set(std::chrono::system_clock::time_point time) { current = time; }
  // Moves the time by step (negative steps go back).
  void Advance(std::chrono::system_clock::duration step) { current += step; }

 private:
  std::chrono::system_clock::time_point current;
};

}  // namespace engine
