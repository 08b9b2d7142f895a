/*
 * Builds clips either from finished samples or from a render function whose result is collected on
 * first read. The future doubles as the state flag: while it is valid, samples() calls
 * TakeRendered, which moves the result into the clip and leaves the future invalid. Frame count
 * and length are known from construction in both cases, so asking for them never waits.
 */
#include "engine/audio/audio_clip.h"

#include <cassert>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate), frames_(0) {
  assert((channels_ == 1 || channels_ == 2) && "clips are mono or stereo");
  assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
  assert(samples_.size() % static_cast<std::size_t>(channels_) == 0 && "a stereo clip needs an even number of samples");
  // Interleaved samples become frames here: 96000 stereo samples are 48000 frames.
  frames_ = static_cast<std::int64_t>(samples_.size() / static_cast<std::size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, std::vector<float> samples, int channels,
                                                 int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

AudioClip::AudioClip(DeferredTag, std::string name, std::int64_t frames, std::future<std::vector<float>> pending,
                     int channels, int sampleRate)
    : name_(std::move(name)), pending_(std::move(pending)), channels_(channels), sampleRate_(sampleRate), frames_(frames) {
  assert((channels_ == 1 || channels_ == 2) && "clips are mono or stereo");
  assert(sampleRate_ > 0 && "a clip needs a positive sample rate");
  assert(frames_ >= 0);
}

std::shared_ptr<const AudioClip> AudioClip::MakeDeferred(std::string name, std::int64_t frames,
                                                         std::function<std::vector<float>()> render, When when,
                                                         int channels, int sampleRate) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // No threads to render on: std::async would throw rather than start one.
  (void)when;
  const std::launch policy = std::launch::deferred;
#else
  const std::launch policy = when == When::Ahead ? std::launch::async : std::launch::deferred;
#endif
  // A future from std::async with the async policy waits in its destructor, so dropping an Ahead
  // clip unread still blocks until its render ends.
  return std::make_shared<const AudioClip>(DeferredTag{}, std::move(name), frames,
                                           std::async(policy, std::move(render)), channels, sampleRate);
}

// Const because reading triggers it; the members it changes are mutable and unlocked, so two
// threads must not make the first read together.
void AudioClip::TakeRendered() const {
  samples_ = pending_.get();
  // The length was promised before the samples existed: hold to it whatever came.
  samples_.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f);
}

// Divides in double and narrows last, since a float cannot hold every frame count above 16777216
// exactly.
float AudioClip::Length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }

}  // namespace engine
