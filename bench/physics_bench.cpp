// Cost of the engine's physics layer: one 1/60 s frame of a scene where 200 balls fall onto
// a ground slab, against the same balls in a Bullet world driven directly with the same
// fixed steps. BM_PhysicsFrameEngineOverBare runs both side by side and reports our time
// over bare Bullet's as "ratio". Frames report heap allocations per frame in steady state,
// every malloc, Bullet's included ("allocs/frame"); it must be 0. Both worlds share the
// engine's pool for Bullet's blocks (installed for the whole process).
//
// Each figure is taken twice: with the balls at the root, and with them three parents deep
// (moved and turned, unit scale) as the game's bodies sit under the image target, the
// diorama and the activity's root; their world poses, and so Bullet's work, are the same.
//
// The balls are dropped again every two seconds so that they land, roll and collide, and
// never fall asleep (a sleeping pile would cost nothing to step).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

constexpr int kBalls = 200;
constexpr float kRadius = 0.25f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = engine::PhysicsWorld::kFixedDeltaTime;
constexpr int kCycleFrames = 120;
constexpr float kFriction = 0.6f;  // the collider default

// A 20 x 10 grid of columns 0.6 m apart, at staggered heights so the landings spread out.
Vec3 DropPosition(int i) {
  const float x = -5.7f + 0.6f * static_cast<float>(i % 20);
  const float z = -2.7f + 0.6f * static_cast<float>(i / 20);
  const float y = 1.0f + 0.35f * static_cast<float>(i % 7);
  return Vec3(x, y, z);
}

class LandingCounter : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& /*collision*/) override { ++landings; }
  long landings = 0;
};

// The scene as the game would build it.
struct EngineWorld {
  explicit EngineWorld(int parentDepth = 0) {
    physics = scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::GameObject* ground = scene.CreateObject("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>(Vec3(40, 1, 40));
    counter = ground->AddComponent<LandingCounter>();
    engine::GameObject* parent = nullptr;
    for (int d = 0; d < parentDepth; ++d) {
      parent = scene.CreateObject("parent", parent);
      parent->transform()->SetLocalPosition(Vec3(0.1f * static_cast<float>(d + 1), 0.05f, -0.1f));
      parent->transform()->SetLocalEulerAngles(Vec3(0.0f, 15.0f, 0.0f));
    }
    for (int i = 0; i < kBalls; ++i) {
      engine::GameObject* ball = scene.CreateObject("ball", parent);
      ball->transform()->SetPosition(DropPosition(i));
      ball->AddComponent<engine::SphereCollider>(kRadius);
      bodies.push_back(ball->AddComponent<engine::RigidBody>());
    }
    scene.Load();
  }
  void Frame() {
    if (frame++ % kCycleFrames == 0) {
      for (int i = 0; i < kBalls; ++i) {
        engine::RigidBody* body = bodies[static_cast<std::size_t>(i)];
        body->transform()->SetPositionAndRotation(DropPosition(i), engine::QuatIdentity());
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
      }
    }
    scene.Tick(kFrame);
  }

  engine::Scene scene;
  engine::PhysicsWorld* physics = nullptr;
  LandingCounter* counter = nullptr;
  std::vector<engine::RigidBody*> bodies;
  long frame = 0;
};

// The same balls, ground and materials, written against Bullet directly.
struct BareWorld {
  BareWorld() {
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
    groundBody.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    groundBody.setFriction(kFriction);
    world.addRigidBody(&groundBody);
    // The default angular drag of 0.05/s as Bullet damping at a 0.02 s step.
    const auto angularDamping = static_cast<btScalar>(1.0 - std::pow(1.0 + 0.05 * kStep, -1.0 / kStep));
    for (int i = 0; i < kBalls; ++i) {
      auto shape = std::make_unique<btSphereShape>(kRadius);
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      auto body =
          std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape.get(), inertia));
      body->setFriction(kFriction);
      body->setDamping(0, angularDamping);
      body->setWorldTransform(Drop(i));
      world.addRigidBody(body.get());
      shapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
  }
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(&groundBody);
  }
  static btTransform Drop(int i) {
    const Vec3 p = DropPosition(i);
    return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
  }
  void Frame() {
    if (frame++ % kCycleFrames == 0) {
      for (int i = 0; i < kBalls; ++i) {
        btRigidBody& b = *bodies[static_cast<std::size_t>(i)];
        b.setWorldTransform(Drop(i));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.activate();
      }
    }
    accumulator += kFrame;
    for (int n = 0; accumulator >= kStep && n < engine::PhysicsWorld::kMaxStepsPerFrame; ++n) {
      accumulator -= kStep;
      world.stepSimulation(kStep, 0, kStep);
    }
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(20, 0.5f, 20)};
  btRigidBody groundBody{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape)};
  std::vector<std::unique_ptr<btSphereShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  double accumulator = 0.0;
  long frame = 0;
};

