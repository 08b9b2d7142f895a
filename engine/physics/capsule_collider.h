#pragma once
// CapsuleCollider: a cylinder with hemispherical ends, along the object's local Y axis.
// `height` is the whole length, caps included; a height under twice the radius is a ball.
// Under scale, the radius follows the larger of the X and Z scales and the height the Y scale.

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  // `radius`, `height` and `center` in the object's local units.
  explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vec3 center = Vec3(0.0f));

  float radius() const { return radius_; }
  // Local units, > 0; smaller values are raised to a tenth of a millimetre with a warning.
  void SetRadius(float radius);
  float height() const { return height_; }
  // Local units, >= 0.
  void SetHeight(float height);

  std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const override;

 private:
  float radius_;
  float height_;
};

}  // namespace engine
