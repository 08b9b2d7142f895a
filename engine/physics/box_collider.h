#pragma once
// BoxCollider: a box along the object's local axes.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  // Full edge lengths and centre in the object's local units.
  explicit BoxCollider(Vec3 size = Vec3(1.0f), Vec3 center = Vec3(0.0f));

  Vec3 size() const { return size_; }
  // Local units, each > 0; smaller values are raised to a tenth of a millimetre with a warning.
  void SetSize(Vec3 size);

  std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const override;

 private:
  Vec3 size_;
};

}  // namespace engine