// Frames per iteration, with allocations per frame after one whole warm-up cycle (first-use
// growth of internal arrays is not steady state).
template <class World>
void RunFrames(benchmark::State& state, World& w) {
  for (int i = 0; i < kCycleFrames; ++i) w.Frame();
  const std::uint64_t ours = AllocationCount();
  for (auto _ : state) w.Frame();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - ours) / frames;
}

void BM_PhysicsFrameEngine(benchmark::State& state) {
  auto w = std::make_unique<EngineWorld>(static_cast<int>(state.range(0)));
  RunFrames(state, *w);
  state.counters["landings/cycle"] =
      static_cast<double>(w->counter->landings) * kCycleFrames / static_cast<double>(w->frame);
}
BENCHMARK(BM_PhysicsFrameEngine)->ArgName("parents")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrameBareBullet(benchmark::State& state) {
  auto w = std::make_unique<BareWorld>();
  RunFrames(state, *w);
}
BENCHMARK(BM_PhysicsFrameBareBullet)->Unit(benchmark::kMicrosecond);

// Both worlds run the same whole cycles in turn, so load changes on the machine hit both.
// One iteration is one cycle of each.
void BM_PhysicsFrameEngineOverBare(benchmark::State& state) {
  auto ours = std::make_unique<EngineWorld>(static_cast<int>(state.range(0)));
  auto bare = std::make_unique<BareWorld>();
  for (int i = 0; i < kCycleFrames; ++i) {
    ours->Frame();
    bare->Frame();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{};
  Clock::duration bareTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kCycleFrames; ++i) ours->Frame();
    const auto t1 = Clock::now();
    for (int i = 0; i < kCycleFrames; ++i) bare->Frame();
    const auto t2 = Clock::now();
    oursTime += t1 - t0;
    bareTime += t2 - t1;
  }
  // Both worlds are in the same phase of the same cycle: equal work shows as equal poses.
  double divergence = 0.0;
  for (int i = 0; i < kBalls; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const btVector3& p = bare->bodies[k]->getWorldTransform().getOrigin();
    const Vec3 d = ours->bodies[k]->transform()->position() - Vec3(p.x(), p.y(), p.z());
    divergence = std::max(divergence, static_cast<double>(glm::length(d)));
  }
  state.counters["max_divergence_m"] = divergence;
  const double frames = static_cast<double>(state.iterations()) * kCycleFrames;
  state.counters["ratio"] = std::chrono::duration<double>(oursTime) / std::chrono::duration<double>(bareTime);
  state.counters["engine_us/frame"] = std::chrono::duration<double, std::micro>(oursTime).count() / frames;
  state.counters["bare_us/frame"] = std::chrono::duration<double, std::micro>(bareTime).count() / frames;
}
BENCHMARK(BM_PhysicsFrameEngineOverBare)
    ->ArgName("parents")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
