#pragma once
// Engine-internal, includes Bullet: only engine/physics sources include this header.
// ContactTracker: finds which collider pairs touch after each step, and tells both objects
// of every pair that was not touching after the step before.
//
// A Bullet manifold exists as soon as two bounding boxes overlap, so "touching" means a
// manifold point at distance <= 0, or one the solver pushed on (a predictive contact that
// stopped a fast body just short of the surface). A pair already touching stays so while a
// point is within kStaySlop: resting contacts jitter around zero and would otherwise begin
// again and again.
// Steady state allocates nothing: the vectors keep their capacity between steps.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collision.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

class ContactTracker {
 public:
  // Metres of separation a touching pair may open before it counts as apart.
  static constexpr float kStaySlop = 0.005f;

  ContactTracker();

  // Reads the manifolds after a step and queues a notification per newly touching pair,
  // copying what the hooks need (delivery may free manifolds).
  void Collect(btDispatcher& dispatcher);
  // Runs the queued OnCollisionEnter / OnTriggerEnter hooks, both objects of each pair, in
  // pair order. Skips colliders that left the world (or left and came back) and components
  // no longer enabled on an active object by then.
  void Deliver();
  // Forgets every touching pair (the world is being emptied).
  void Clear();

 private:
  struct Touching {
    std::uint64_t key;
    const btPersistentManifold* manifold;
  };
  // One new pair; `a` is the collider with the smaller id. Normals point from b to a.
  struct Pending {
    Collider* a;
    Collider* b;
    std::uint32_t idA;
    std::uint32_t idB;
    RigidBody* bodyA;
    RigidBody* bodyB;
    bool trigger;
    Vec3 relativeVelocity;  // a's velocity minus b's, m/s
    int pointCount;
    std::array<ContactPoint, kMaxContactPoints> points;
  };

  void Queue(const btPersistentManifold& manifold);
  static void DeliverTo(const Pending& pending, bool toA);

  // Keys (smaller id << 32 | larger id) touching after the last step, sorted.
  std::vector<std::uint64_t> previous_;
  std::vector<Touching> current_;
  std::vector<Pending> pending_;
  bool delivering_ = false;
};

}  // namespace engine::physics_detail
