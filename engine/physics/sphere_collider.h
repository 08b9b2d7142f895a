#pragma once
// SphereCollider: a ball. Under a non-uniform scale it stays a ball, sized by the largest
// scale axis.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  // `radius` and `center` in the object's local units.
  explicit SphereCollider(float radius = 0.5f, Vec3 center = Vec3(0.0f));

  float radius() const { return radius_; }
  // Local units, > 0; smaller values are raised to a tenth of a millimetre with a warning.
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const override;

 private:
  float radius_;
};

}  // namespace engine
