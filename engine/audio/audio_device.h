#pragma once
// AudioDevice: where the mixer's output goes. The mixer pushes blocks of interleaved
// stereo float frames on the game thread, once or more per frame; a real device (the
// front end's) queues them for its speakers. SilentAudioDevice discards them, for
// headless runs, tests and machines without sound.

#include <cstdint>
#include <span>

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Takes frames L, R, L, R... in [-1, 1] at SampleRate(); the span is only valid
  // during the call.
  virtual void Submit(std::span<const float> interleavedStereo) = 0;
  // Frames per second the device plays, in Hz; usually 48000.
  virtual int SampleRate() const = 0;
  // False for a device whose output no one hears: the mixer then only advances the
  // playheads and submits silence, so sounds still start, loop and end on time.
  virtual bool Listens() const { return true; }
};

class SilentAudioDevice final : public AudioDevice {
 public:
  // `sampleRate` in Hz.
  explicit SilentAudioDevice(int sampleRate = 48000);
  // Counts the frames and drops them.
  void Submit(std::span<const float> interleavedStereo) override;
  int SampleRate() const override { return sampleRate_; }
  bool Listens() const override { return false; }
  // Stereo frames submitted so far: after one second of 48 kHz output, 48000.
  std::int64_t submittedFrames() const { return submittedFrames_; }

 private:
  int sampleRate_;
  std::int64_t submittedFrames_ = 0;
};

}  // namespace engine
