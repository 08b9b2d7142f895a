#pragma once
// Engine-internal, includes Bullet: only engine/physics sources include this header.
// BodyRecord: the Bullet object behind one enabled collider, or behind a dynamic body that
// has no enabled collider. Records are owned by PhysicsWorld; the collider or body points
// back at its record through its PhysicsLink.

#include <cstddef>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace engine {
class Collider;
class GameObject;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

// Static and Kinematic records follow their transform (pushed into Bullet before each
// step); Dynamic ones are simulated and written back to it. A kinematic Bullet object gets
// a velocity from its motion, so it pushes dynamic bodies smoothly; a static one is
// teleported.
enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

struct BodyRecord {
  explicit BodyRecord(const btRigidBody::btRigidBodyConstructionInfo& info) : body(info) {}

  btRigidBody body;
  // The collider's shape (it owns it and keeps it while out of the world), or the world's
  // empty shape for a body's own record.
  btCollisionShape* shape = nullptr;
  GameObject* owner = nullptr;
  // Null for a body's own record (no collider): it touches nothing and rays miss it.
  Collider* collider = nullptr;
  // The body this record belongs to: the collider's RigidBody, or the body itself for its
  // own record. Null for static colliders.
  RigidBody* rigidBody = nullptr;
  Motion motion = Motion::Static;
  // The one record per RigidBody whose Bullet velocity is the body's velocity.
  bool drivesBody = false;
  bool trigger = false;
  // The collider's pair id (see Collider::PhysicsLink); 0 for a body's own record.
  std::uint32_t id = 0;
  // Index in the world's record list.
  std::size_t slot = 0;
  // The transform's world pose and lossyScale as last pushed or written back. A different
  // value before a step means the game moved the object.
  Vec3 position{0.0f};
  Quat rotation = QuatIdentity();
  Vec3 scale{1.0f};
  // Collider centre times scale: the shape's offset from the object's origin, local axes, m.
  Vec3 scaledCenter{0.0f};
  // Linear velocity at the start of the current step, m/s (dynamic records).
  Vec3 preStepVelocity{0.0f};
};

inline btVector3 ToBullet(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 ToVec3(const btVector3& v) {
  return Vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline Quat ToQuat(const btQuaternion& q) {
  return Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
              static_cast<float>(q.z()));
}

// The Bullet pose of the record's shape: the object's pose moved by the scaled centre.
inline btTransform ShapePose(const BodyRecord& record) {
  return btTransform(ToBullet(record.rotation), ToBullet(record.position + record.rotation * record.scaledCenter));
}

inline BodyRecord* RecordOf(const btCollisionObject* object) {
  return static_cast<BodyRecord*>(object->getUserPointer());
}

}  // namespace engine::physics_detail
