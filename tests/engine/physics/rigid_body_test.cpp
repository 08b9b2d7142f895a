// Bodies in time: force modes, fixed steps from game time, gravity, leaving the world.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::PhysicsWorld;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::Vec3;
using physics_test::ExpectNear;
using physics_test::PhysicsFixture;

// A 2 kg ball of radius 0.5 floating free: its inertia is 2/5·m·r² = 0.2 kg·m².
class FreeBall : public PhysicsFixture {
 protected:
  FreeBall() {
    GameObject* o = scene.CreateObject("probe");
    o->AddComponent<engine::SphereCollider>(0.5f);
    body = o->AddComponent<RigidBody>(RigidBodyDef{.mass = 2.0f, .useGravity = false, .angularDrag = 0.0f});
    scene.Load();
  }
  // Exactly one fixed step of game time.
  void FixedStep() { scene.Tick(PhysicsWorld::kFixedDeltaTime); }

  RigidBody* body;
};

struct PushCase {
  const char* name;
  ForceMode mode;
  int pushes;  // how many times the push is given before the step
  // After the pushes and after one step; a second step must change nothing.
  Vec3 velocityBefore, velocityAfter;
  Vec3 spinBefore, spinAfter;
};
void PrintTo(const PushCase& c, std::ostream* out) { *out << c.name; }

class ForceModes : public FreeBall, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ForceModes, ChangeVelocityAsDocumented) {
  const PushCase& c = GetParam();
  for (int i = 0; i < c.pushes; ++i) {
    body->AddForce({4, 0, 0}, c.mode);
    body->AddTorque({0, 0.1f, 0}, c.mode);
  }
  ExpectNear(body->velocity(), c.velocityBefore, 1e-5f);
  ExpectNear(body->angularVelocity(), c.spinBefore, 1e-5f);
  FixedStep();
  ASSERT_EQ(world->stepCount(), 1);
  ExpectNear(body->velocity(), c.velocityAfter, 1e-5f);
  ExpectNear(body->angularVelocity(), c.spinAfter, 1e-5f);
  FixedStep();
  ExpectNear(body->velocity(), c.velocityAfter, 1e-5f);
  ExpectNear(body->angularVelocity(), c.spinAfter, 1e-5f);
}

// 4 N on 2 kg; 0.1 N·m on 0.2 kg·m². A force over one step is an impulse of F·0.02 s.
INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    ::testing::Values(PushCase{"Impulse", ForceMode::Impulse, 1, {2, 0, 0}, {2, 0, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}},
                      PushCase{"Force", ForceMode::Force, 1, {0, 0, 0}, {0.04f, 0, 0}, {0, 0, 0}, {0, 0.01f, 0}},
                      PushCase{"ForcesSum", ForceMode::Force, 2, {0, 0, 0}, {0.08f, 0, 0}, {0, 0, 0}, {0, 0.02f, 0}}),
    testing_support::CaseName());

TEST_F(FreeBall, LeavingTheWorldForgetsMotionButKeepsWhatWasGivenMeanwhile) {
  body->SetVelocity({1, 0, 0});
  FixedStep();
  GameObject* probe = body->gameObject();
  probe->SetActive(false);
  EXPECT_EQ(body->velocity(), Vec3(0.0f));
  body->AddForce({4, 0, 0}, ForceMode::Impulse);
  body->AddTorque({0, 0.1f, 0}, ForceMode::Impulse);
  probe->SetActive(true);
  ExpectNear(body->velocity(), {2, 0, 0}, 1e-5f);
  ExpectNear(body->angularVelocity(), {0, 0.5f, 0}, 1e-5f);
  const float x = probe->transform()->position().x;
  FixedStep();
  EXPECT_NEAR(probe->transform()->position().x, x + 2.0f * PhysicsWorld::kFixedDeltaTime, 1e-5f);
}

using Stepping = PhysicsFixture;

TEST_F(Stepping, FixedStepsFollowGameTimeAndNothingStepsAtTimeScaleZero) {
  Ground();
  GameObject* ball = Ball("ball", {0, 2, 0});
  scene.Load();

  scene.time().timeScale = 0.0f;
  Step(30);
  EXPECT_EQ(world->stepCount(), 0);
  EXPECT_EQ(ball->transform()->position(), Vec3(0, 2, 0));

  scene.time().timeScale = 1.0f;
  Step(60);
  EXPECT_EQ(world->stepCount(), 50) << "one second of game time";
  scene.time().timeScale = 0.5f;
  Step(60);
  EXPECT_EQ(world->stepCount(), 75);

  scene.time().timeScale = 1.0f;
  scene.Tick(1.0f);  // a hitch runs the capped steps and drops the rest
  EXPECT_EQ(world->stepCount(), 75 + PhysicsWorld::kMaxStepsPerFrame);
  Step(3);
  EXPECT_EQ(world->stepCount(), 75 + PhysicsWorld::kMaxStepsPerFrame + 2);
}

TEST_F(Stepping, NewGravityReachesSleepingBodies) {
  Ground();
  auto* body = Ball("ball", {0, 0.5f, 0})->GetComponent<RigidBody>();
  scene.Load();
  RunSeconds(3.0f);
  ASSERT_TRUE(body->isSleeping());

  world->SetGravity({0, 5, 0});
  EXPECT_EQ(world->gravity(), Vec3(0, 5, 0));
  RunSeconds(0.5f);
  EXPECT_FALSE(body->isSleeping());
  EXPECT_NEAR(body->velocity().y, 2.5f, 0.15f);
}

TEST_F(Stepping, MovingAStaticColliderWakesWhatSleepsOnIt) {
  GameObject* shelf = Ground("shelf");
  auto* body = Ball("ball", {0, 0.5f, 0})->GetComponent<RigidBody>();
  scene.Load();
  RunSeconds(3.0f);
  ASSERT_TRUE(body->isSleeping());

  shelf->transform()->SetPosition({0, -5, 0});  // pulled away from under the ball
  RunSeconds(0.5f);
  EXPECT_LT(body->transform()->position().y, -0.5f);
}

}  // namespace
