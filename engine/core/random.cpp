/*
 * Draws every number from one shared PCG generator, so a result depends on the seed and on how
 * many draws came before it.
 */
#include "engine/core/random.h"

namespace engine::Random {

namespace {
// PCG-XSH-RR 32 (O'Neill), the reference constants.
struct Pcg32 {
  std::uint64_t state = 0;
  std::uint64_t inc = 0;

  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ull + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot; the mask makes the left shift 0 when rot is 0, where a shift by 32
    // would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }
  void Seed(std::uint64_t seed) {
    state = 0;
    // The increment must be odd for the generator to reach its full period.
    inc = (seed << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }
};

Pcg32& Gen() {
  static Pcg32 gen = [] {
    Pcg32 g;
    g.Seed(1);
    return g;
  }();
  return gen;
}
}  // namespace

void InitState(std::uint64_t seed) { Gen().Seed(seed); }

std::uint32_t NextU32() { return Gen().Next(); }

float Value() {
  // 24 bits so every value is exact in a float and both ends can be drawn.
  return static_cast<float>(NextU32() >> 8u) / static_cast<float>(0xFFFFFFu);
}

float Range(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  const float v = min + (max - min) * Value();
  return v > max ? max : v;
}

int Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because max - min can overflow int.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-and-reject: unbiased for any span.
  std::uint64_t m = std::uint64_t{NextU32()} * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // For span 6 this is 2^32 mod 6 = 4, so low words 0 to 3 are redrawn and each result keeps
    // equal odds.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = std::uint64_t{NextU32()} * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32u));
}

}  // namespace engine::Random
