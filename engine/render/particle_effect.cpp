/*
 * Times an effect in game time: playing resets the clock, and updates add to it until the duration
 * is reached. Stopping keeps the elapsed time readable.
 */
#include "engine/render/particle_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void ParticleEffect::Play() {
  if (!isActiveAndEnabled()) {
    static bool warned = false;
    Log::WarnOnce(warned, "ParticleEffect::Play on inactive '" + gameObject()->Path() +
                              "' ignored; activate the object before playing it");
    return;
  }
  playing_ = true;
  elapsed_ = 0.0f;
  playFrame_ = time().frameCount;
  ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::OnEnable() {
  if (playOnEnable_) Play();
}

void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::Update() {
  // With a duration of 1 and frames of 0.5, the effect ends on the second frame after Play's own.
  if (!playing_ || time().frameCount == playFrame_) return;
  elapsed_ += time().deltaTime;
  if (elapsed_ >= duration_) playing_ = false;
}

}  // namespace engine
