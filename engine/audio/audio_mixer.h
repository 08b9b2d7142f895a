#pragma once
// AudioMixer: the scene system that owns the output device and mixes every playing
// AudioSource into it.
//
// Each frame (EndFrame, after everything that can start a sound this frame) it renders
// the frame's real (unscaled) elapsed time as stereo frames at the device rate and
// submits them. A fractional-frame remainder is carried from frame to frame, so 60 frames
// of 1/60 s are exactly 48000 frames at 48 kHz. The mix is clamped to [-1, 1].
// For a device that no one hears (Listens() false: headless runs, tests) nothing is mixed:
// the playheads only advance, so the game sees the same sounds start and end.
// Steady-state frames do not allocate: the mix buffer is fixed and long frames are
// rendered in several blocks.
//
// Install it before the scene loads:
//   scene.AddSystem(std::make_unique<AudioMixer>(scene.time()));  // silent device

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/scene_system.h"
#include "engine/core/time.h"

namespace engine {

class AudioSource;

class AudioMixer : public SceneSystem {
 public:
  // Mixes into `device` at its rate; reads frame times from `clock` (the scene's time()),
  // which must outlive the mixer. A null device means a SilentAudioDevice at 48 kHz.
  explicit AudioMixer(const Time& clock, std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Mixes `frames` stereo frames of every registered source into `interleavedStereoOut`
  // (2 * frames floats, overwritten), advancing their playheads. EndFrame calls it; tests
  // call it directly to look at the samples.
  void Render(int frames, float* interleavedStereoOut);
  // The frame hook of the base class (nothing to draw).
  using SceneSystem::Render;
  // Renders and submits this frame's unscaled time worth of frames.
  void EndFrame() override;

  // Device rate in Hz (48000 usually).
  int SampleRate() const { return sampleRate_; }
  AudioDevice& device() { return *device_; }
  // Frames rendered since the mixer was made: the mixer's own clock in samples.
  std::int64_t renderedFrames() const { return renderedFrames_; }
  // Sources currently registered (each one that played since it was last disabled).
  std::size_t sourceCount() const { return sources_.size(); }

  // --- engine use only (AudioSource) ---
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  // Render for an unheard device: playheads advance, nothing is mixed.
  void Advance(int frames);

  const Time& clock_;
  std::unique_ptr<AudioDevice> device_;
  int sampleRate_;
  std::vector<AudioSource*> sources_;
  std::vector<float> block_;    // fixed size: kBlockFrames stereo frames
  double pendingFrames_ = 0.0;  // fraction of a frame owed to the next EndFrame
  std::int64_t renderedFrames_ = 0;
};

}  // namespace engine
