#pragma once
// TRexIA: the chaser of endless mode. At each run's start signal it accelerates to
// `minVelocity`, then adds `velocityVariation` every frame up to `maxVelocity`. While the
// player's endless follower is 9 or more path points ahead of its own, it runs at the
// player's speed + 2, so it can never be shaken off. Entering the object tagged "Player"
// stops it and raises TRexIA.OnTRexCachedPlayer once per run.
//
// It is not a racer and has no reset: the staging places it and resets its follower.

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace woolisaurs {

class VelocyRaptorFollowEndless;
class VelocyrunVelocyraptor;

class TRexIA : public engine::Component {
 public:
  // Path points the player may lead by before the catch-up speed applies.
  static constexpr int kCatchUpGap = 8;
  // Scene units per second above the player's speed while catching up.
  static constexpr float kCatchUpSpeed = 2.0f;

  // --- scene-configured ---
  float maxVelocity = 0.0f;               // scene units per second
  float minVelocity = 0.0f;               // scene units per second
  float velocityVariation = 0.0f;         // speed added per frame (frames, not seconds)
  engine::GameObject* forward = nullptr;  // heading reference: travels along its -right
  float acelerationTime = 1.0f;           // seconds, > 0
  VelocyRaptorFollowEndless* followPathSystem = nullptr;
  float desacelerationMultiplier = 0.0f;  // declared for the scene; the T-Rex never slows
  engine::Animator* anim = nullptr;       // "Run", "Stop"; speed follows the climb
  VelocyRaptorFollowEndless* playerFollow = nullptr;
  VelocyrunVelocyraptor* player = nullptr;

  // --- state ---
  bool canRun = false;
  float currentVelocity = 0.0f;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void OnRaceStartedListener();

 private:
  engine::Sequence StartToRun();
  engine::Sequence Acelerate();
  engine::Sequence SetVelocity();
};

}  // namespace woolisaurs
