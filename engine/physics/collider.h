#pragma once
// Collider: the shape an object has in the physics world (SphereCollider, BoxCollider,
// CapsuleCollider). How the object takes part depends on what else it has:
// - A RigidBody on the same object: the collider moves with that body. Of several
//   colliders on one dynamic body, the first solid one gives the body its shape and mass
//   (with no solid one, the first trigger does, and the body passes through everything);
//   the others follow the object's transform like kinematic colliders (right for extra
//   triggers; a second solid collider pushes things but feels nothing).
// - No RigidBody: the collider is static. It is placed where its transform says before every
//   step, so moving it by the transform works, but it never moves by itself. If an ancestor
//   object has a RigidBody, the collider is treated as kinematic instead, so that it pushes
//   what it moves into. Either way it reports its own contacts to its own object only, and
//   attachedRigidbody() is null: a body's colliders must be on the body's own object.
// Colliders on the same object, or on an ancestor and a descendant, never touch each other.
// Dimensions and the centre are in the object's local units, multiplied by its lossyScale.
// A collider is in the world while it is enabled and its object is active: SetEnabled(false)
// or deactivating the object takes it out (nothing touches it, rays miss it).

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCollisionShape;  // Bullet's; only engine/physics sources see its definition

namespace engine {

class PhysicsWorld;
class RigidBody;

namespace physics_detail {
struct BodyRecord;
}

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger reports OnTriggerEnter for overlaps and never pushes anything.
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape's centre from the object's origin, in its local axes and units.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 localCenter);
  // Coulomb friction coefficient, 0.6 by default; a pair uses the product of its two.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  // Bounciness 0 (none, the default) .. 1; a pair uses the product of its two.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  // The enabled RigidBody on this collider's object, or null (static collider).
  RigidBody* attachedRigidbody() const;

  // Put the collider into the physics world and take it out again. Final: a subclass that
  // needs these hooks would silently leave the world out of step.
  void OnEnable() final;
  void OnDisable() final;

  // --- engine use only ---
  struct PhysicsLink {
    // The world the collider joined in OnEnable (null: none installed).
    PhysicsWorld* world = nullptr;
    // Its Bullet object while it is in the world.
    physics_detail::BodyRecord* record = nullptr;
    // Names the collider in contact pairs; new each time it is enabled (so a re-enabled
    // collider begins its contacts afresh), 0 while it is out of the world.
    std::uint32_t id = 0;
  };
  PhysicsLink& physicsLink() { return link_; }
  const PhysicsLink& physicsLink() const { return link_; }
  // A Bullet shape of the current dimensions under `lossyScale` (centre not applied).
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 lossyScale) const = 0;
  // The collider's shape for `lossyScale`: the one it keeps (also while out of the world)
  // if the dimensions and the scale are still those it was made for, else a new one; the
  // one it replaces moves to `retired`, for the caller to free once nothing uses it.
  btCollisionShape* ShapeFor(Vec3 lossyScale, std::unique_ptr<btCollisionShape>& retired);

 protected:
  explicit Collider(Vec3 center);
  // Subclasses call this after their dimensions change.
  void ShapeChanged();

 private:
  Vec3 center_;
  bool trigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  PhysicsLink link_;
  std::unique_ptr<btCollisionShape> shape_;
  Vec3 shapeScale_{0.0f};
  bool shapeStale_ = true;  // the dimensions changed since shape_ was made
};

}  // namespace engine
