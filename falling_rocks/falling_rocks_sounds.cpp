#include "falling_rocks/falling_rocks_sounds.h"

#include <cstddef>

#include "world/synth.h"

namespace woolisaurs {

namespace {

using synth::Finished;
using synth::MixIn;
using synth::RenderBlip;
using synth::RenderNoise;

// Frames of `seconds` at `rate`.
std::size_t At(float seconds, int rate) { return static_cast<std::size_t>(seconds * static_cast<float>(rate)); }

// The volcano coughs a rock out: a deep whoomp and a hiss.
std::vector<float> RockThrow(int rate) {
  std::vector<float> out;
  MixIn(out, RenderBlip(160, 50, 0.4f, 0.55f, rate), 0);
  MixIn(out, RenderNoise(0.35f, 0.35f, 0.85f, 7u, rate), At(0.01f, rate));
  return Finished(std::move(out), rate);
}

// A crunch over a short thud.
std::vector<float> RockBreak(int rate) {
  std::vector<float> out;
  MixIn(out, RenderBlip(120, 60, 0.12f, 0.5f, rate), 0);
  MixIn(out, RenderNoise(0.22f, 0.6f, 0.55f, 11u, rate), 0);
  MixIn(out, RenderNoise(0.12f, 0.3f, 0.2f, 13u, rate), At(0.05f, rate));
  return Finished(std::move(out), rate);
}

// The same, heavier and longer.
std::vector<float> BigRockBreak(int rate) {
  std::vector<float> out;
  MixIn(out, RenderBlip(90, 40, 0.25f, 0.65f, rate), 0);
  MixIn(out, RenderNoise(0.45f, 0.6f, 0.7f, 17u, rate), 0);
  MixIn(out, RenderNoise(0.2f, 0.3f, 0.3f, 19u, rate), At(0.08f, rate));
  return Finished(std::move(out), rate);
}

// A soft "pew".
std::vector<float> ProjectileLaunch1(int rate) {
  std::vector<float> out;
  MixIn(out, RenderBlip(950, 380, 0.13f, 0.4f, rate), 0);
  return Finished(std::move(out), rate);
}

// A "fwip" with a breath of air.
std::vector<float> ProjectileLaunch2(int rate) {
  std::vector<float> out;
  MixIn(out, RenderBlip(1150, 520, 0.1f, 0.35f, rate), 0);
  MixIn(out, RenderNoise(0.08f, 0.12f, 0.3f, 23u, rate), 0);
  return Finished(std::move(out), rate);
}

// A pop, then a rising sparkle.
std::vector<float> ThrowButtonBurst(int rate) {
  std::vector<float> out;
  MixIn(out, RenderNoise(0.06f, 0.5f, 0.4f, 29u, rate), 0);
  MixIn(out, RenderBlip(880, 900, 0.09f, 0.3f, rate), At(0.04f, rate));
  MixIn(out, RenderBlip(1175, 1200, 0.09f, 0.3f, rate), At(0.1f, rate));
  MixIn(out, RenderBlip(1568, 1600, 0.14f, 0.3f, rate), At(0.16f, rate));
  return Finished(std::move(out), rate);
}

}  // namespace

std::vector<SoundBank::Effect> FallingRocksSounds() {
  return {{"rockThrow", &RockThrow},
          {"rockBreak", &RockBreak},
          {"bigRockBreak", &BigRockBreak},
          {"projectileLaunch1", &ProjectileLaunch1},
          {"projectileLaunch2", &ProjectileLaunch2},
          {"throwButtonBurst", &ThrowButtonBurst}};
}

}  // namespace woolisaurs
