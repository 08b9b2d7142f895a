#pragma once
// Ray: a half-line in world space, as the camera casts it through a pixel.

#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction = kForward;  // unit length

  // The point `distance` world units along the ray.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
