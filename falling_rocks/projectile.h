#pragma once
// Projectile: one shot of the player, fired from the camera. It flies under physics, ends
// at its first contact with anything or after timeToDestroy, shows a small burst, reports
// on Projectile.OnProjectileDestroyedEvent whether it hit a rock or the pteranodon
// (didPoints), and removes itself a second later. Its object carries the tag "Projectile".
// A shot fired by FallingRocksManager goes back to the manager's pool when it is removed,
// to be fired again; any other is destroyed.
//
// A projectile ends once: contacts and the timeout that arrive after its end has begun
// are ignored, so it never reports twice and never breaks the combo after it scored.

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"

namespace engine {
class AudioSource;
class Collider;
class RigidBody;
}  // namespace engine

namespace woolisaurs {

class FallingRocksManager;

class Projectile : public engine::Component {
 public:
  // Seconds from the end's burst to the object's removal.
  static constexpr float kRemoveDelay = 1.0f;

  // --- scene-configured: set from the content file, no tuned value here ---
  // Size of the launch impulse, N·s; the shot leaves at launchForce / mass m/s.
  float launchForce = 0.0f;
  // Seconds of flight before a shot that touched nothing ends.
  float timeToDestroy = 0.0f;
  engine::GameObject* particles = nullptr;  // burst shown when it ends
  engine::GameObject* mesh = nullptr;       // the visible shot
  engine::Collider* collider = nullptr;
  engine::RigidBody* rig = nullptr;
  engine::AudioSource* audioSource = nullptr;  // plays the launch sound
  // The two launch sounds, picked with equal chance.
  std::array<std::shared_ptr<const engine::AudioClip>, 2> sfxs{};

  // Pushes the shot along `direction` (unit length, world axes) and starts its lifetime.
  void Launch(engine::Vec3 direction);
  // Every contact ends the shot; didPoints when the other object is a "Rock" or the
  // "Pteranodon".
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Its end has begun (burst showing, no more contacts).
  bool isEnding() const { return ending; }

  // --- pooling (FallingRocksManager) ---
  // On removal `owner` takes the shot back instead of it being destroyed.
  void SetPool(FallingRocksManager* owner);
  // Back to the look of a new shot, for its next launch (its object is inactive).
  void ResetForLaunch();
  // Removes the shot at once: back to its pool, or destroyed when it has none.
  void Remove();

 private:
  void TimeToDestroy();
  engine::Sequence DestroyProjectile(bool collisionWithRock);

  bool ending = false;
  engine::WeakRef<FallingRocksManager> pool;
};

}  // namespace woolisaurs
