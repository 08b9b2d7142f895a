#pragma once
// What OnCollisionEnter receives: the other side of a contact that began in the last
// fixed step, and where the two shapes touch.

#include <array>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

// One point of a contact, in world space.
struct ContactPoint {
  // Metres; midway between the two surfaces.
  Vec3 point{0.0f};
  // Unit length; points from the other collider towards this one (up, for a rock landing
  // on the ground).
  Vec3 normal{0.0f};
  // Metres; negative while the shapes overlap, never positive in a report.
  float separation = 0.0f;
};

// Bullet keeps at most four points per touching pair.
inline constexpr int kMaxContactPoints = 4;

struct Collision {
  // The other object, its collider and its body (null for a static collider).
  GameObject* gameObject = nullptr;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;
  // Which collider of this object was touched.
  Collider* thisCollider = nullptr;
  // m/s: this collider's linear velocity minus the other's, taken before the step in
  // which the contact began, so it is the approach speed rather than what is left of it.
  Vec3 relativeVelocity{0.0f};
  // 1..kMaxContactPoints valid entries of `contacts`.
  int contactCount = 0;
  std::array<ContactPoint, kMaxContactPoints> contacts{};
};

}  // namespace engine
