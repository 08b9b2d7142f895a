#pragma once
// Seeded random numbers, process-wide like the game's other statics. The generator and
// the range mappings are our own (PCG32), so a seed gives the same draws on every
// platform and standard library.

#include <cstdint>

namespace engine::Random {

// Restarts the sequence of draws from a seed (the headless runner's --seed, default 1).
void InitState(std::uint64_t seed);
// Uniform float in the closed range [min, max]; min when max <= min.
float Range(float min, float max);
// Uniform integer in the half-open range [min, max); min when max <= min.
int Range(int min, int max);
// Uniform float in [0, 1].
float Value();
// Next raw 32-bit draw.
std::uint32_t NextU32();

}  // namespace engine::Random
