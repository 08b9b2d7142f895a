#pragma once
// Clips with recognisable samples and a device that keeps what it is given, so a test can
// compare the speakers' signal with the clip it came from.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace audio_test {

inline constexpr int kRate = 48000;
// Frames the mixer renders per 1/60 s frame at 48 kHz.
inline constexpr int kFramesPerTick = 800;

// Mono clip whose frame i is `step` * (i + 1): every frame differs and none is 0.
inline std::shared_ptr<const engine::AudioClip> Ramp(int frames, float step = 1e-4f, int rate = kRate) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = step * static_cast<float>(i + 1);
  return engine::AudioClip::Make("ramp", std::move(s), 1, rate);
}

inline std::shared_ptr<const engine::AudioClip> Constant(int frames, float value) {
  return engine::AudioClip::Make("constant", std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Keeps every submitted sample in `heard` (interleaved stereo).
class CaptureDevice final : public engine::AudioDevice {
 public:
  explicit CaptureDevice(std::vector<float>* heard) : heard_(heard) {}
  void Submit(std::span<const float> block) override { heard_->insert(heard_->end(), block.begin(), block.end()); }
  int SampleRate() const override { return kRate; }

 private:
  std::vector<float>* heard_;
};

}  // namespace audio_test
