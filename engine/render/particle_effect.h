#pragma once
// ParticleEffect: a burst of particles (dust, sparks, confetti) that plays for a while
// and stops by itself. The front end draws the particles; the game only starts and stops
// effects and asks whether they still play.
//
// Time is game time: a paused game (timeScale 0) freezes a playing effect.

#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  // Starts the effect from the beginning (a playing effect restarts). Ignored, with a
  // warning, while the component is inactive: activate the object first.
  void Play();
  // Stops at once; the particles vanish.
  void Stop();
  // True from Play until Stop or until `duration` seconds of game time have passed.
  bool isPlaying() const { return playing_; }
  // Seconds of game time since the last Play (0 when never played).
  float elapsed() const { return elapsed_; }
  // How many times Play started the effect; for tests and traces.
  int playCount() const { return playCount_; }

  // Particles emitted at once when the effect starts; usually 10..50.
  int burstCount() const { return burstCount_; }
  void SetBurstCount(int count) { burstCount_ = count; }
  // Seconds of game time the effect plays; usually 0.5..2.
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Plays every time the component becomes enabled (an effect in a prefab that should go
  // off when spawned); off by default.
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

  void OnEnable() override;
  // Advances the current play by the frame's game time; stops it once the duration is over.
  void Update() override;
  // Deactivating the object stops the effect.
  void OnDisable() override;

 private:
  int burstCount_ = 20;
  float duration_ = 1.0f;
  Color color_ = Color::White();
  bool playOnEnable_ = false;
  bool playing_ = false;
  float elapsed_ = 0.0f;
  // Frame of the last Play: that frame's deltaTime was spent before the effect started.
  std::int64_t playFrame_ = -1;
  int playCount_ = 0;
};

}  // namespace engine
