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

#include "engine/audio/audio_clip.h"

namespace woolisaurs {

class SoundBank {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // `sampleRate` in Hz, the output device's (48000 usually).
  explicit SoundBank(int sampleRate = 48000);

  // The clip of that name, or null (with one warning) for a name the bank does not know.
  Clip Get(std::string_view name);
  // Every name the bank can make.
  static std::span<const std::string_view> Names();

 private:
  Clip Synthesise(std::string_view name) const;

  int sampleRate_;
  std::map<std::string, Clip, std::less<>> cache_;
};

}  // namespace woolisaurs
