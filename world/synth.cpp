/*
 * Each function works on plain sample buffers and keeps no state between calls. RenderBlip and
 * RenderNoise make single sounds, MixIn layers them, and Finished belongs last, because layers can
 * sum past full scale and MixIn doesn't limit them.
 */
#include "world/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace woolisaurs::synth {

std::vector<float> RenderBlip(float from, float to, float seconds, float gain, int sampleRate) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  std::vector<float> out(frames);
  double phase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // Summing the frequency per frame keeps the sweep smooth; multiplying it by the elapsed time
    // would overshoot `to`.
    phase += static_cast<double>(from + (to - from) * t) / sampleRate;
    out[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)) * (1.0f - t) * gain;
  }
  return out;
}

void MixIn(std::vector<float>& out, const std::vector<float>& effect, std::size_t at) {
  // Mixing 100 frames at 50 into an 80-frame buffer grows it to 150; the new frames start silent.
  if (out.size() < at + effect.size()) out.resize(at + effect.size(), 0.0f);
  for (std::size_t i = 0; i < effect.size(); ++i) out[at + i] += effect[i];
}

std::vector<float> RenderNoise(float seconds, float gain, float smoothing, std::uint32_t seed, int sampleRate) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  std::vector<float> out(frames);
  std::uint32_t state = seed;
  float low = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    // The two weights sum to 1, so with smoothing between 0 and 1 the result stays within the
    // white noise's range.
    low = low * smoothing + white * (1.0f - smoothing);
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.004f * static_cast<float>(sampleRate)));
    out[i] = low * attack * (1.0f - t) * (1.0f - t) * gain;
  }
  return out;
}

std::vector<float> Finished(std::vector<float> samples, int sampleRate) {
  // Capped at half the length so the two ramps never overlap; a single sample gets no fade.
  const std::size_t fade = std::min(samples.size() / 2, static_cast<std::size_t>(sampleRate) / 500);
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  return samples;
}

}  // namespace woolisaurs::synth
