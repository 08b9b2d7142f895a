/*
 * Checks collider settings and turns dimensions into Bullet shapes. A setter stores the corrected
 * value first, then, if the collider is linked to a world, asks that world to rebuild, reshape or
 * update the material; otherwise the value simply waits. A change of dimensions also marks the
 * kept shape stale, so the next ShapeFor call makes a new one through the subclass's CreateShape.
 * Scale goes into the shape itself, while the centre is left to the pose.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/body_record.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

using physics_detail::ToBullet;

namespace {

// A tenth of a millimetre: the smallest dimension a shape may have. Bullet's contact
// generation degenerates for zero or negative sizes.
constexpr float kMinDimension = 1e-4f;
// Bullet's default collision margin, m. Boxes keep their outer size; the margin only rounds
// their edges, so it must stay well under the smallest half extent.
constexpr float kDefaultMargin = 0.04f;

std::string Where(const Collider& collider) {
  return collider.gameObject() ? " on '" + collider.gameObject()->Path() + "'" : std::string();
}

float RaisedToMinimum(float value, const char* what, const Collider& collider) {
  if (value >= kMinDimension) return value;  // also false for NaN
  Log::Warn(std::string(what) + " " + std::to_string(value) + Where(collider) +
            " is too small; using a tenth of a millimetre");
  return kMinDimension;
}

// Gives one warning however many sides are too small and changes only those: (0, 2, 1) becomes
// (0.0001, 2, 1).
Vec3 RaisedToMinimum(Vec3 value, const char* what, const Collider& collider) {
  if (value.x >= kMinDimension && value.y >= kMinDimension && value.z >= kMinDimension) return value;
  Log::Warn(std::string(what) + Where(collider) + " has a side under a tenth of a millimetre; raising it");
  for (int i = 0; i < 3; ++i) {
    // The negated test also catches NaN, which a plain less-than would let through.
    if (!(value[i] >= kMinDimension)) value[i] = kMinDimension;
  }
  return value;
}

// Scale can be zero or negative; the world shape only takes magnitudes, kept above the minimum.
float Scaled(float local, float scale) { return std::max(local * std::abs(scale), kMinDimension); }

}  // namespace

// --- Collider ---------------------------------------------------------------------------

Collider::Collider(Vec3 center) : center_(center) {}

Collider::~Collider() {
  // The scene disables every component before freeing it, so the world has let go by now.
  assert(!link_.world && "a collider was freed while still in the physics world");
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // Asks for a rebuild, not a reshape, because being solid or a trigger affects which collider
  // gives a dynamic body its shape and mass.
  if (link_.world) link_.world->RebuildCollider(*this);
}

void Collider::SetCenter(Vec3 localCenter) {
  center_ = localCenter;
  // The shape is not marked stale: CreateShape ignores the centre, so ShapeFor can return the same
  // shape and only its pose has to move.
  if (link_.world) link_.world->ReshapeCollider(*this);
}

void Collider::SetFriction(float friction) {
  if (!(friction >= 0.0f)) {
    Log::Warn("friction " + std::to_string(friction) + Where(*this) + " must be >= 0; using 0");
    friction = 0.0f;
  }
  friction_ = friction;
  if (link_.world) link_.world->UpdateMaterial(*this);
}

void Collider::SetBounciness(float bounciness) {
  if (!(bounciness >= 0.0f && bounciness <= 1.0f)) {
    Log::Warn("bounciness " + std::to_string(bounciness) + Where(*this) + " must be in 0..1");
    // NaN is replaced first because clamp would return it unchanged; 1.5 becomes 1 and -0.2
    // becomes 0.
    bounciness = std::clamp(std::isnan(bounciness) ? 0.0f : bounciness, 0.0f, 1.0f);
  }
  bounciness_ = bounciness;
  if (link_.world) link_.world->UpdateMaterial(*this);
}

RigidBody* Collider::attachedRigidbody() const {
  RigidBody* body = gameObject() ? gameObject()->GetComponent<RigidBody>() : nullptr;
  // A disabled body counts as none, so the result can change without any component being added or
  // removed.
  return body && body->enabled() ? body : nullptr;
}

void Collider::OnEnable() {
  // In a scene with no PhysicsWorld the collider stays unlinked, and its setters then only store
  // values.
  if (PhysicsWorld* world = scene().GetSystem<PhysicsWorld>()) world->AttachCollider(*this);
}

void Collider::OnDisable() {
  // Leaves through the stored link, so it is the world it joined that lets go of it, without a new
  // lookup in the scene.
  if (link_.world) link_.world->DetachCollider(*this);
}

void Collider::ShapeChanged() {
  // Set before the world is told, or a ShapeFor call during the reshape would hand back the shape
  // with the old dimensions.
  shapeStale_ = true;
  if (link_.world) link_.world->ReshapeCollider(*this);
}

btCollisionShape* Collider::ShapeFor(Vec3 lossyScale, std::unique_ptr<btCollisionShape>& retired) {
  // The scale is compared exactly, so any difference makes a new shape. On this path `retired` is
  // left untouched.
  if (shape_ && !shapeStale_ && shapeScale_ == lossyScale) return shape_.get();
  // A Bullet object may still point at the old shape, so it is handed over instead of freed here.
  // On the first call there is none and `retired` becomes null.
  retired = std::move(shape_);
  shape_ = CreateShape(lossyScale);
  shapeScale_ = lossyScale;
  shapeStale_ = false;
  return shape_.get();
}

// --- BoxCollider ------------------------------------------------------------------------

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(center), size_(RaisedToMinimum(size, "box size", *this)) {}

void BoxCollider::SetSize(Vec3 size) {
  size_ = RaisedToMinimum(size, "box size", *this);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 lossyScale) const {
  // Bullet takes half extents: a side of 2 under scale -3 becomes 6, then 3.
  const Vec3 half(Scaled(size_.x, lossyScale.x) * 0.5f, Scaled(size_.y, lossyScale.y) * 0.5f,
                  Scaled(size_.z, lossyScale.z) * 0.5f);
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // A smallest half extent of 0.5 keeps the 0.04 margin, since 0.2 * 0.5 is 0.1; one of 0.05
  // lowers it to 0.01.
  box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

// --- SphereCollider ---------------------------------------------------------------------

SphereCollider::SphereCollider(float radius, Vec3 center)
    : Collider(center), radius_(RaisedToMinimum(radius, "sphere radius", *this)) {}

void SphereCollider::SetRadius(float radius) {
  radius_ = RaisedToMinimum(radius, "sphere radius", *this);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 lossyScale) const {
  // A sphere cannot stretch along one axis, so the largest magnitude wins: radius 0.5 under scale
  // (1, -3, 2) becomes 1.5.
  const float scale = std::max({std::abs(lossyScale.x), std::abs(lossyScale.y), std::abs(lossyScale.z)});
  return std::make_unique<btSphereShape>(Scaled(radius_, scale));
}

// --- CapsuleCollider --------------------------------------------------------------------

CapsuleCollider::CapsuleCollider(float radius, float height, Vec3 center)
    : Collider(center), radius_(RaisedToMinimum(radius, "capsule radius", *this)), height_(0.0f) {
  // Goes through the setter so that the range check lives in one place; height_ holds 0 only until
  // then.
  SetHeight(height);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = RaisedToMinimum(radius, "capsule radius", *this);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0.0f)) {
    Log::Warn("capsule height " + std::to_string(height) + Where(*this) + " must be >= 0; using 0");
    height = 0.0f;
  }
  height_ = height;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 lossyScale) const {
  const float radius = Scaled(radius_, std::max(std::abs(lossyScale.x), std::abs(lossyScale.z)));
  // Not raised to the minimum, as zero is a valid height: the test below then picks a sphere.
  const float height = height_ * std::abs(lossyScale.y);
  // Bullet's capsule height is the cylinder between the caps.
  if (height <= 2.0f * radius) return std::make_unique<btSphereShape>(radius);
  // Radius 0.5 and height 2 under scale (1, 2, 1) give a total of 4 and a cylinder of 3. Under (3,
  // 1, 1) the radius is 1.5, and 2 is not above 3, so the result is a sphere.
  return std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
}

}  // namespace engine
