#pragma once
// Transform: an object's pose. Local values are stored; world values are derived on
// demand through the parents, so they are always current.

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  // The parent's transform, or null at the root.
  Transform* parent() const;

  // --- local pose, relative to the parent ---
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  // Local rotation as Euler angles in degrees, each in [0, 360).
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = EulerToQuat(degrees); }

  // --- world pose ---
  Vec3 position() const;
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const;
  void SetRotation(Quat worldRotation);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  // Product of the scales up the chain (exact for unrotated or uniformly scaled chains).
  Vec3 lossyScale() const;
  // Sets world position and rotation together.
  void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

  // World directions of the local axes (unit length).
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  // Local point to world point, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Local direction to world direction (rotation only), and back.
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  // Turns so +Z points at `worldTarget` with +Y towards `worldUp`.
  void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);
  // Rotates by Euler angles in degrees, about the local axes (world axes if `world`).
  void Rotate(Vec3 degrees, bool world = false);
  // Rotates about a world axis through a world point, by degrees.
  void RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);
  // Moves by a vector, in local axes (world axes if `world`).
  void Translate(Vec3 offset, bool world = false);

  // Reparents the object (null: to the root). With `worldPositionStays` the world pose is
  // kept; otherwise the local values are kept and the world pose follows the new parent.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

 private:
  GameObject* gameObject_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = QuatIdentity();
  Vec3 localScale_{1.0f};
};

}  // namespace engine
