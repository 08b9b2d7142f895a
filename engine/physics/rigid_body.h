#pragma once
// RigidBody: makes its object's colliders move under physics (dynamic) or follow the
// object's transform and push dynamic bodies out of the way (kinematic).
//
// The body is in the world while it is enabled and its object is active. Deactivating the
// object takes it out and forgets its velocity and unapplied forces: reactivated, it starts
// from its transform at rest, or with whatever velocity or impulses the game gave it while
// it was inactive. A dynamic body with no enabled collider still moves (under gravity and
// forces) but touches nothing; it turns as a body with unit inertia would.
// Velocities, impulses and forces on a kinematic body are ignored: it moves only with its
// transform, and velocity() reports how fast that moved it in the last step.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {
struct BodyRecord;
}

enum class ForceMode : std::uint8_t {
  // Newtons (torque: N·m), acting through the next fixed step only; forces added before a
  // step sum up.
  Force,
  // N·s (torque: N·m·s), changing the velocity at once by impulse / mass (angular: by the
  // inverse inertia).
  Impulse,
};

struct RigidBodyDef {
  // Kilograms, > 0.
  float mass = 1.0f;
  // Moved by its transform only; pushes dynamic bodies and is never pushed.
  bool kinematic = false;
  // Falls with the world's gravity.
  bool useGravity = true;
  // 1/s: each fixed step Δt the linear velocity is divided by (1 + drag·Δt); 0 keeps it.
  float drag = 0.0f;
  // 1/s, the same for the angular velocity.
  float angularDrag = 0.05f;
  // Keeps the body from turning, whatever hits it.
  bool freezeRotation = false;
};

class RigidBody final : public Component {
 public:
  explicit RigidBody(RigidBodyDef def = {});
  ~RigidBody() override;

  // The settings as they are now (setters below change them).
  const RigidBodyDef& def() const { return def_; }

  // Kilograms, > 0; other values are refused with a warning.
  float mass() const { return def_.mass; }
  void SetMass(float kilograms);
  bool isKinematic() const { return def_.kinematic; }
  // Switching keeps the current velocity (a kinematic body's is that of its last move).
  void SetKinematic(bool kinematic);
  bool useGravity() const { return def_.useGravity; }
  void SetUseGravity(bool useGravity);
  // 1/s, >= 0 (see RigidBodyDef).
  float drag() const { return def_.drag; }
  void SetDrag(float drag);
  float angularDrag() const { return def_.angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool freezeRotation() const { return def_.freezeRotation; }
  // Freezing also stops any turning the body has.
  void SetFreezeRotation(bool freeze);

  // World-space linear velocity, m/s.
  Vec3 velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  // World-space angular velocity, rad/s about each axis.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  // Pushes at the centre of mass; world-space vector (see ForceMode for units).
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Turns about the centre of mass; world-space axis times magnitude (see ForceMode).
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // True while Bullet has put the body to sleep (at rest for two seconds); any velocity,
  // force or impulse, or a touching body, wakes it.
  bool isSleeping() const;

  // Put the body into the world and take it out again (see above).
  void OnEnable() override;
  void OnDisable() override;

  // --- engine use only ---
  struct PhysicsLink {
    // The world the body joined in OnEnable (null: none installed).
    PhysicsWorld* world = nullptr;
    // The Bullet object whose velocity is this body's, while it has one.
    physics_detail::BodyRecord* driver = nullptr;
    // The Bullet object made for the body while it has no enabled collider.
    physics_detail::BodyRecord* ownRecord = nullptr;
    // Velocities while there is no driver; handed to the next driver.
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    // Force-mode pushes for the next step, N and N·m.
    Vec3 pendingForce{0.0f};
    Vec3 pendingTorque{0.0f};
    // Angular impulses given without a driver (no inertia to apply them to yet), N·m·s.
    Vec3 pendingAngularImpulse{0.0f};
  };
  PhysicsLink& physicsLink() { return link_; }
  const PhysicsLink& physicsLink() const { return link_; }

 private:
  bool Movable(const char* what) const;

  RigidBodyDef def_;
  PhysicsLink link_;
};

}  // namespace engine
