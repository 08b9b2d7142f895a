#pragma once
// PhysicsWorld: the scene's rigid-body simulation. Install one per scene before Load:
//   scene.AddSystem(std::make_unique<PhysicsWorld>());
// and reach it with scene.GetSystem<PhysicsWorld>().
//
// Each frame (Scene::Tick step 3) the frame's game time is accumulated and, for every whole
// fixed step of kFixedDeltaTime (at most kMaxStepsPerFrame; a longer hitch is dropped):
//  1. transforms are read: kinematic bodies and static colliders go where their transform
//     says; a dynamic body whose transform the game changed since the last step is
//     teleported there (its velocity is kept);
//  2. forces added with ForceMode::Force since the last step are applied, for this step only;
//  3. the world steps once;
//  4. dynamic bodies' poses are written back to their transforms;
//  5. OnCollisionEnter and OnTriggerEnter run for the pairs that began touching in the step.
// Nothing steps while deltaTime is 0 (timeScale 0).
//
// Contacts: a pair of colliders begins touching when their shapes overlap or press on each
// other (not when their bounding boxes merely overlap) and was not touching after the
// previous step. It stays touching
// through a few millimetres of jitter, so a resting rock reports once; after a real
// separation it can begin again. Both objects are told, each component that is enabled.
// A pair with a trigger reports OnTriggerEnter instead and never pushes. Solid pairs report
// only when a dynamic body takes part; triggers also report against kinematic bodies and
// static colliders. Two static colliders never meet.
//
// Bullet is an implementation detail: no header of engine/physics that game code includes
// pulls it in.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

class PhysicsWorld final : public SceneSystem {
 public:
  // Seconds of game time per simulation step.
  static constexpr float kFixedDeltaTime = 0.02f;
  // Steps one frame may run; time beyond them is dropped so a hitch cannot snowball.
  static constexpr int kMaxStepsPerFrame = 5;

  PhysicsWorld();
  // Every collider and body must have left the world already (the scene disables them
  // before it frees its systems).
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Acceleration of bodies that use gravity, m/s²; (0, -9.81, 0) by default. Wakes
  // sleeping bodies so that they notice.
  void SetGravity(Vec3 gravity);
  Vec3 gravity() const;

  // Nearest collider along the ray within `maxDistance` metres whose object's layer is in
  // `mask`; triggers count unless `hitTriggers` is false. `direction` need not be unit
  // length. Sees objects where their transforms are now, even if moved since the last step.
  // Rays starting inside a collider do not hit it.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask = kAllLayers,
                                    bool hitTriggers = true);

  // Frame step 3 (see above); `deltaTime` in seconds of game time. The contact and trigger
  // hooks run inside this call: they may move, activate, deactivate, create and destroy
  // objects and cast rays, but may not call Physics again or destroy the scene.
  void Physics(float deltaTime) override;

  // Fixed steps run since the world was made.
  std::int64_t stepCount() const;
  // Bullet objects in the world: one per enabled collider, plus one per body without one.
  std::size_t objectCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  struct Impl;

  // --- called by colliders and bodies from their hooks and setters ---
  // OnEnable / OnDisable of a collider.
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  // OnEnable / OnDisable of a body.
  void AttachBody(RigidBody& body);
  void DetachBody(RigidBody& body);
  // The collider's dimensions or centre changed.
  void ReshapeCollider(Collider& collider);
  // The collider's trigger flag changed.
  void RebuildCollider(Collider& collider);
  // The collider's friction or bounciness changed.
  void UpdateMaterial(Collider& collider);
  // The body's kinematic flag changed.
  void RebuildBody(RigidBody& body);
  // The body's mass, drag, gravity or rotation settings changed.
  void UpdateDynamics(RigidBody& body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
