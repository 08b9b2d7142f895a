#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/block_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/body_record.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ContactTracker;
using physics_detail::Motion;
using physics_detail::RecordOf;
using physics_detail::ShapePose;
using physics_detail::ToBullet;
using physics_detail::ToVec3;

namespace {

// Bullet's small blocks (broadphase entries and tree nodes, made and freed as objects join
// and leave the world) come from the shared pool, so objects that come and go every frame
// cost no allocation. Installed before main, before any Bullet object can exist: a block
// must be freed by the allocator that made it.
void* BulletAlloc(std::size_t size, int alignment) {
  assert(alignment > 0 && static_cast<std::size_t>(alignment) <= BlockPool::kAlignment);
  (void)alignment;
  return BlockPool::Shared().Allocate(size);
}
void BulletFree(void* block) { BlockPool::Shared().Free(block); }
[[maybe_unused]] const bool g_bulletPoolInstalled = [] {
  btAlignedAllocSetCustomAligned(BulletAlloc, BulletFree);
  return true;
}();

// Rays are clamped to this many metres: Bullet walks the whole segment, and hit fractions
// of a longer one lose millimetres.
constexpr float kMaxRayLength = 10000.0f;

// Our drag divides the velocity by (1 + drag·Δt) each step; Bullet's damping d multiplies
// it by (1 - d)^Δt. Equal at the fixed Δt.
btScalar BulletDamping(float drag) {
  if (drag <= 0.0f) return 0;
  const double dt = PhysicsWorld::kFixedDeltaTime;
  return static_cast<btScalar>(1.0 - std::pow(1.0 + drag * dt, -1.0 / dt));
}

bool IsAncestor(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* p = object->parent(); p; p = p->parent()) {
    if (p == ancestor) return true;
  }
  return false;
}

BodyRecord* RecordOfProxy(const btBroadphaseProxy* proxy) {
  return RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Decides which pairs Bullet looks at, once per new broadphase overlap. Everything we never
// report or push is dropped here, before any narrowphase work.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const BodyRecord* a = RecordOfProxy(p0);
    const BodyRecord* b = RecordOfProxy(p1);
    // A body's own record stands in for missing colliders: it touches nothing.
    if (!a || !b || !a->collider || !b->collider) return false;
    if (a->motion == Motion::Static && b->motion == Motion::Static) return false;
    // Solid pairs matter only when one side can be pushed; triggers see everything else.
    if (a->motion != Motion::Dynamic && b->motion != Motion::Dynamic && !a->trigger && !b->trigger) {
      return false;
    }
    if (a->owner == b->owner) return false;
    // Siblings (the common pair: bodies under one activity root) are never each other's
    // ancestors; only other pairs walk the chains.
    if (a->owner->parent() == b->owner->parent()) return true;
    return !IsAncestor(a->owner, b->owner) && !IsAncestor(b->owner, a->owner);
  }
};

// Whether `worldPoint` lies strictly inside the record's shape.
bool Contains(const BodyRecord& record, const btVector3& worldPoint) {
  const btVector3 p = record.body.getWorldTransform().invXform(worldPoint);
  const btCollisionShape* shape = record.shape;
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      return p.length2() < r * r;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return std::abs(p.x()) < h.x() && std::abs(p.y()) < h.y() && std::abs(p.z()) < h.z();
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const btScalar half = capsule->getHalfHeight();
      const btVector3 axisPoint(0, std::clamp(p.y(), -half, half), 0);
      return (p - axisPoint).length2() < capsule->getRadius() * capsule->getRadius();
    }
    default:
      return false;
  }
}

// Nearest hit among the colliders a query may see. Deciding in needsCollision skips the
// narrowphase for everything else.
struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, LayerMask layerMask, bool triggers)
      : ClosestRayResultCallback(from, to), mask(layerMask), hitTriggers(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const BodyRecord* r = RecordOfProxy(proxy);
    if (!r || !r->collider) return false;
    if (r->trigger && !hitTriggers) return false;
    if ((Layers::MaskOf(r->owner->layer()) & mask) == 0) return false;
    return !Contains(*r, m_rayFromWorld);
  }

  LayerMask mask;
  bool hitTriggers;
};

