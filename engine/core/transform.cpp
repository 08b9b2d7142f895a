#include "engine/core/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Vec3(m * Vec4(p, 1)) to the bit: the same products and sums in the same order as GLM's
// column-by-column product (no fused multiply-add on this baseline), four lanes at once
// where SSE2 is there. Physics turns every moving body's pose through this twice a step.
inline Vec3 MulPoint(const Mat4& m, Vec3 p) {
#if defined(__SSE2__)
  const __m128 c0 = _mm_loadu_ps(&m[0][0]);
  const __m128 c1 = _mm_loadu_ps(&m[1][0]);
  const __m128 c2 = _mm_loadu_ps(&m[2][0]);
  const __m128 c3 = _mm_loadu_ps(&m[3][0]);
  const __m128 a0 = _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(p.x)), _mm_mul_ps(c1, _mm_set1_ps(p.y)));
  const __m128 a1 = _mm_add_ps(_mm_mul_ps(c2, _mm_set1_ps(p.z)), _mm_mul_ps(c3, _mm_set1_ps(1.0f)));
  alignas(16) float out[4];
  _mm_store_ps(out, _mm_add_ps(a0, a1));
  return Vec3(out[0], out[1], out[2]);
#else
  return Vec3(m * Vec4(p, 1.0f));
#endif
}

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject_->parent();
  return p ? p->transform() : nullptr;
}

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position
// (5,0,0), local point (1,0,0) lands at (7,0,0).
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
    world_.position = MulPoint(p->LocalToWorldMatrix(), localPosition_);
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
  inverseRotationStale_ = true;
}

void Transform::RefreshInverseRotation() const {
  inverseRotation_ = glm::inverse(World().rotation);
  inverseRotationStale_ = false;
}

void Transform::RefreshMatrix() const {
  if (stale_) Refresh();
  if (matrixStale_) {
    const Transform* p = parent();
    localToWorld_ = p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    matrixStale_ = false;
  }
}

void Transform::MarkSubtreeStale() {
  stale_ = true;
  for (const auto& child : gameObject_->children()) child->transform()->MarkStale();
}

void Transform::RefreshInverse() const {
  const Mat4& forward = LocalToWorldMatrix();
  if (inverseStale_) {
    worldToLocal_ = glm::inverse(forward);
    inverseStale_ = false;
  }
}

void Transform::SetPosition(Vec3 worldPosition) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
  MarkStale();
}

void Transform::SetRotation(Quat worldRotation) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? p->InverseRotation() * worldRotation : worldRotation);
  MarkStale();
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  const Transform* p = parent();
  if (!p) {
    localPosition_ = worldPosition;
    localRotation_ = glm::normalize(worldRotation);
    MarkStale();
    return;
  }
  // SetPosition then SetRotation, the parent looked up and refreshed once. Physics writes
  // every moving body back this way each step and reads the pose straight after, so the
  // world pose is composed here, from the parent in hand, exactly as Refresh would.
  const WorldPose& up = p->World();
  const Mat4& toWorld = p->LocalToWorldMatrix();
  localPosition_ = MulPoint(p->WorldToLocalMatrix(), worldPosition);
  localRotation_ = glm::normalize(p->InverseRotation() * worldRotation);
  MarkStale();
  world_.position = MulPoint(toWorld, localPosition_);
  world_.rotation = glm::normalize(up.rotation * localRotation_);
  world_.lossyScale = up.lossyScale * localScale_;
  stale_ = false;
  matrixStale_ = true;
  inverseStale_ = true;
  inverseRotationStale_ = true;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return MulPoint(LocalToWorldMatrix(), local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return MulPoint(WorldToLocalMatrix(), world); }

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
