#include "world/sound_bank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/core/log.h"

namespace woolisaurs {

namespace {

constexpr std::array<std::string_view, 13> kNames = {
    "menuTheme",      "fallingRocksTheme", "ancientPainterTheme", "ancientPainterMetalTheme",
    "velocyrunTheme", "museumTheme",       "buttonClick",
    // Falling Rocks: the volcano's throw, rocks breaking, the two shots, a target bursting.
    "rockThrow",      "rockBreak",         "bigRockBreak",        "projectileLaunch1",
    "projectileLaunch2", "throwButtonBurst",
};

constexpr int R = -100;  // a rest in a melody

// A looping theme: 4 bars of 4/4; the melody in eighth notes (32 steps), the bass in
// quarter notes (16 steps); notes are semitones from the root.
struct Theme {
  float bpm;
  int rootMidi;
  std::array<int, 32> melody;
  std::array<int, 16> bass;
  enum class Lead { Triangle, Square, Saw } lead;
  bool drums;
  // Soft clipping of the lead for the metal version; 1 is clean.
  float drive;
  float gain;
};

// Ancient Painter's two versions share every note: only the voices differ.
constexpr std::array<int, 32> kPainterMelody = {0, R, 3, 5, 7, R, 5, 3, 2, R, 3, 5, 3, R, 0, R,
                                                 0, R, 3, 5, 7, 10, 7, 5, 3, 2, 0, R, 0, R, R, R};
constexpr std::array<int, 16> kPainterBass = {0, 0, 7, 7, 5, 5, 3, 3, 0, 0, 7, 7, 5, 3, 0, 0};

Theme ThemeOf(std::string_view name) {
  using L = Theme::Lead;
  if (name == "menuTheme") {
    return {104, 60, {0, R, 4, 7, 9, R, 7, 4, 5, R, 9, 12, 11, R, 7, R, 4, R, 7, 9, 12, 14, 12, 9, 7, 5, 4, 2, 0, R, R, R},
            {0, 0, 0, 0, 5, 5, 7, 7, 0, 0, 9, 9, 5, 7, 0, 0}, L::Triangle, false, 1.0f, 0.22f};
  }
  if (name == "fallingRocksTheme") {
    return {132, 57, {0, 0, 3, R, 5, 7, R, 5, 3, 3, 0, R, 7, 10, 7, R, 0, 0, 3, R, 5, 7, 8, 7, 5, 3, 2, R, 0, R, R, R},
            {0, 0, 0, 0, 8, 8, 7, 7, 0, 0, 3, 3, 5, 7, 0, 0}, L::Square, true, 1.0f, 0.16f};
  }
  if (name == "velocyrunTheme") {
    return {148, 62, {0, 2, 4, 7, 9, 7, 4, 2, 0, 2, 4, 7, 12, R, 9, R, 7, 9, 7, 4, 2, 4, 2, 0, 2, R, 4, R, 0, R, R, R},
            {0, 0, 7, 7, 5, 5, 7, 7, 0, 0, 7, 7, 5, 7, 0, 0}, L::Square, true, 1.0f, 0.15f};
  }
  if (name == "museumTheme") {
    return {84, 65, {0, R, R, 4, 7, R, R, 12, 11, R, R, 7, 9, R, R, R, 5, R, R, 9, 12, R, R, 9, 7, R, 4, R, 0, R, R, R},
            {0, 0, 0, 0, 5, 5, 5, 5, 9, 9, 7, 7, 5, 5, 0, 0}, L::Triangle, false, 1.0f, 0.2f};
  }
  if (name == "ancientPainterTheme") return {120, 57, kPainterMelody, kPainterBass, L::Triangle, false, 1.0f, 0.22f};
  return {120, 57, kPainterMelody, kPainterBass, L::Saw, true, 4.0f, 0.14f};  // the metal version
}

float Frequency(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// One oscillator sample at phase p (cycles, any real).
float Wave(Theme::Lead lead, double p) {
  const double f = p - std::floor(p);
  switch (lead) {
    case Theme::Lead::Triangle: return static_cast<float>(4.0 * std::abs(f - 0.5) - 1.0);
    case Theme::Lead::Square: return f < 0.5 ? 0.6f : -0.6f;
    case Theme::Lead::Saw: return static_cast<float>(2.0 * f - 1.0);
  }
  return 0.0f;
}

// Adds one note into `out` from frame `start` for `frames`, with a short attack and release
// so that notes never click.
void AddNote(std::vector<float>& out, std::size_t start, std::size_t frames, float freq, Theme::Lead lead,
             float gain, float drive, int sampleRate) {
  const std::size_t attack = static_cast<std::size_t>(sampleRate) / 200;
  const std::size_t release = static_cast<std::size_t>(sampleRate) / 40;
  for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
    float env = 1.0f;
    if (i < attack) env = static_cast<float>(i) / static_cast<float>(attack);
    if (frames - i < release) env = std::min(env, static_cast<float>(frames - i) / static_cast<float>(release));
    float s = Wave(lead, static_cast<double>(freq) * static_cast<double>(i) / sampleRate);
    if (drive > 1.0f) s = std::tanh(s * drive) / std::tanh(drive);
    out[start + i] += s * env * gain;
  }
}

// A deterministic noise burst (a snare-like hit) or a falling sine (a kick).
void AddDrum(std::vector<float>& out, std::size_t start, bool kick, int sampleRate) {
  const std::size_t frames = static_cast<std::size_t>(sampleRate) / (kick ? 8 : 12);
  std::uint32_t noise = 0x9E3779B9u;
  double phase = 0.0;
  for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    const float env = (1.0f - t) * (1.0f - t);
    float s;
    if (kick) {
      phase += (150.0 - 100.0 * t) / sampleRate;
      s = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    } else {
      noise = noise * 1664525u + 1013904223u;
      s = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
    out[start + i] += s * env * (kick ? 0.35f : 0.12f);
  }
}

std::vector<float> RenderTheme(const Theme& theme, int sampleRate) {
  const double beat = 60.0 / theme.bpm;
  const auto eighth = static_cast<std::size_t>(std::lround(beat * 0.5 * sampleRate));
  const std::size_t quarter = eighth * 2;
  std::vector<float> out(eighth * theme.melody.size(), 0.0f);
  for (std::size_t step = 0; step < theme.melody.size(); ++step) {
    const int note = theme.melody[step];
    if (note == R) continue;
    std::size_t length = eighth;  // a note holds through the rests after it
    for (std::size_t next = step + 1; next < theme.melody.size() && theme.melody[next] == R; ++next) length += eighth;
    AddNote(out, step * eighth, length, Frequency(theme.rootMidi + 12 + note), theme.lead, theme.gain, theme.drive,
            sampleRate);
  }
  for (std::size_t step = 0; step < theme.bass.size(); ++step) {
    AddNote(out, step * quarter, quarter, Frequency(theme.rootMidi - 12 + theme.bass[step]), Theme::Lead::Triangle,
            0.3f, 1.0f, sampleRate);
    if (theme.drums) AddDrum(out, step * quarter, step % 2 == 0, sampleRate);
  }
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

// A short effect: a sine sweeping from `from` to `to` Hz over `seconds`, decaying.
std::vector<float> RenderBlip(float from, float to, float seconds, float gain, int sampleRate) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  std::vector<float> out(frames);
  double phase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    phase += static_cast<double>(from + (to - from) * t) / sampleRate;
    out[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)) * (1.0f - t) * gain;
  }
  return out;
}