// Wakes every dynamic body whose bounding box meets a region.
struct Waker final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    BodyRecord* r = RecordOfProxy(proxy);
    if (r && r->motion == Motion::Dynamic) r->body.activate();
    return true;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld* owner) : self(owner) {
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static records are not simulated; Sync refreshes the bounding box of any that moves.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    // Bullet's world walks its objects on destruction, so they must leave it first.
    while (!records.empty()) {
      BodyRecord& r = *records.back();
      if (r.collider) r.collider->physicsLink() = Collider::PhysicsLink{};
      if (r.rigidBody) {
        RigidBody::PhysicsLink& link = r.rigidBody->physicsLink();
        link.world = nullptr;
        link.driver = nullptr;
        link.ownRecord = nullptr;
      }
      Destroy(r);
    }
  }

  struct Role {
    Motion motion;
    RigidBody* body;  // the body on the collider's own object
    bool drives;
  };

  // --- records ---
  BodyRecord& Create(GameObject& owner, Collider* collider, RigidBody* body, Motion motion, std::uint32_t id);
  void Destroy(BodyRecord& record);
  void Configure(BodyRecord& record, bool newShape);
  void ApplyDynamics(BodyRecord& record);
  void Sync(BodyRecord& record);
  void WakeAround(const BodyRecord& record);
  void WriteBack(BodyRecord& record);

  // --- who drives what ---
  RigidBody* BodyOn(const GameObject& object) const;
  const Collider* ChooseDriver(const RigidBody& body) const;
  Role Resolve(const Collider& collider) const;
  void Refresh(Collider& collider);
  void RefreshBody(RigidBody& body);
  void RefreshDescendants(const GameObject& object);
  void SetDriver(RigidBody& body, BodyRecord* record);

  void Step();

  PhysicsWorld* self;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  ContactTracker tracker;
  // Owned records, unordered; each knows its slot so removal is a swap with the last.
  std::vector<std::unique_ptr<BodyRecord>> records;
  // Records out of the world, kept for Create to rebuild in place (see Destroy).
  std::vector<std::unique_ptr<BodyRecord>> spares;
  // The shape of every body's own record (no collider): it has no state to differ.
  btEmptyShape emptyShape;
  double accumulator = 0.0;
  std::int64_t steps = 0;
  std::uint32_t nextId = 1;
};

// --- records ----------------------------------------------------------------------------

BodyRecord& PhysicsWorld::Impl::Create(GameObject& owner, Collider* collider, RigidBody* body, Motion motion,
                                       std::uint32_t id) {
  const btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr, btVector3(0, 0, 0));
  std::unique_ptr<BodyRecord> owned;
  if (spares.empty()) {
    owned = std::make_unique<BodyRecord>(info);
  } else {
    // A fresh record in the memory of a retired one: nothing of its last use survives.
    owned = std::move(spares.back());
    spares.pop_back();
    std::destroy_at(owned.get());
    std::construct_at(owned.get(), info);
  }
  BodyRecord& r = *owned;
  r.owner = &owner;
  r.collider = collider;
  r.rigidBody = body;
  r.motion = motion;
  r.trigger = collider && collider->isTrigger();
  r.id = id;
  r.slot = records.size();
  r.body.setUserPointer(&r);
  records.push_back(std::move(owned));
  Configure(r, true);
  return r;
}

void PhysicsWorld::Impl::Destroy(BodyRecord& r) {
  // Removing the object also frees its manifolds; the tracker keeps only their pair keys.
  if (r.body.getBroadphaseHandle()) world.removeRigidBody(&r.body);
  const std::size_t slot = r.slot;
  std::unique_ptr<BodyRecord> owned = std::move(records[slot]);
  if (slot + 1 != records.size()) {
    records[slot] = std::move(records.back());
    records[slot]->slot = slot;
  }
  records.pop_back();
  // Kept for the next Create: objects that come and go every frame reuse their memory.
  owned->collider = nullptr;
  owned->rigidBody = nullptr;
  spares.push_back(std::move(owned));
}

