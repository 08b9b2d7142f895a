#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/body_record.h"
#include "engine/physics/collider.h"

namespace engine::physics_detail {

namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t{a} << 32) | b;
}

// Whether the point holds the pair together: the shapes overlap there, or the solver had to
// push them apart. Bullet's predictive contacts stop a fast body just short of the surface,
// so a landing often never overlaps in the step in which it happens.
bool Touches(const btManifoldPoint& point) { return point.getDistance() <= 0 || point.getAppliedImpulse() > 0; }

// Velocity of a record during the step just run: dynamic bodies before the solver changed
// it, kinematic ones as their motion gave it, static ones none.
Vec3 StepVelocity(const BodyRecord& record) {
  switch (record.motion) {
    case Motion::Dynamic:
      return record.preStepVelocity;
    case Motion::Kinematic:
      return ToVec3(record.body.getLinearVelocity());
    case Motion::Static:
      break;
  }
  return Vec3(0.0f);
}

}  // namespace

ContactTracker::ContactTracker() {
  previous_.reserve(256);
  current_.reserve(256);
  pending_.reserve(64);
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
  assert(!delivering_ && "PhysicsWorld::Physics may not be called from a contact hook");
  current_.clear();
  pending_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const BodyRecord* a = RecordOf(m->getBody0());
    const BodyRecord* b = RecordOf(m->getBody1());
    if (!a || !b || !a->collider || !b->collider) continue;
    btScalar nearest = m->getContactPoint(0).getDistance();
    bool touches = false;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      nearest = std::min(nearest, pt.getDistance());
      touches = touches || Touches(pt);
    }
    if (!touches && nearest > kStaySlop) continue;
    const std::uint64_t key = PairKey(a->id, b->id);
    if (!touches && !std::binary_search(previous_.begin(), previous_.end(), key)) continue;
    current_.push_back(Touching{key, m});
  }
  std::sort(current_.begin(), current_.end(), [](const Touching& x, const Touching& y) { return x.key < y.key; });

  // Both lists are sorted: walk them together, then keep this step's keys for the next.
  std::size_t p = 0;
  std::uint64_t last = 0;
  bool any = false;
  for (const Touching& t : current_) {
    if (any && t.key == last) continue;  // one report per pair, however many manifolds
    any = true;
    last = t.key;
    while (p < previous_.size() && previous_[p] < t.key) ++p;
    if (p == previous_.size() || previous_[p] != t.key) Queue(*t.manifold);
  }
  previous_.clear();
  for (const Touching& t : current_) {
    if (previous_.empty() || previous_.back() != t.key) previous_.push_back(t.key);
  }
}

void ContactTracker::Queue(const btPersistentManifold& m) {
  const BodyRecord* a = RecordOf(m.getBody0());
  const BodyRecord* b = RecordOf(m.getBody1());
  // Bullet's normal points from body1 towards body0.
  float towardsA = 1.0f;
  if (a->id > b->id) {
    std::swap(a, b);
    towardsA = -1.0f;
  }
  Pending& p = pending_.emplace_back();
  p.a = a->collider;
  p.b = b->collider;
  p.idA = a->id;
  p.idB = b->id;
  p.bodyA = a->rigidBody;
  p.bodyB = b->rigidBody;
  p.trigger = a->trigger || b->trigger;
  p.relativeVelocity = StepVelocity(*a) - StepVelocity(*b);
  p.pointCount = 0;
  for (int k = 0; k < m.getNumContacts() && p.pointCount < kMaxContactPoints; ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    if (!Touches(pt)) continue;
    ContactPoint& out = p.points[static_cast<std::size_t>(p.pointCount++)];
    out.point = ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
    out.normal = ToVec3(pt.m_normalWorldOnB) * towardsA;
    // A pushed point may still show the small gap it had before the solver closed it.
    out.separation = std::min(static_cast<float>(pt.getDistance()), 0.0f);
  }
  // A pair kept by the slop never gets here, so a new pair has a touching point; a pair
  // touching only through another manifold's points is reported with none.
  if (p.pointCount == 0) pending_.pop_back();
}

void ContactTracker::Deliver() {
  delivering_ = true;
  // Hooks cannot add to pending_ (only Collect does), so iterating it is safe.
  for (const Pending& p : pending_) {
    DeliverTo(p, true);
    DeliverTo(p, false);
  }
  delivering_ = false;
}

void ContactTracker::DeliverTo(const Pending& p, bool toA) {
  Collider& self = toA ? *p.a : *p.b;
  Collider& other = toA ? *p.b : *p.a;
  // The collider's memory lives to the end of the frame, but an earlier hook may have taken
  // it out of the world (its id is then 0, or new if it came back).
  if (self.physicsLink().id != (toA ? p.idA : p.idB) || !self.isActiveAndEnabled()) return;
  GameObject& object = *self.gameObject();
  const auto& components = object.components();
  // Components a hook adds to this object do not get this notification.
  const std::size_t count = components.size();
  if (p.trigger) {
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
    }
    return;
  }
  Collision collision;
  collision.gameObject = other.gameObject();
  collision.collider = &other;
  collision.rigidbody = toA ? p.bodyB : p.bodyA;
  collision.thisCollider = &self;
  const float sign = toA ? 1.0f : -1.0f;
  collision.relativeVelocity = p.relativeVelocity * sign;
  collision.contactCount = p.pointCount;
  for (int k = 0; k < p.pointCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    collision.contacts[i] = p.points[i];
    collision.contacts[i].normal *= sign;
  }
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->isActiveAndEnabled()) c->OnCollisionEnter(collision);
  }
}

void ContactTracker::Clear() {
  previous_.clear();
  current_.clear();
  pending_.clear();
}

}  // namespace engine::physics_detail
