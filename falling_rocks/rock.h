#pragma once
// Rock: one of the volcano's pooled rocks. It flies under physics until it meets the
// ground, the knitted figure or a projectile, then plays its destruction effect, reports
// the outcome on Rock.OnRockDestroyedEvent and, destructionTime later, resets itself so
// that the volcano can throw it again.
//
// A rock reports its end once per throw. Its shape turns into a trigger with the model
// gone, so a broken rock neither stops shots nor lands a second time; a report that
// would come again before the reset (the return to the menu during the effect, a game
// over that reaches the rock while its first report is still being delivered) is dropped,
// so no life or points are ever counted twice for one throw.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioSource;
class Collider;
class RigidBody;
}  // namespace engine

namespace woolisaurs {

class Rock : public engine::Component {
 public:
  // --- scene-configured: set from the content file, no tuned value here ---
  engine::GameObject* destructionParticles = nullptr;  // burst shown while it breaks
  engine::GameObject* TrailParticles = nullptr;        // trail shown while it flies
  engine::GameObject* rockModel = nullptr;             // the visible rock
  engine::RigidBody* rig = nullptr;
  // Life the figure loses when the rock is not shot down (>= 0).
  int damage = 0;
  // Base points when the player shoots it down (>= 0).
  int points = 0;
  // Seconds from the destruction to the reset.
  float destructionTime = 0.0f;
  engine::AudioSource* audioSource = nullptr;
  std::shared_ptr<const engine::AudioClip> sfx;  // the destruction sound
  // The rock's collision shape, on its own object; a trigger (it touches nothing) while the
  // rock breaks.
  engine::Collider* shape = nullptr;

  // In flight and still destructible; set by the volcano when it throws the rock.
  bool isActive = false;

  void OnEnable() override;
  // Ground (while isActive) or figure: destroyed, not by the player; a projectile while
  // isActive: destroyed by the player. Anything else is ignored.
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Back to the pooled look: inactive, kinematic, at rest at the world origin.
  virtual void ResetState();
  // Destroyed without points (the volcano's game-over sweep).
  void DestroyRock();
  // The session goes back to the menu: report (if not yet reported) and reset at once.
  void OnBackToMenuListener();

  // The rock has reported its end and has not been reset since.
  bool hasReported() const { return reported; }

 protected:
  // The destruction: hide, burst, sound, report, wait destructionTime, reset. A rock that
  // already reported during this throw only clears isActive.
  engine::Sequence OnRockDestroyed(bool destroyedByPlayer);
  void StartDestruction(bool destroyedByPlayer);

 private:
  void Report(bool destroyedByPlayer);

  bool reported = false;
};

}  // namespace woolisaurs
