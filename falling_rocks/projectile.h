#pragma once
// Projectile: one shot of the player, fired from the camera. It flies under physics, ends
// at its first contact with anything or after timeToDestroy, shows a small burst, reports
// on Projectile.OnProjectileDestroyedEvent whether it hit a rock or the pteranodon
// (didPoints), and removes itself a second later. Its object carries the tag "Projectile".
//
// A projectile ends once: contacts and the timeout that arrive after its end has begun
// are ignored, so it never reports twice and never breaks the combo after it scored.

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioSource;
class Collider;
class RigidBody;
}  // namespace engine

namespace woolisaurs {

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

 private:
  void TimeToDestroy();
  engine::Sequence DestroyProjectile(bool collisionWithRock);

  bool ending = false;
};

}  // namespace woolisaurs
