/*
 * Makes sounds by name from note tables and oscillators, and keeps each result for reuse. Get
 * looks in the cache first and otherwise calls Synthesise, which renders the click and the
 * activities' effects on the spot but hands a theme over as a deferred job. That job, RenderTheme,
 * adds melody, bass and drums into one buffer on the grid from EighthFrames. The same grid gives
 * the clip its length before any sample exists, so the two must agree.
 */
#include "world/sound_bank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/core/log.h"
#include "world/synth.h"

namespace woolisaurs {

namespace {

// The shell's sounds: every activity's theme (the music manager plays them) and the click.
constexpr std::array<std::string_view, 7> kNames = {
    "menuTheme",      "fallingRocksTheme", "ancientPainterTheme", "ancientPainterMetalTheme",
    "velocyrunTheme", "museumTheme",       "buttonClick",
};

// Only the melody loop checks for this value; in a bass table it would be played as a pitch.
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
  // Scales the lead only; the bass and drums have fixed levels.
  float gain;
};

// Ancient Painter's two versions share every note: only the voices differ.
constexpr std::array<int, 32> kPainterMelody = {0, R, 3, 5, 7, R,  5, 3, 2, R, 3, 5, 3, R, 0, R,
                                                0, R, 3, 5, 7, 10, 7, 5, 3, 2, 0, R, 0, R, R, R};
constexpr std::array<int, 16> kPainterBass = {0, 0, 7, 7, 5, 5, 3, 3, 0, 0, 7, 7, 5, 3, 0, 0};

// Any unmatched name gets the metal theme, so the caller must first check that the name is a known
// theme.
Theme ThemeOf(std::string_view name) {
  using L = Theme::Lead;
  if (name == "menuTheme") {
    return {104,
            60,
            {0, R, 4, 7, 9, R, 7, 4, 5, R, 9, 12, 11, R, 7, R, 4, R, 7, 9, 12, 14, 12, 9, 7, 5, 4, 2, 0, R, R, R},
            {0, 0, 0, 0, 5, 5, 7, 7, 0, 0, 9, 9, 5, 7, 0, 0},
            L::Triangle,
            false,
            1.0f,
            0.22f};
  }
  if (name == "fallingRocksTheme") {
    return {132,
            57,
            {0, 0, 3, R, 5, 7, R, 5, 3, 3, 0, R, 7, 10, 7, R, 0, 0, 3, R, 5, 7, 8, 7, 5, 3, 2, R, 0, R, R, R},
            {0, 0, 0, 0, 8, 8, 7, 7, 0, 0, 3, 3, 5, 7, 0, 0},
            L::Square,
            true,
            1.0f,
            0.16f};
  }
  if (name == "velocyrunTheme") {
    return {148,
            62,
            {0, 2, 4, 7, 9, 7, 4, 2, 0, 2, 4, 7, 12, R, 9, R, 7, 9, 7, 4, 2, 4, 2, 0, 2, R, 4, R, 0, R, R, R},
            {0, 0, 7, 7, 5, 5, 7, 7, 0, 0, 7, 7, 5, 7, 0, 0},
            L::Square,
            true,
            1.0f,
            0.15f};
  }
  if (name == "museumTheme") {
    return {84,
            65,
            {0, R, R, 4, 7, R, R, 12, 11, R, R, 7, 9, R, R, R, 5, R, R, 9, 12, R, R, 9, 7, R, 4, R, 0, R, R, R},
            {0, 0, 0, 0, 5, 5, 5, 5, 9, 9, 7, 7, 5, 5, 0, 0},
            L::Triangle,
            false,
            1.0f,
            0.2f};
  }
  // Tempo and root must match the metal version below: 120 bpm gives both 32 * 12000 = 384000
  // frames at 48 kHz.
  if (name == "ancientPainterTheme") return {120, 57, kPainterMelody, kPainterBass, L::Triangle, false, 1.0f, 0.22f};
  return {120, 57, kPainterMelody, kPainterBass, L::Saw, true, 4.0f, 0.14f};  // the metal version
}

// Equal temperament from MIDI 69 = 440 Hz, 12 steps to the octave: 57 gives 220 Hz.
float Frequency(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// One oscillator sample at phase p (cycles, any real).
float Wave(Theme::Lead lead, double p) {
  // Subtracting the floor keeps f in [0, 1) for negative phases too.
  const double f = p - std::floor(p);
  switch (lead) {
    case Theme::Lead::Triangle:
      return static_cast<float>(4.0 * std::abs(f - 0.5) - 1.0);
    case Theme::Lead::Square:
      return f < 0.5 ? 0.6f : -0.6f;
    case Theme::Lead::Saw:
      return static_cast<float>(2.0 * f - 1.0);
  }
  return 0.0f;
}

// Adds one note into `out` from frame `start` for `frames`, with a short attack and release
// so that notes never click.
void AddNote(std::vector<float>& out, std::size_t start, std::size_t frames, float freq, Theme::Lead lead, float gain,
             float drive, int sampleRate) {
  // 5 ms up and 25 ms down: 240 and 1200 frames at 48 kHz.
  const std::size_t attack = static_cast<std::size_t>(sampleRate) / 200;
  const std::size_t release = static_cast<std::size_t>(sampleRate) / 40;
  for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
    float env = 1.0f;
    if (i < attack) env = static_cast<float>(i) / static_cast<float>(attack);
    // The loop keeps i below frames, so this unsigned subtraction cannot wrap. Taking the minimum
    // lets a note shorter than both ramps still fade out.
    if (frames - i < release) env = std::min(env, static_cast<float>(frames - i) / static_cast<float>(release));
    float s = Wave(lead, static_cast<double>(freq) * static_cast<double>(i) / sampleRate);
    // Dividing by tanh(drive) keeps full scale at 1 while lifting quieter samples: at drive 4, 0.5
    // becomes about 0.96.
    if (drive > 1.0f) s = std::tanh(s * drive) / std::tanh(drive);
    out[start + i] += s * env * gain;
  }
}

// A deterministic noise burst (a snare-like hit) or a falling sine (a kick).
void AddDrum(std::vector<float>& out, std::size_t start, bool kick, int sampleRate) {
  const std::size_t frames = static_cast<std::size_t>(sampleRate) / (kick ? 8 : 12);
  // The seed restarts with each hit, so every render gives the same samples.
  std::uint32_t noise = 0x9E3779B9u;
  double phase = 0.0;
  for (std::size_t i = 0; i < frames && start + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    const float env = (1.0f - t) * (1.0f - t);
    float s;
    if (kick) {
      // The pitch falls from 150 to 50 Hz; summing the phase step by step keeps the wave
      // continuous as it does.
      phase += (150.0 - 100.0 * t) / sampleRate;
      s = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    } else {
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits fit a float exactly and map to [-1, 1).
      s = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
    out[start + i] += s * env * (kick ? 0.35f : 0.12f);
  }
}

// Frames of an eighth note: the grid every theme is written on.
std::size_t EighthFrames(const Theme& theme, int sampleRate) {
  const double beat = 60.0 / theme.bpm;
  // Rounded once here, with all positions being multiples of the result, so no drift builds up:
  // 104 bpm at 48 kHz gives 13846 frames.
  return static_cast<std::size_t>(std::lround(beat * 0.5 * sampleRate));
}

std::size_t ThemeFrames(const Theme& theme, int sampleRate) {
  return EighthFrames(theme, sampleRate) * theme.melody.size();
}

std::vector<float> RenderTheme(const Theme& theme, int sampleRate) {
  const std::size_t eighth = EighthFrames(theme, sampleRate);
  const std::size_t quarter = eighth * 2;
  std::vector<float> out(ThemeFrames(theme, sampleRate), 0.0f);
  for (std::size_t step = 0; step < theme.melody.size(); ++step) {
    const int note = theme.melody[step];
    if (note == R) continue;
    std::size_t length = eighth;  // a note holds through the rests after it
    // Stops at the table's end, so the last note fills the buffer exactly and does not wrap into
    // the loop's start.
    for (std::size_t next = step + 1; next < theme.melody.size() && theme.melody[next] == R; ++next) length += eighth;
    // The lead sounds an octave above the root and the bass an octave below: root 60 puts note 0
    // at 72 and 48.
    AddNote(out, step * eighth, length, Frequency(theme.rootMidi + 12 + note), theme.lead, theme.gain, theme.drive,
            sampleRate);
  }
  for (std::size_t step = 0; step < theme.bass.size(); ++step) {
    AddNote(out, step * quarter, quarter, Frequency(theme.rootMidi - 12 + theme.bass[step]), Theme::Lead::Triangle,
            0.3f, 1.0f, sampleRate);
    // Kick on beats 1 and 3, noise on 2 and 4.
    if (theme.drums) AddDrum(out, step * quarter, step % 2 == 0, sampleRate);
  }
  // The present gains sum to less than 0.8, so this only matters if a theme is made louder.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

}  // namespace

SoundBank::SoundBank(int sampleRate, std::vector<Effect> effects, bool heard)
    : sampleRate_(sampleRate), effects_(std::move(effects)), heard_(heard) {}

bool SoundBank::Knows(std::string_view name) const {
  if (std::find(kNames.begin(), kNames.end(), name) != kNames.end()) return true;
  return std::any_of(effects_.begin(), effects_.end(), [&](const Effect& e) { return e.name == name; });
}

std::span<const std::string_view> SoundBank::Names() { return kNames; }

SoundBank::Clip SoundBank::Get(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  Clip clip = Synthesise(name);
  if (!clip) engine::Log::Warn("SoundBank: no sound named '" + std::string(name) + "'; it stays silent");
  // A null clip is cached too, which is why an unknown name warns only once.
  cache_.emplace(std::string(name), clip);
  return clip;
}

SoundBank::Clip SoundBank::Synthesise(std::string_view name) const {
  if (name == "buttonClick") {
    return engine::AudioClip::Make("buttonClick", synth::RenderBlip(1400, 700, 0.05f, 0.5f, sampleRate_), 1,
                                   sampleRate_);
  }
  // Effects come before themes, so one sharing a theme's name replaces it. Effect names are views,
  // so their text must outlive the bank.
  for (const Effect& effect : effects_) {
    if (effect.name == name)
      return engine::AudioClip::Make(std::string(name), effect.render(sampleRate_), 1, sampleRate_);
  }
  for (std::string_view theme : kNames) {
    // A theme added to kNames needs this suffix; without it Knows would say yes while Get returned
    // null.
    if (theme == name && name.ends_with("Theme")) {
      // Seconds of music each: made on a worker so the game starts without waiting for them.
      const Theme t = ThemeOf(name);
      const int rate = sampleRate_;
      const auto when = heard_ ? engine::AudioClip::When::Ahead : engine::AudioClip::When::Read;
      // The job captures copies, not the bank, so it can run after the bank is gone.
      return engine::AudioClip::MakeDeferred(std::string(name), static_cast<std::int64_t>(ThemeFrames(t, rate)),
                                             [t, rate] { return RenderTheme(t, rate); }, when, 1, rate);
    }
  }
  return nullptr;
}

}  // namespace woolisaurs