// (Re)builds the Bullet object from the record's role and the transform as it is now.
// Bullet wants an object out of the world while its kind, flags or shape change; the
// velocity it had is kept (a role change hands it on through SetDriver).
void PhysicsWorld::Impl::Configure(BodyRecord& r, bool newShape) {
  btRigidBody& b = r.body;
  if (b.getBroadphaseHandle()) world.removeRigidBody(&b);

  const Transform& t = *r.owner->transform();
  r.position = t.position();
  r.rotation = t.rotation();
  const Vec3 scale = t.lossyScale();
  if (newShape || !r.shape) {
    // A replaced shape is freed only once the body holds the new one, so the body never
    // points at freed memory.
    std::unique_ptr<btCollisionShape> retired;
    r.shape = r.collider ? r.collider->ShapeFor(scale, retired) : &emptyShape;
    b.setCollisionShape(r.shape);
  }
  r.scale = scale;
  r.scaledCenter = r.collider ? r.collider->center() * scale : Vec3(0.0f);

  if (r.motion == Motion::Dynamic) {
    ApplyDynamics(r);
  } else {
    b.setMassProps(0, btVector3(0, 0, 0));  // sets CF_STATIC_OBJECT
    b.updateInertiaTensor();
    b.setDamping(0, 0);
    b.setAngularFactor(1);
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    if (r.motion == Motion::Static) {
      b.setLinearVelocity(btVector3(0, 0, 0));
      b.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  int flags =
      b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (r.motion == Motion::Kinematic) {
    // Not static as well: Bullet keeps statically flagged objects out of its list of moving
    // ones (gravity, sleeping, integration).
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  if (r.trigger || !r.collider) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.setCollisionFlags(flags);

  b.setFriction(r.collider ? r.collider->friction() : 0);
  b.setRestitution(r.collider ? r.collider->bounciness() : 0);

  const btTransform pose = ShapePose(r);
  b.setWorldTransform(pose);
  // No motion from the old pose: a kinematic object would otherwise get a velocity for it.
  b.setInterpolationWorldTransform(pose);
  b.setDeactivationTime(0);
  // Kinematic objects never sleep, or Bullet would stop deriving their velocity.
  b.forceActivationState(r.motion == Motion::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Our filter decides every pair, so the default group and mask are fine.
  world.addRigidBody(&b);
  if (r.motion == Motion::Dynamic && !r.rigidBody->useGravity()) b.setGravity(btVector3(0, 0, 0));
}

// Mass, inertia, damping, gravity and rotation settings of a dynamic record's body.
void PhysicsWorld::Impl::ApplyDynamics(BodyRecord& r) {
  btRigidBody& b = r.body;
  const RigidBody& body = *r.rigidBody;
  const btScalar mass = body.mass();
  btVector3 inertia(1, 1, 1);
  if (r.collider) r.shape->calculateLocalInertia(mass, inertia);
  b.setMassProps(mass, inertia);
  b.updateInertiaTensor();
  b.setDamping(BulletDamping(body.drag()), BulletDamping(body.angularDrag()));
  if (body.def().freezeRotation) {
    b.setAngularFactor(0);
    b.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    b.setAngularFactor(1);
  }
  if (body.useGravity()) {
    b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(world.getGravity());
  } else {
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(btVector3(0, 0, 0));
  }
}

// Step 1 for one record: brings Bullet to where the transform says, if the game moved it.
void PhysicsWorld::Impl::Sync(BodyRecord& r) {
  const Transform& t = *r.owner->transform();
  if (r.collider && t.lossyScale() != r.scale) {
    Configure(r, true);
    if (r.motion == Motion::Static) WakeAround(r);
    return;
  }
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  if (position == r.position && rotation == r.rotation) return;
  r.position = position;
  r.rotation = rotation;
  const btTransform pose = ShapePose(r);
  r.body.setWorldTransform(pose);
  switch (r.motion) {
    case Motion::Kinematic:
      // The interpolation pose stays at the last step's, so Bullet derives the velocity of
      // this move when it steps.
      break;
    case Motion::Dynamic:
      r.body.setInterpolationWorldTransform(pose);
      r.body.activate();
      break;
    case Motion::Static:
      r.body.setInterpolationWorldTransform(pose);
      WakeAround(r);
      break;
  }
  world.updateSingleAabb(&r.body);
}

// A static object that moved: bodies asleep against it or at its new place must notice,
// because Bullet only tests pairs with at least one awake side.
void PhysicsWorld::Impl::WakeAround(const BodyRecord& r) {
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == &r.body   ? m->getBody1()
                                     : m->getBody1() == &r.body ? m->getBody0()
                                                                : nullptr;
    if (BodyRecord* o = other ? RecordOf(other) : nullptr; o && o->motion == Motion::Dynamic) {
      o->body.activate();
    }
  }
  btVector3 lo;
  btVector3 hi;
  r.body.getCollisionShape()->getAabb(r.body.getWorldTransform(), lo, hi);
  Waker waker;
  broadphase.aabbTest(lo, hi, waker);
}

// Step 4 for one dynamic record.
void PhysicsWorld::Impl::WriteBack(BodyRecord& r) {
  const btTransform& pose = r.body.getWorldTransform();
  const Quat rotation = physics_detail::ToQuat(pose.getRotation());
  const Vec3 position = ToVec3(pose.getOrigin()) - rotation * r.scaledCenter;
  Transform& t = *r.owner->transform();
  t.SetPositionAndRotation(position, rotation);
  // What the transform holds after its own rounding, so the next Sync sees no change.
  r.position = t.position();
  r.rotation = t.rotation();
}

// --- who drives what --------------------------------------------------------------------

RigidBody* PhysicsWorld::Impl::BodyOn(const GameObject& object) const {
  for (const auto& c : object.components()) {
    auto* body = dynamic_cast<RigidBody*>(c.get());
    if (body && body->physicsLink().world == self) return body;
  }
  return nullptr;
}

// The collider whose Bullet object is the body: the first solid one, else the first
// trigger; for a kinematic body simply the first.
const Collider* PhysicsWorld::Impl::ChooseDriver(const RigidBody& body) const {
  const Collider* firstTrigger = nullptr;
  for (const auto& c : body.gameObject()->components()) {
    const auto* collider = dynamic_cast<const Collider*>(c.get());
    if (!collider || collider->physicsLink().world != self) continue;
    if (body.isKinematic() || !collider->isTrigger()) return collider;
    if (!firstTrigger) firstTrigger = collider;
  }
  return firstTrigger;
}

PhysicsWorld::Impl::Role PhysicsWorld::Impl::Resolve(const Collider& collider) const {
  const GameObject& object = *collider.gameObject();
  if (RigidBody* body = BodyOn(object)) {
    const bool drives = ChooseDriver(*body) == &collider;
    return Role{drives && !body->isKinematic() ? Motion::Dynamic : Motion::Kinematic, body, drives};
  }
  for (const GameObject* p = object.parent(); p; p = p->parent()) {
    if (BodyOn(*p)) return Role{Motion::Kinematic, nullptr, false};
  }
  return Role{Motion::Static, nullptr, false};
}

// Brings one collider's record in line with its role.
void PhysicsWorld::Impl::Refresh(Collider& collider) {
  BodyRecord& r = *collider.physicsLink().record;
  const Role role = Resolve(collider);
  if (r.motion != role.motion || r.rigidBody != role.body || r.trigger != collider.isTrigger()) {
    if (r.drivesBody && !(role.drives && role.body == r.rigidBody)) SetDriver(*r.rigidBody, nullptr);
    r.motion = role.motion;
    r.rigidBody = role.body;
    r.trigger = collider.isTrigger();
    Configure(r, false);
  }
  if (role.drives) SetDriver(*role.body, &r);
}

// Re-resolves the colliders of a body's object after the body or its colliders changed, and
// gives the body a record of its own exactly while no collider drives it.
void PhysicsWorld::Impl::RefreshBody(RigidBody& body) {
  GameObject& object = *body.gameObject();
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    auto* collider = dynamic_cast<Collider*>(object.components()[i].get());
    if (collider && collider->physicsLink().world == self) Refresh(*collider);
  }
  RigidBody::PhysicsLink& link = body.physicsLink();
  const bool inWorld = link.world == self;
  if (inWorld && !link.driver) {
    if (!link.ownRecord) {
      link.ownRecord = &Create(object, nullptr, &body, body.isKinematic() ? Motion::Kinematic : Motion::Dynamic, 0);
    }
    SetDriver(body, link.ownRecord);
  } else if (link.ownRecord && link.driver != link.ownRecord) {
    Destroy(*link.ownRecord);
    link.ownRecord = nullptr;
  }
  if (BodyRecord* own = link.ownRecord) {
    const Motion wanted = body.isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    if (own->motion != wanted) {
      own->motion = wanted;
      Configure(*own, false);
    }
  }
}

// Colliders below an object whose body came or went change between static and kinematic.
void PhysicsWorld::Impl::RefreshDescendants(const GameObject& object) {
  for (const auto& child : object.children()) {
    if (!child->activeInHierarchy()) continue;  // nothing of it is in the world
    for (std::size_t i = 0; i < child->components().size(); ++i) {
      auto* collider = dynamic_cast<Collider*>(child->components()[i].get());
      if (collider && collider->physicsLink().world == self) Refresh(*collider);
    }
    RefreshDescendants(*child);
  }
}

// Hands the body's velocity from its current driver (if any) to `record` (if any); between
// drivers it waits in the body's link.
void PhysicsWorld::Impl::SetDriver(RigidBody& body, BodyRecord* record) {
  RigidBody::PhysicsLink& link = body.physicsLink();
  if (link.driver == record) return;
  if (BodyRecord* old = link.driver) {
    old->drivesBody = false;
    link.velocity = ToVec3(old->body.getLinearVelocity());
    link.angularVelocity = ToVec3(old->body.getAngularVelocity());
  }
  link.driver = record;
  if (!record) return;
  record->drivesBody = true;
  btRigidBody& b = record->body;
  b.setLinearVelocity(ToBullet(link.velocity));
  b.setAngularVelocity(ToBullet(body.def().freezeRotation ? Vec3(0.0f) : link.angularVelocity));
  if (record->motion == Motion::Dynamic) {
    if (link.pendingAngularImpulse != Vec3(0.0f)) {
      b.applyTorqueImpulse(ToBullet(link.pendingAngularImpulse));
      link.pendingAngularImpulse = Vec3(0.0f);
    }
    b.activate();
  }
}

// --- stepping ---------------------------------------------------------------------------

void PhysicsWorld::Impl::Step() {
  // 1 and 2: transforms in, forces for this step, and the velocities contacts will report.
  for (std::size_t i = 0; i < records.size(); ++i) {
    BodyRecord& r = *records[i];
    Sync(r);
    if (r.motion != Motion::Dynamic) continue;
    RigidBody::PhysicsLink& link = r.rigidBody->physicsLink();
    if (link.pendingForce != Vec3(0.0f) || link.pendingTorque != Vec3(0.0f)) {
      // Bullet clears forces after every step, so these act for exactly this one.
      r.body.applyCentralForce(ToBullet(link.pendingForce));
      r.body.applyTorque(ToBullet(link.pendingTorque));
      r.body.activate();
      link.pendingForce = Vec3(0.0f);
      link.pendingTorque = Vec3(0.0f);
    }
    r.preStepVelocity = ToVec3(r.body.getLinearVelocity());
  }
  // 3: one fixed step; maxSubSteps 0 makes Bullet step exactly the time given.
  world.stepSimulation(kFixedDeltaTime, 0, kFixedDeltaTime);
  ++steps;
  // 4: poses out. A sleeping body has not moved since it was last written.
  for (std::size_t i = 0; i < records.size(); ++i) {
    BodyRecord& r = *records[i];
    if (r.motion == Motion::Dynamic && r.body.isActive()) WriteBack(r);
  }
  // 5: contact hooks; they may change the records freely, nothing iterates them now.
  tracker.Collect(dispatcher);
  tracker.Deliver();
}

// --- PhysicsWorld -----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() {
  assert(impl_->records.empty() && "colliders and bodies must leave the world before it is destroyed");
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  // Bullet hands the new gravity only to bodies that are awake.
  for (const auto& r : impl_->records) {
    if (r->motion == Motion::Dynamic) r->body.activate();
  }
  impl_->world.setGravity(ToBullet(gravity));
}

Vec3 PhysicsWorld::gravity() const { return ToVec3(impl_->world.getGravity()); }

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                bool hitTriggers) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f) || mask == 0) return std::nullopt;
  const float reach = std::min(maxDistance, kMaxRayLength);
  for (std::size_t i = 0; i < impl_->records.size(); ++i) impl_->Sync(*impl_->records[i]);

  const Vec3 unit = direction / length;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * reach);
  RayFilter filter(from, to, mask, hitTriggers);
  impl_->world.rayTest(from, to, filter);
  if (!filter.hasHit()) return std::nullopt;

  const BodyRecord& r = *RecordOf(filter.m_collisionObject);
  RaycastHit hit;
  hit.collider = r.collider;
  hit.gameObject = r.owner;
  hit.point = ToVec3(filter.m_hitPointWorld);
  Vec3 normal = ToVec3(filter.m_hitNormalWorld);
  const float normalLength = glm::length(normal);
  normal = normalLength > 0.0f ? normal / normalLength : -unit;
  hit.normal = glm::dot(normal, unit) > 0.0f ? -normal : normal;
  hit.distance = static_cast<float>(filter.m_closestHitFraction) * reach;
  // Bullet's convex ray test misses a small ball by up to a millimetre, point and normal
  // (paint on a rock a few centimetres across shows it): a sphere's hit is solved exactly.
  if (r.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const Vec3 centre = ToVec3(r.body.getWorldTransform().getOrigin());
    const float radius = static_cast<float>(static_cast<const btSphereShape*>(r.shape)->getRadius());
    const Vec3 toCentre = centre - origin;
    const float along = glm::dot(toCentre, unit);
    const float disc = along * along - (glm::dot(toCentre, toCentre) - radius * radius);
    const float t = disc >= 0.0f ? along - std::sqrt(disc) : -1.0f;
    if (t >= 0.0f && t <= reach) {
      hit.point = origin + unit * t;
      hit.normal = (hit.point - centre) / radius;
      hit.distance = t;
    }
  }
  return hit;
}

