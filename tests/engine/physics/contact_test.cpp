// Contact and trigger reports: what begins, who is told, and hooks that tear objects down.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::SphereCollider;
using engine::Vec3;
using physics_test::ExpectNear;
using physics_test::PhysicsFixture;
using Lines = std::vector<std::string>;

// The tests don't depend on which side is told first. Sorting keeps duplicates, so comparing with
// an exact list still catches a report that came twice.
Lines Sorted(Lines lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The body may be added before or after its collider; either way the ball must fall.
enum class Order { ColliderFirst, BodyFirst };
const char* OrderName(Order order) { return order == Order::ColliderFirst ? "ColliderFirst" : "BodyFirst"; }
// GoogleTest finds this overload by argument type and prints the name instead of a bare number
// when a case fails.
void PrintTo(Order order, std::ostream* out) { *out << OrderName(order); }

class DroppedBall : public PhysicsFixture, public ::testing::WithParamInterface<Order> {};

// Both orders must give the same result: a collider picks up a body added later, and a body picks
// up a collider added later.
TEST_P(DroppedBall, TellsBothSidesOnceAndComesToRest) {
  GameObject* ground = Ground();
  auto* groundLog = Log(ground);
  GameObject* ball = scene.CreateObject("ball");
  ball->transform()->SetPosition({0, 2, 0});
  RigidBody* body = nullptr;
  if (GetParam() == Order::ColliderFirst) {
    ball->AddComponent<SphereCollider>(0.5f);
    body = ball->AddComponent<RigidBody>();
  } else {
    body = ball->AddComponent<RigidBody>();
    ball->AddComponent<SphereCollider>(0.5f);
  }
  auto* ballLog = Log(ball);
  scene.Load();

  RunSeconds(3.0f);  // falls for about 0.55 s, then rests (jitter must not begin it again)
  // The list is compared after the ball has been resting for over two seconds, so one line per
  // side means that a lasting contact isn't reported again.
  EXPECT_EQ(Sorted(journal.lines), (Lines{"ball:Collision:ground", "ground:Collision:ball"}));
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);

  // Dropped 1.5 m: it meets the ground at about 5.4 m/s.
  const float landing = std::sqrt(2.0f * 9.81f * 1.5f);
  // The reports are optional until a hook has run, so this has to stop the test before they are
  // dereferenced.
  ASSERT_TRUE(ballLog->last && groundLog->last);
  const Collision& toBall = *ballLog->last;
  EXPECT_EQ(toBall.collider, ground->GetComponent<Collider>());
  EXPECT_EQ(toBall.thisCollider, ball->GetComponent<Collider>());
  // rigidbody is the other side's body. The ground has none, so the ball gets null, while the
  // ground's report below names the ball's body.
  EXPECT_EQ(toBall.rigidbody, nullptr);
  // The velocity is that of the side being told minus the other's: about -5.4 for the ball and
  // +5.4 for the ground. It is the speed on arrival, although the ball has long stopped by now.
  // The tolerance leaves room for one fixed step of gravity, about 0.2 m/s.
  EXPECT_NEAR(toBall.relativeVelocity.y, -landing, 0.3f);
  ASSERT_GE(toBall.contactCount, 1);
  // The normal points from the other object towards the one being told, so the two sides see
  // opposite signs.
  ExpectNear(toBall.contacts[0].normal, {0, 1, 0}, 1e-3f);
  EXPECT_NEAR(toBall.contacts[0].point.y, 0.0f, 0.02f);
  // Zero or less means touching or overlapping.
  EXPECT_LE(toBall.contacts[0].separation, 0.0f);

  const Collision& toGround = *groundLog->last;
  EXPECT_EQ(toGround.rigidbody, body);
  EXPECT_EQ(toGround.thisCollider, ground->GetComponent<Collider>());
  EXPECT_NEAR(toGround.relativeVelocity.y, landing, 0.3f);
  ExpectNear(toGround.contacts[0].normal, {0, -1, 0}, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, DroppedBall, ::testing::Values(Order::ColliderFirst, Order::BodyFirst),
                         [](const auto& param_info) { return std::string(OrderName(param_info.param)); });

using Contacts = PhysicsFixture;

// Neither side is dynamic: a trigger has to notice a kinematic body even where no collision
// response is possible.
TEST_F(Contacts, KinematicBoxMovedThroughStaticTriggerEntersOnceForBoth) {
  GameObject* gate = scene.CreateObject("gate");
  gate->AddComponent<BoxCollider>(Vec3(1, 2, 1))->SetTrigger(true);
  Log(gate);
  GameObject* mover = scene.CreateObject("mover");
  mover->transform()->SetPosition({-3, 0, 0});
  mover->AddComponent<BoxCollider>(Vec3(0.5f));
  mover->AddComponent<RigidBody>(RigidBodyDef{.kinematic = true});
  Log(mover);
  scene.Load();

  // 3 m/s for 2 s: into the gate, through it, and out of the far side.
  for (int i = 0; i < 120; ++i) {
    // The mover's half width is 0.25 and the gate's is 0.5, so they overlap from x = -0.75 to x =
    // 0.75. The path runs from -3 to 3, and the many steps spent inside must add no further lines.
    mover->transform()->Translate({0.05f, 0, 0}, true);
    Step();
  }
  EXPECT_EQ(Sorted(journal.lines), (Lines{"gate:Trigger:mover", "mover:Trigger:gate"}));
}

TEST_F(Contacts, KinematicBodyMovedByTransformPushesAndReportsOnce) {
  Ground();
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  Log(ball);
  GameObject* paddle = scene.CreateObject("paddle");
  paddle->transform()->SetPosition({-1, 0.5f, 0});  // resting on the ground: no report for that
  paddle->AddComponent<BoxCollider>(Vec3(0.2f, 1, 2));
  auto* paddleBody = paddle->AddComponent<RigidBody>(RigidBodyDef{.kinematic = true});
  Log(paddle);
  scene.Load();
  // Lets the ball settle on the ground first. The paddle's face is at x = -0.9 and the ball's near
  // side at -0.5, so they don't touch yet.
  Step(10);

  // One move per fixed step, so every step sees the same 3 m/s.
  for (int i = 0; i < 35; ++i) {
    paddle->transform()->Translate({0.06f, 0, 0}, true);
    // Ticks by exactly one fixed step. With a shorter frame time some frames would run no step,
    // and a later step would then see two moves at once, twice the speed.
    scene.Tick(engine::PhysicsWorld::kFixedDeltaTime);
  }
  // Filtered by name because the ball and the ground have reported each other too. A line about
  // the paddle and the ground would still show up here.
  EXPECT_EQ(Sorted(LinesAbout("paddle")), (Lines{"ball:Collision:paddle", "paddle:Collision:ball"}));
  // The paddle's face ends at x = 1.2; the ball was shoved ahead of it, not passed through.
  EXPECT_GT(ball->transform()->position().x, 1.5f);
  // Nobody set this velocity. It comes from the transform's movement, 0.06 m in a step of 0.02 s,
  // and it is what gives the paddle its push.
  EXPECT_NEAR(paddleBody->velocity().x, 3.0f, 0.01f);
}

// The exact list below also proves what is absent: no line pairs the ball with its own sensor,
// though the two overlap all the time.
TEST_F(Contacts, ColliderOnAChildOfABodyRidesAlongAndNeverMeetsItsBody) {
  Log(Ground());
  GameObject* ball = Ball("ball", {0, 2, 0});
  Log(ball);
  GameObject* sensor = scene.CreateObject("sensor", ball);
  sensor->AddComponent<BoxCollider>(Vec3(1.2f))->SetTrigger(true);  // reaches below the ball
  Log(sensor);
  scene.Load();
  RunSeconds(2.0f);

  EXPECT_EQ(Sorted(journal.lines), (Lines{"ball:Collision:ground", "ground:Collision:ball", "ground:Trigger:sensor",
                                          "sensor:Trigger:ground"}));
  // The sensor reaches 0.6 below the ball's centre. A height of 0.5 shows that it holds nothing up
  // and that the ball rests on its own sphere.
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
  // The body of a parent doesn't count as attached to a child's collider.
  EXPECT_EQ(sensor->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

// Bodies under one parent (the game's bodies share an activity root) meet each other; a
// collider two levels below a body never meets that body, but meets its sibling.
TEST_F(Contacts, SiblingsUnderOneParentMeetAndADeepChildNeverMeetsItsAncestor) {
  Log(Ground());
  GameObject* root = scene.CreateObject("root");
  root->transform()->SetPosition({1, 0, 0});
  root->transform()->SetEulerAngles({0, 30, 0});
  GameObject* low = Ball("low", {1, 0.5f, 0});
  GameObject* high = Ball("high", {1, 2.0f, 0});
  low->transform()->SetParent(root->transform(), true);
  high->transform()->SetParent(root->transform(), true);
  Log(low);
  Log(high);
  GameObject* mount = scene.CreateObject("mount", high);
  GameObject* sensor = scene.CreateObject("sensor", mount);
  sensor->AddComponent<BoxCollider>(Vec3(1.2f))->SetTrigger(true);  // reaches into the low ball
  Log(sensor);
  scene.Load();
  RunSeconds(2.0f);

  EXPECT_EQ(Sorted(journal.lines), (Lines{"ground:Collision:low", "high:Collision:low", "low:Collision:ground",
                                          "low:Collision:high", "low:Trigger:sensor", "sensor:Trigger:low"}));
  EXPECT_NEAR(high->transform()->position().y, 1.5f, 0.02f);
}

// Colliders switched off leave the world: rays miss them and nothing lands on them.
struct SwitchCase {
  const char* name;
  // A plain function pointer, so the lambdas in the list of cases can't capture anything.
  void (*set)(GameObject& ground, bool on);
};
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SwitchedOffGround : public PhysicsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchedOffGround, IsNotHitAndReportsNothingUntilBack) {
  GameObject* ground = Ground();
  Log(ground);
  GameObject* ball = Ball("ball", {0, 2, 0});
  Log(ball);
  scene.Load();
  // Switched off after Load, so the ground is taken out of a world that already holds it.
  GetParam().set(*ground, false);

  // The ray goes down at x = 3, clear of the ball at x = 0, so the ground is all it could hit.
  EXPECT_FALSE(world->Raycast({3, 5, 0}, {0, -1, 0}, 10.0f));
  EXPECT_EQ(world->objectCount(), 1u);
  RunSeconds(1.0f);
  EXPECT_TRUE(journal.lines.empty());
  // A second of free fall covers about 4.9 m, from y = 2 to roughly -2.9, well past the limit.
  EXPECT_LT(ball->transform()->position().y, -1.5f) << "the ball must have fallen through";

  GetParam().set(*ground, true);
  // No step runs in between: a collider that is switched back on can be hit by rays at once.
  const auto hit = world->Raycast({3, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, ground);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SwitchedOffGround,
    ::testing::Values(SwitchCase{"ColliderDisabled",
                                 [](GameObject& g, bool on) { g.GetComponent<Collider>()->SetEnabled(on); }},
                      SwitchCase{"ObjectDeactivated", [](GameObject& g, bool on) { g.SetActive(on); }}),
    testing_support::CaseName());

// Hooks that take objects out of the world while other reports of the same step are queued.
enum class HookAction { DestroySelf, DestroyOther, DestroyBoth, DeactivateSelf, DeactivateOther, DisableOwnCollider };

// Writes its line before it acts, while both objects are still there to give their names. The
// balls carry this instead of a ContactLog, so each line that begins with a ball's name comes from
// here.
class Reactor : public engine::Component {
 public:
  Reactor(testing_support::Journal* journal, HookAction action) : journal_(journal), action_(action) {}
  void OnCollisionEnter(const Collision& collision) override {
    journal_->Add(gameObject()->name() + ":Collision:" + collision.gameObject->name());
    GameObject* other = collision.gameObject;
    switch (action_) {
      case HookAction::DestroySelf:
        scene().Destroy(gameObject());
        break;
      case HookAction::DestroyOther:
        scene().Destroy(other);
        break;
      case HookAction::DestroyBoth:
        // The other object goes first, as gameObject() is still needed for the second call.
        scene().Destroy(other);
        scene().Destroy(gameObject());
        break;
      case HookAction::DeactivateSelf:
        gameObject()->SetActive(false);
        break;
      case HookAction::DeactivateOther:
        other->SetActive(false);
        break;
      case HookAction::DisableOwnCollider:
        gameObject()->GetComponent<Collider>()->SetEnabled(false);
        break;
    }
  }

 private:
  testing_support::Journal* journal_;
  HookAction action_;
};

struct HookCase {
  const char* name;
  HookAction action;
  // The ground is told first in each pair (it joined the world first).
  long groundReports;
  // Counted from four objects, the ground and three balls. A body without a collider still counts,
  // so DisableOwnCollider stays at 4.
  std::size_t objectsAfter;
};
void PrintTo(const HookCase& c, std::ostream* out) { *out << c.name; }

class TearDownInHook : public PhysicsFixture, public ::testing::WithParamInterface<HookCase> {};

// All contacts of a step are queued before the hooks run. If the first ball removes the ground,
// the ground has been told once and its two later reports are dropped, yet the other balls still
// hear of their landing.
TEST_P(TearDownInHook, LaterReportsSkipWhatLeftAndNothingDangles) {
  const HookCase& c = GetParam();
  Log(Ground());
  std::vector<GameObject*> balls;
  for (int i = 0; i < 3; ++i) {
    // Side by side at one height: all three land in the same step.
    GameObject* ball = Ball("ball" + std::to_string(i), {-2.0f + 2.0f * static_cast<float>(i), 1.5f, 0});
    ball->AddComponent<Reactor>(&journal, c.action);
    balls.push_back(ball);
  }
  scene.Load();
  RunSeconds(2.0f);

  auto count = [&](const std::string& prefix) {
    return std::count_if(journal.lines.begin(), journal.lines.end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
  };
  // The colon keeps this to lines where the ground is the one being told. The balls' prefix has no
  // colon, because a digit follows the name.
  EXPECT_EQ(count("ground:"), c.groundReports);
  EXPECT_EQ(count("ball"), 3) << "each ball is told once, whatever the others did";
  EXPECT_EQ(world->objectCount(), c.objectsAfter);
}

INSTANTIATE_TEST_SUITE_P(Physics, TearDownInHook,
                         ::testing::Values(HookCase{"DestroySelf", HookAction::DestroySelf, 3, 1},
                                           HookCase{"DestroyOther", HookAction::DestroyOther, 1, 3},
                                           HookCase{"DestroyBoth", HookAction::DestroyBoth, 1, 0},
                                           HookCase{"DeactivateSelf", HookAction::DeactivateSelf, 3, 1},
                                           HookCase{"DeactivateOther", HookAction::DeactivateOther, 1, 3},
                                           // Each ball keeps falling as a body without a collider.
                                           HookCase{"DisableOwnCollider", HookAction::DisableOwnCollider, 3, 4}),
                         testing_support::CaseName());

}  // namespace
