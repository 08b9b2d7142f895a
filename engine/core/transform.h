#pragma once
// Transform: an object's pose. Local values are stored; world values are derived through
// the parents and cached until this transform, an ancestor or the parent changes, so they
// are always current and a read of an unchanged chain costs no matrix work.
//
// Cache invariant: a transform whose cache is stale has only stale descendants. A change
// marks the transform and its subtree stale (stopping at one that already is); a read
// refreshes the ancestors first. Not thread-safe: transforms belong to the frame thread.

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
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkStale();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkStale();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkStale();
  }
  // Local rotation as Euler angles in degrees, each in [0, 360).
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = EulerToQuat(degrees);
    MarkStale();
  }

  // --- world pose ---
  Vec3 position() const { return World().position; }
  void SetPosition(Vec3 worldPosition);
  Quat rotation() const { return World().rotation; }
  void SetRotation(Quat worldRotation);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  // Product of the scales up the chain (exact for unrotated or uniformly scaled chains).
  Vec3 lossyScale() const { return World().lossyScale; }
  // Sets world position and rotation together.
  void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

  // World directions of the local axes (unit length).
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 LocalMatrix() const;
  const Mat4& LocalToWorldMatrix() const {
    if (stale_ || matrixStale_) RefreshMatrix();
    return localToWorld_;
  }
  const Mat4& WorldToLocalMatrix() const {
    if (stale_ || matrixStale_ || inverseStale_) RefreshInverse();
    return worldToLocal_;
  }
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

  // Marks the cached world pose of this transform and its subtree stale. The setters do it;
  // the scene calls it when the object moves to another parent.
  void MarkStale() {
    if (!stale_) MarkSubtreeStale();
  }

 private:
  struct WorldPose {
    Vec3 position{0.0f};
    Quat rotation = QuatIdentity();
    Vec3 lossyScale{1.0f};
  };
  const WorldPose& World() const {
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;
  void RefreshMatrix() const;
  void RefreshInverse() const;
  void MarkSubtreeStale();
  // glm::inverse(rotation()), made once per change of the world pose: every child whose
  // world rotation is set (physics writes back each body under a parent every step) turns
  // it back into its local rotation through this.
  const Quat& InverseRotation() const {
    if (stale_ || inverseRotationStale_) RefreshInverseRotation();
    return inverseRotation_;
  }
  void RefreshInverseRotation() const;

  GameObject* gameObject_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = QuatIdentity();
  Vec3 localScale_{1.0f};
  // The matrices are made only when asked for: physics reads positions and rotations.
  mutable WorldPose world_;
  mutable Mat4 localToWorld_{1.0f};
  mutable Mat4 worldToLocal_{1.0f};
  mutable Quat inverseRotation_ = QuatIdentity();
  mutable bool stale_ = true;
  mutable bool matrixStale_ = true;
  mutable bool inverseStale_ = true;
  mutable bool inverseRotationStale_ = true;
};

}  // namespace engine
