#include "engine/core/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject_->parent();
  return p ? p->transform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::Refresh() const {
  const Transform* p = parent();
  if (p) {
    // The same arithmetic as composing through the chain on every read, so cached and
    // fresh values agree to the bit.
    const WorldPose& up = p->World();
    world_.position = Vec3(p->LocalToWorldMatrix() * Vec4(localPosition_, 1.0f));
    world_.rotation = glm::normalize(up.rotation * localRotation_);
    world_.lossyScale = up.lossyScale * localScale_;
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  }
  stale_ = false;
  matrixStale_ = true;
  inverseStale_ = true;
}

const Mat4& Transform::LocalToWorldMatrix() const {
  if (stale_) Refresh();
  if (matrixStale_) {
    const Transform* p = parent();
    localToWorld_ = p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    matrixStale_ = false;
  }
  return localToWorld_;
}

void Transform::MarkSubtreeStale() {
  stale_ = true;
  for (const auto& child : gameObject_->children()) child->transform()->MarkStale();
}

const Mat4& Transform::WorldToLocalMatrix() const {
  const Mat4& forward = LocalToWorldMatrix();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(forward);
    inverseStale_ = false;
  }
  return worldToLocal_;
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
  MarkStale();
}

void Transform::SetRotation(Quat worldRotation) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
  MarkStale();
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f)); }

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - position();
  if (glm::dot(dir, dir) < 1e-12f) return;  // looking at itself: keep the rotation
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(Vec3 degrees, bool world) {
  const Quat q = EulerToQuat(degrees);
  if (world) {
    SetRotation(q * rotation());
  } else {
    localRotation_ = glm::normalize(localRotation_ * q);
    MarkStale();
  }
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
  if (glm::dot(worldAxis, worldAxis) < 1e-12f) return;
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis));
  SetPosition(worldPoint + q * (position() - worldPoint));
  SetRotation(q * rotation());
}

void Transform::Translate(Vec3 offset, bool world) { SetPosition(position() + (world ? offset : rotation() * offset)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == gameObject_->parent()) return;
  const Vec3 pos = position();
  const Quat rot = rotation();
  const Vec3 scale = lossyScale();
  gameObject_->scene().MoveObject(gameObject_, target);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
      localScale_[i] = std::abs(parentScale[i]) > 1e-9f ? scale[i] / parentScale[i] : scale[i];
    }
    MarkStale();
  }
}

}  // namespace engine