// Adds `effect` into `out` from frame `at`, growing `out` as needed.
void MixIn(std::vector<float>& out, const std::vector<float>& effect, std::size_t at) {
  if (out.size() < at + effect.size()) out.resize(at + effect.size(), 0.0f);
  for (std::size_t i = 0; i < effect.size(); ++i) out[at + i] += effect[i];
}

// Deterministic noise through a one-pole low-pass (`smoothing` 0: white, towards 1: dull),
// decaying to silence over `seconds`; crunches, rumbles and pops.
std::vector<float> RenderNoise(float seconds, float gain, float smoothing, std::uint32_t seed, int sampleRate) {
  const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
  std::vector<float> out(frames);
  std::uint32_t state = seed;
  float low = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    low = low * smoothing + white * (1.0f - smoothing);
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.004f * static_cast<float>(sampleRate)));
    out[i] = low * attack * (1.0f - t) * (1.0f - t) * gain;
  }
  return out;
}

// Within full scale, faded in and out over 2 ms so that the effect starts and ends without
// a click.
std::vector<float> Finished(std::vector<float> samples, int sampleRate) {
  const std::size_t fade = std::min(samples.size() / 2, static_cast<std::size_t>(sampleRate) / 500);
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
  for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
  return samples;
}

// The Falling Rocks effects; empty for other names.
std::vector<float> RenderEffect(std::string_view name, int rate) {
  std::vector<float> out;
  const auto at = [rate](float seconds) { return static_cast<std::size_t>(seconds * static_cast<float>(rate)); };
  if (name == "rockThrow") {  // the volcano coughs a rock out: a deep whoomp and a hiss
    MixIn(out, RenderBlip(160, 50, 0.4f, 0.55f, rate), 0);
    MixIn(out, RenderNoise(0.35f, 0.35f, 0.85f, 7u, rate), at(0.01f));
  } else if (name == "rockBreak") {  // a crunch over a short thud
    MixIn(out, RenderBlip(120, 60, 0.12f, 0.5f, rate), 0);
    MixIn(out, RenderNoise(0.22f, 0.6f, 0.55f, 11u, rate), 0);
    MixIn(out, RenderNoise(0.12f, 0.3f, 0.2f, 13u, rate), at(0.05f));
  } else if (name == "bigRockBreak") {  // the same, heavier and longer
    MixIn(out, RenderBlip(90, 40, 0.25f, 0.65f, rate), 0);
    MixIn(out, RenderNoise(0.45f, 0.6f, 0.7f, 17u, rate), 0);
    MixIn(out, RenderNoise(0.2f, 0.3f, 0.3f, 19u, rate), at(0.08f));
  } else if (name == "projectileLaunch1") {  // a soft "pew"
    MixIn(out, RenderBlip(950, 380, 0.13f, 0.4f, rate), 0);
  } else if (name == "projectileLaunch2") {  // a "fwip" with a breath of air
    MixIn(out, RenderBlip(1150, 520, 0.1f, 0.35f, rate), 0);
    MixIn(out, RenderNoise(0.08f, 0.12f, 0.3f, 23u, rate), 0);
  } else if (name == "throwButtonBurst") {  // a pop, then a rising sparkle
    MixIn(out, RenderNoise(0.06f, 0.5f, 0.4f, 29u, rate), 0);
    MixIn(out, RenderBlip(880, 900, 0.09f, 0.3f, rate), at(0.04f));
    MixIn(out, RenderBlip(1175, 1200, 0.09f, 0.3f, rate), at(0.1f));
    MixIn(out, RenderBlip(1568, 1600, 0.14f, 0.3f, rate), at(0.16f));
  }
  return Finished(std::move(out), rate);
}

}  // namespace

SoundBank::SoundBank(int sampleRate) : sampleRate_(sampleRate) {}

std::span<const std::string_view> SoundBank::Names() { return kNames; }

SoundBank::Clip SoundBank::Get(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Clip clip = Synthesise(name);
  if (!clip) engine::Log::Warn("SoundBank: no sound named '" + std::string(name) + "'; it stays silent");
  cache_.emplace(std::string(name), clip);
  return clip;
}

SoundBank::Clip SoundBank::Synthesise(std::string_view name) const {
  if (name == "buttonClick") return engine::AudioClip::Make("buttonClick", RenderBlip(1400, 700, 0.05f, 0.5f, sampleRate_), 1, sampleRate_);
  if (std::vector<float> effect = RenderEffect(name, sampleRate_); !effect.empty()) {
    return engine::AudioClip::Make(std::string(name), std::move(effect), 1, sampleRate_);
  }
  for (std::string_view theme : kNames) {
    if (theme == name && name.ends_with("Theme")) {
      return engine::AudioClip::Make(std::string(name), RenderTheme(ThemeOf(name), sampleRate_), 1, sampleRate_);
    }
  }
  return nullptr;
}

}  // namespace woolisaurs
