#include "ancient_painter/ancient_painter_sounds.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "world/synth.h"

namespace woolisaurs {

namespace {

// Bristles on stone: low-passed noise that swells and fades twice a second, as a brush
// goes back and forth. One second long; its swells end where they begin, so it loops
// without a seam (Finished fades its very ends over 2 ms, inside a quiet trough).
std::vector<float> BrushPaint(int rate) {
  const std::size_t frames = static_cast<std::size_t>(rate);
  std::vector<float> out(frames);
  std::uint32_t state = 0x2545F491u;
  float low = 0.0f, lower = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    state = state * 1664525u + 1013904223u;  // the classic LCG: the same swish on every run
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    low += 0.35f * (white - low);
    lower += 0.08f * (white - lower);
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float swell = 0.25f + 0.75f * std::pow(std::sin(2.0f * std::numbers::pi_v<float> * t), 2.0f);
    out[i] = (0.5f * (low - lower) + 0.6f * lower) * swell * 0.55f;
  }
  return synth::Finished(std::move(out), rate);
}

}  // namespace

std::vector<SoundBank::Effect> AncientPainterSounds() { return {{"brushPaint", &BrushPaint}}; }

}  // namespace woolisaurs
