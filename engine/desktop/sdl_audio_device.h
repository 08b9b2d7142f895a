#pragma once
// SdlAudioDevice: the mixer's output through SDL2's audio queue.
//
// Implemented features: 48 kHz (or the rate asked for) stereo float, converted by SDL to
// whatever the hardware wants; blocks queued from the game thread, no callback thread of
// ours; a cap on queued audio so a stalled frame cannot build up lag (blocks past it are
// dropped, a short skip instead of ever-growing delay); a silent fallback when no device
// opens (no sound card, a dummy or unknown driver), announced by exactly one log line.
// Owns SDL's audio subsystem for its lifetime.

#include <cstdint>
#include <span>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output at `sampleRate` Hz. Never fails: without a device it plays
  // nothing (see isOpen). `maxQueuedSeconds` bounds the latency the queue may build.
  explicit SdlAudioDevice(int sampleRate = 48000, double maxQueuedSeconds = 0.25);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Queues the frames for playback (dropped while silent, or past the cap).
  void Submit(std::span<const float> interleavedStereo) override;
  int SampleRate() const override { return sampleRate_; }

  // True when a real device plays the output; false in the silent fallback.
  bool isOpen() const { return device_ != 0; }
  // Seconds of audio waiting in the queue now.
  double queuedSeconds() const;
  // Stereo frames dropped because the queue was full; for diagnostics.
  std::int64_t droppedFrames() const { return droppedFrames_; }

 private:
  int sampleRate_;
  double maxQueuedSeconds_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while silent
  bool ownsSubsystem_ = false;
  std::int64_t droppedFrames_ = 0;
};

}  // namespace engine
