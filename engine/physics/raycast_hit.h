#pragma once
// What PhysicsWorld::Raycast returns for the nearest collider along a ray.

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  // The collider's object.
  GameObject* gameObject = nullptr;
  // World position of the hit, metres.
  Vec3 point{0.0f};
  // Unit surface normal at the hit, facing the ray's origin side.
  Vec3 normal{0.0f};
  // Metres from the ray's origin to `point`.
  float distance = 0.0f;
};

}  // namespace engine
