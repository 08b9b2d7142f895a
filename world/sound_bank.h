#pragma once
// SoundBank: the game's sounds, synthesised in code (the game ships no sound files). A clip
// is made the first time it is asked for and shared afterwards.
//
// Themes loop seamlessly: each is a whole number of bars, and its last note ends on the
// bar line. The two Ancient Painter versions share tempo, bars and length to the sample,
// so two tracks started together stay in step for as long as they play.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace woolisaurs {

class SoundBank {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // A sound an activity makes in code: mono samples in [-1, 1] at the given rate (Hz).
  struct Effect {
    std::string_view name;
    std::vector<float> (*render)(int sampleRate);
  };

  // `sampleRate` in Hz, the output device's (48000 usually); `effects`: the activities'
  // own sounds, besides the shell's. The music is made on worker threads as soon as a
  // theme is asked for when `heard`; otherwise (a silent device) only if its samples are
  // ever read.
  explicit SoundBank(int sampleRate = 48000, std::vector<Effect> effects = {}, bool heard = true);

  // The clip of that name, or null (with one warning) for a name the bank does not know.
  Clip Get(std::string_view name);
  // Whether the bank can make that sound.
  bool Knows(std::string_view name) const;
  // The names of the shell's own sounds.
  static std::span<const std::string_view> Names();

 private:
  Clip Synthesise(std::string_view name) const;

  int sampleRate_;
  std::vector<Effect> effects_;
  bool heard_;
  std::map<std::string, Clip, std::less<>> cache_;
};

}  // namespace woolisaurs