void PhysicsWorld::Physics(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  Impl& impl = *impl_;
  impl.accumulator += deltaTime;
  int stepped = 0;
  while (impl.accumulator >= kFixedDeltaTime && stepped < kMaxStepsPerFrame) {
    impl.accumulator -= kFixedDeltaTime;
    impl.Step();
    ++stepped;
  }
  // Whole steps beyond the cap are dropped; the fraction of a step carries on.
  if (impl.accumulator >= kFixedDeltaTime) {
    impl.accumulator = std::fmod(impl.accumulator, static_cast<double>(kFixedDeltaTime));
  }
}

std::int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

std::size_t PhysicsWorld::objectCount() const { return impl_->records.size(); }

// --- membership -------------------------------------------------------------------------

void PhysicsWorld::AttachCollider(Collider& collider) {
  Collider::PhysicsLink& link = collider.physicsLink();
  if (link.world) return;
  link.world = this;
  link.id = impl_->nextId++;
  if (impl_->nextId == 0) impl_->nextId = 1;  // 0 means "out of the world"
  const Impl::Role role = impl_->Resolve(collider);
  link.record = &impl_->Create(*collider.gameObject(), &collider, role.body, role.motion, link.id);
  // The body may now be driven by this collider instead of another, or of its own record.
  if (role.body) impl_->RefreshBody(*role.body);
}

