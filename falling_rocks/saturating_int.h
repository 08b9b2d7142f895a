#pragma once
// 32-bit arithmetic for scores that can grow without bound (points, combo, life): results
// stop at the limits of int instead of overflowing, which C++ leaves undefined.

#include <cstdint>
#include <limits>

namespace woolisaurs {

constexpr int ClampToInt(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(value < lo ? lo : (value > hi ? hi : value));
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }
constexpr int SaturatingMul(int a, int b) { return ClampToInt(std::int64_t{a} * b); }
// -value; the negation of the lowest int is the highest.
constexpr int SaturatingNegate(int value) { return ClampToInt(-std::int64_t{value}); }

}  // namespace woolisaurs
