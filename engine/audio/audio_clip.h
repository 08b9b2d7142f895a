#pragma once
// AudioClip: an immutable block of float PCM, mono or stereo, shared between every source
// that plays it (std::shared_ptr<const AudioClip>). Samples are in [-1, 1]; stereo clips
// are interleaved L, R, L, R...
//
// A deferred clip has its length at once and its samples made later (long synthesised
// music would otherwise hold up the start): on a worker thread started at once, or, for a
// clip that may never be heard, by the first samples() call. That call waits for the
// worker if it has not finished. Only the frame thread reads a clip's samples.

#include <cstdint>
#include <functional>
#include <future>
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
  // A clip of `frames` frames whose samples `render` makes on a worker thread started now
  // (`ahead`), or when first read; `render` should return frames * channels samples (the
  // clip is cut or padded with silence to that). Where the platform has no threads (the
  // browser build), `ahead` renders when first read too.
  enum class When { Ahead, Read };
  static std::shared_ptr<const AudioClip> MakeDeferred(std::string name, std::int64_t frames,
                                                       std::function<std::vector<float>()> render, When when,
                                                       int channels = 1, int sampleRate = 48000);
  struct DeferredTag {};
  AudioClip(DeferredTag, std::string name, std::int64_t frames, std::future<std::vector<float>> pending, int channels,
            int sampleRate);

  const std::string& name() const { return name_; }
  // 1 (mono) or 2 (stereo).
  int channels() const { return channels_; }
  // Frames per second, in Hz.
  int sampleRate() const { return sampleRate_; }
  // Frames (one sample per channel each); a one-second 48 kHz clip has 48000.
  std::int64_t SampleCount() const { return frames_; }
  // Duration in seconds: SampleCount() / sampleRate().
  float Length() const;
  // Every sample, interleaved when stereo (for a deferred clip, once made).
  std::span<const float> samples() const {
    if (pending_.valid()) TakeRendered();
    return samples_;
  }

 private:
  void TakeRendered() const;

  std::string name_;
  mutable std::vector<float> samples_;
  mutable std::future<std::vector<float>> pending_;  // valid until a deferred clip's samples are taken
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
};

}  // namespace engine
