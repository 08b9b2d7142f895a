#pragma once
// AudioClip: an immutable block of float PCM, mono or stereo, shared between every source
// that plays it (std::shared_ptr<const AudioClip>). Samples are in [-1, 1]; stereo clips
// are interleaved L, R, L, R...

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // `samples` interleaved when stereo; `channels` 1 or 2; `sampleRate` in Hz (48000 for
  // the clips the game synthesises). The sample count must be a whole number of frames.
  AudioClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = 48000);

  // The same, already shared, which is how sources hold clips.
  static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples, int channels = 1,
                                               int sampleRate = 48000);

  const std::string& name() const { return name_; }
  // 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  // Frames per second, in Hz.
  int sampleRate() const { return sampleRate_; }
  // Frames (one sample per channel each); a one-second 48 kHz clip has 48000.
  std::int64_t SampleCount() const { return frames_; }
  // Duration in seconds: SampleCount() / sampleRate().
  float Length() const;
  // Every sample, interleaved when stereo.
  std::span<const float> samples() const { return samples_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
};

}  // namespace engine