void PhysicsWorld::DetachCollider(Collider& collider) {
  Collider::PhysicsLink& link = collider.physicsLink();
  if (link.world != this) return;
  BodyRecord* r = link.record;
  RigidBody* body = r->rigidBody;
  const bool drove = r->drivesBody;
  link = Collider::PhysicsLink{};
  if (drove) impl_->SetDriver(*body, nullptr);
  impl_->Destroy(*r);
  if (drove) impl_->RefreshBody(*body);
}

void PhysicsWorld::AttachBody(RigidBody& body) {
  RigidBody::PhysicsLink& link = body.physicsLink();
  if (link.world) return;
  link.world = this;
  impl_->RefreshBody(body);
  impl_->RefreshDescendants(*body.gameObject());
}

void PhysicsWorld::DetachBody(RigidBody& body) {
  RigidBody::PhysicsLink& link = body.physicsLink();
  if (link.world != this) return;
  link.world = nullptr;
  impl_->SetDriver(body, nullptr);
  impl_->RefreshBody(body);
  // When the whole object is going inactive its descendants are about to leave anyway.
  if (body.gameObject()->activeInHierarchy()) impl_->RefreshDescendants(*body.gameObject());
}

void PhysicsWorld::ReshapeCollider(Collider& collider) {
  BodyRecord& r = *collider.physicsLink().record;
  impl_->Configure(r, true);
  if (r.motion == Motion::Static) impl_->WakeAround(r);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  if (RigidBody* body = impl_->BodyOn(*collider.gameObject())) {
    impl_->RefreshBody(*body);  // a trigger and a solid collider differ in driving
  } else {
    impl_->Refresh(collider);
  }
}

void PhysicsWorld::UpdateMaterial(Collider& collider) {
  btRigidBody& b = collider.physicsLink().record->body;
  b.setFriction(collider.friction());
  b.setRestitution(collider.bounciness());
}

void PhysicsWorld::RebuildBody(RigidBody& body) { impl_->RefreshBody(body); }

void PhysicsWorld::UpdateDynamics(RigidBody& body) {
  BodyRecord* driver = body.physicsLink().driver;
  if (!driver || driver->motion != Motion::Dynamic) return;
  impl_->ApplyDynamics(*driver);
  driver->body.activate();
}

}  // namespace engine
