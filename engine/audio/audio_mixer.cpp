#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include "engine/audio/audio_source.h"

namespace engine {

namespace {
// 2048 frames is 43 ms at 48 kHz: a normal frame is one block, a hitch a few.
constexpr int kBlockFrames = 2048;
}  // namespace

AudioMixer::AudioMixer(const Time& clock, std::unique_ptr<AudioDevice> device)
    : clock_(clock),
      device_(device ? std::move(device) : std::make_unique<SilentAudioDevice>()),
      sampleRate_(device_->SampleRate()),
      block_(2 * static_cast<std::size_t>(kBlockFrames)) {
  assert(sampleRate_ > 0 && "the device needs a positive sample rate");
  sources_.reserve(64);
}

AudioMixer::~AudioMixer() {
  for (AudioSource* s : sources_) s->DetachFromMixer();
}

void AudioMixer::Render(int frames, float* interleavedStereoOut) {
  assert(frames >= 0);
  if (frames == 0) return;
  assert(interleavedStereoOut);
  const std::span<float> out(interleavedStereoOut, 2 * static_cast<std::size_t>(frames));
  std::fill(out.begin(), out.end(), 0.0f);
  for (AudioSource* s : sources_) s->MixInto(out.data(), frames, sampleRate_);
  for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
  renderedFrames_ += frames;
}

void AudioMixer::Advance(int frames) {
  // block_ is never rendered into for an unheard device, so it stays silent.
  for (AudioSource* s : sources_) s->MixInto(nullptr, frames, sampleRate_);
  renderedFrames_ += frames;
}

void AudioMixer::EndFrame() {
  // Float frame times carry rounding (1/60 s as a float is 800.00004 frames at 48 kHz).
  // Quantising to 1/1024 frame keeps steady rates exact; the drift it adds elsewhere is
  // at most 1/2048 frame per frame.
  const double exact = std::max(0.0, static_cast<double>(clock_.unscaledDeltaTime) * sampleRate_);
  pendingFrames_ += std::round(exact * 1024.0) / 1024.0;
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  const bool heard = device_->Listens();
  for (auto remaining = static_cast<std::int64_t>(whole); remaining > 0;) {
    const int n = static_cast<int>(std::min<std::int64_t>(remaining, kBlockFrames));
    if (heard) {
      Render(n, block_.data());
    } else {
      Advance(n);
    }
    device_->Submit(std::span<const float>(block_.data(), 2 * static_cast<std::size_t>(n)));
    remaining -= n;
  }
}

void AudioMixer::Register(AudioSource* source) {
  assert(std::find(sources_.begin(), sources_.end(), source) == sources_.end());
  sources_.push_back(source);
}

void AudioMixer::Unregister(AudioSource* source) { std::erase(sources_, source); }

}  // namespace engine
