#pragma once
// AudioSource: plays one clip (the main sound, which may loop) plus any number of
// overlapping one-shots from its object.
//
// Playheads run on real (unscaled) time, so music keeps playing while the game is paused.
// - With an AudioMixer installed in the scene (headless runs install one with a silent
//   device), the mixer advances playheads as it renders the frame's block at the end of
//   the frame. Every sound started during a frame therefore begins at the first sample of
//   that frame's block: sources started in the same frame play sample-aligned.
// - Without a mixer, a playing source advances its own main playhead in Update by the
//   real time elapsed since it last advanced, so isPlaying() and time() still tell the
//   truth; nothing is heard and one-shots are dropped. A source looks for the mixer at
//   its first Play / PlayOneShot after being enabled and keeps the answer until disabled.
//
// Only a source that is live, or going live in the activation under way (Play from a
// sibling's Awake or OnEnable), plays. Deactivation or disabling stops every sound it
// plays; Play / PlayOneShot on an inactive source are ignored with a warning.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  // The main clip. Changing it while it plays stops the main sound (one-shots go on).
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Linear gain 0..1 (clamped) applied to everything the source plays, read as it mixes.
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Whether the main clip starts over at its end instead of stopping; read as it mixes.
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // Starts the main clip from its beginning, restarting it if it already plays.
  void Play();
  // Stops the main clip and every one-shot; time() goes back to 0.
  void Stop();
  // Plays `clip` once over whatever else plays, at volume() * volumeScale (>= 0, usually
  // <= 1); the main clip is not interrupted.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // True while the main clip plays; a clip that does not loop ends by itself.
  bool isPlaying() const { return main_.clip != nullptr; }
  // Playback position of the main clip in seconds (0 when stopped).
  float time() const;
  // One-shots still sounding (always 0 without a mixer).
  std::size_t oneShotCount() const { return oneShots_.size(); }

  void Update() override;
  void OnDisable() override;

  // --- engine use only (the mixer) ---
  // Adds this source's sounds to `out` (`frames` stereo frames at `deviceRate` Hz) and
  // advances its playheads by that many frames; a null `out` only advances them.
  void MixInto(float* out, int frames, int deviceRate);
  // The mixer goes away first: forget it.
  void DetachFromMixer() { mixer_ = nullptr; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;  // null: silent, slot unused
    double position = 0.0;                  // in clip frames; fractional when resampling
    float gain = 1.0f;                      // one-shot volume scale; 1 for the main clip
  };

  // Live, or about to be in the activation under way.
  bool Playable() const;
  // Binds to the scene's mixer if there is one now; false when the call must be ignored.
  bool PrepareToPlay(const char* what);
  void Unregister();
  // Logs "<what><why>" the first time this kind of misuse happens on this source.
  void WarnOnce(unsigned flag, const char* what, const char* why);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  Voice main_;
  // Capacity is kept when one-shots end, so a steady stream of them does not allocate.
  std::vector<Voice> oneShots_;
  AudioMixer* mixer_ = nullptr;
  // Real clock (Time::unscaledTime) up to which the main playhead was advanced, when
  // there is no mixer.
  double advancedUntil_ = 0.0;
  Log::WarnedKinds warned_;
};

}  // namespace engine
