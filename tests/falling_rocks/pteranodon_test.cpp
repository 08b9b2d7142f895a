// The pteranodon: its take-off rolls, its flight along the circle, and a hit.

#include <cmath>

#include "falling_rocks/power_up_pteranodon.h"
#include "shell/game_events.h"
#include "tests/falling_rocks/rules_fixture.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::PowerUpPteranodon;
namespace events = woolisaurs::events;

class Pteranodon : public RulesFixture {
 protected:
  void Build(float initialChance, float increment) {
    GameObject* circle = scene.CreateObject("Circle");
    circle->transform()->SetPosition({0.0f, 0.1f, 0.0f});
    GameObject* flyer = scene.CreateObject("Pteranodon", circle);
    flyer->SetTag("Pteranodon");
    flyer->AddComponent<engine::RigidBody>(engine::RigidBodyDef{.kinematic = true});
    flyer->AddComponent<engine::SphereCollider>(0.03f);
    GameObject* rest = scene.CreateObject("Rest");
    rest->transform()->SetPosition({0.0f, -1.0f, 0.0f});
    p = flyer->AddComponent<PowerUpPteranodon>();
    p->pteranodon = scene.CreateObject("Model", flyer);
    p->initialPosition = rest;
    p->flytime = 10.0f;
    p->percentFlytimeClimbing = 0.4f;
    p->speed = 36.0f;
    p->radius = 0.2f;
    p->maxAltitude = 0.08f;
    p->powerAmount = 20;
    p->minShowTime = 1.0f;
    p->maxShowTime = 1.0f;
    p->initialShowProbability = initialChance;
    p->probabilityIncrement = increment;
    scene.Load();
    Step();
  }
  // Advances `seconds` and counts take-offs: a flight beginning, or one jumping back to the
  // take-off point (a second loop starting a flight over mid-way).
  int TakeOffsWithin(float seconds) {
    const auto fromTakeOff = [&] { return glm::length(p->transform()->localPosition() - p->FlightPosition(0.0f)); };
    int takeOffs = 0;
    for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
      const bool flew = p->isActive;
      const float before = fromTakeOff();
      Step();
      if (p->isActive && (!flew || fromTakeOff() < before - 0.05f)) ++takeOffs;
    }
    return takeOffs;
  }
  // Seconds from a game start to take-off, or -1 within `limit`.
  float SecondsToTakeOff(float limit) {
    events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
    for (int f = 1; f <= static_cast<int>(limit * 60.0f); ++f) {
      Step();
      if (p->isActive) return static_cast<float>(f) / 60.0f;
    }
    return -1.0f;
  }

  PowerUpPteranodon* p = nullptr;
};

TEST_F(Pteranodon, HiddenOutOfReachUntilAFlight) {
  Build(1.0f, 0.0f);
  EXPECT_FALSE(p->pteranodon->activeSelf());
  EXPECT_FALSE(p->isActive);
  EXPECT_EQ(p->transform()->localPosition(), Vec3(0.0f, -1.0f, 0.0f));
}

class PteranodonRolls : public Pteranodon, public ::testing::WithParamInterface<int> {};

TEST_P(PteranodonRolls, ChanceGrowsByOneIncrementPerFailedRollSoTheFifthRollAtTheLatestSucceeds) {
  Build(0.0f, 0.25f);
  engine::Random::InitState(static_cast<std::uint64_t>(GetParam()));
  const float seconds = SecondsToTakeOff(6.0f);  // one roll a second
  EXPECT_GT(seconds, 1.9f) << "a chance of 0 never succeeds";
  EXPECT_LE(seconds, 5.02f);
  EXPECT_FLOAT_EQ(p->currentProbability, 0.25f * std::round(seconds - 1.0f));
  // A new game starts the chance over.
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  EXPECT_FLOAT_EQ(p->currentProbability, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PteranodonRolls, ::testing::Range(1, 13),
                         [](const auto& param_info) { return "Seed" + std::to_string(param_info.param); });

TEST_F(Pteranodon, GameOverStopsTheWaitingRoll) {
  Build(1.0f, 0.0f);
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  RunSeconds(0.5f);
  events::FallingRocksManager::OnGameOverEvent.Raise();
  RunSeconds(5.0f);
  EXPECT_FALSE(p->isActive);
}

TEST_F(Pteranodon, GameOverDuringAFlightLeavesNoTakeOffLoopAndTheNextGameRunsExactlyOne) {
  Build(1.0f, 0.0f);  // takes off 1 s after every game start and after every flight
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  RunSeconds(2.0f);
  ASSERT_TRUE(p->isActive);
  events::FallingRocksManager::OnGameOverEvent.Raise();
  EXPECT_FALSE(p->isActive);
  EXPECT_EQ(TakeOffsWithin(15.0f), 0) << "flew outside a game";

  // Again game over mid-flight, then a new game before that flight's time is up: its one
  // loop makes whole flights, one flytime apart.
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  RunSeconds(2.0f);
  events::FallingRocksManager::OnGameOverEvent.Raise();
  RunSeconds(1.0f);
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  EXPECT_EQ(TakeOffsWithin(1.1f), 1);
  EXPECT_EQ(TakeOffsWithin(9.8f), 0) << "a second loop cut the flight short";
  EXPECT_TRUE(p->isActive);
  EXPECT_EQ(TakeOffsWithin(12.0f), 1);
  events::FallingRocksManager::OnGameOverEvent.Raise();
  EXPECT_EQ(TakeOffsWithin(25.0f), 0);
}

TEST_F(Pteranodon, ClosingTheActivityMidFlightPutsItBackToRestHidden) {
  Build(1.0f, 0.0f);
  events::Manager::OnGameStartedEvent.Raise(woolisaurs::GameIndex::FallingRocks);
  RunSeconds(3.0f);
  ASSERT_TRUE(p->isActive);
  GameObject* activity = p->gameObject()->parent();
  activity->SetActive(false);
  Step();
  activity->SetActive(true);
  Step();
  EXPECT_FALSE(p->isActive);
  EXPECT_FALSE(p->pteranodon->activeSelf());
  EXPECT_EQ(p->transform()->localPosition(), Vec3(0.0f, -1.0f, 0.0f));
  // Not hittable before a game, and nothing takes off until one starts.
  Touch(p, Tagged("Projectile"));
  EXPECT_EQ(events.Count("PowerUpPteranodon.OnPteranodonHit"), 0);
  EXPECT_EQ(TakeOffsWithin(15.0f), 0);
}

TEST_F(Pteranodon, FlightClimbsWhileCirclingThenHoldsItsHeight) {
  Build(1.0f, 0.0f);
  // The formulas: starts at (0, 0, r) facing +X, half height halfway up the climb.
  EXPECT_EQ(p->FlightPosition(0.0f), Vec3(0.0f, 0.0f, 0.2f));
  EXPECT_FLOAT_EQ(p->FlightYaw(0.0f), 90.0f);
  EXPECT_NEAR(p->FlightPosition(2.0f).y, 0.04f, 1e-6f);
  EXPECT_FLOAT_EQ(p->FlightPosition(4.0f).y, 0.08f);
  EXPECT_FLOAT_EQ(p->FlightPosition(9.0f).y, 0.08f);
  const Vec3 quarter = p->FlightPosition(2.5f);  // 90 degrees round
  EXPECT_NEAR(quarter.x, 0.2f, 1e-6f);
  EXPECT_NEAR(quarter.z, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(p->FlightYaw(2.5f), 180.0f);

  // The flyer follows them, and is hidden again after flytime.
  p->ShowPteranodon();
  EXPECT_TRUE(p->pteranodon->activeSelf());
  RunSeconds(2.0f);
  const float t = 2.0f;
  const Vec3 at = p->transform()->localPosition();
  EXPECT_NEAR(glm::length(at - p->FlightPosition(t)), 0.0f, 0.004f);
  EXPECT_NEAR(std::hypot(at.x, at.z), 0.2f, 1e-5f);
  RunSeconds(8.1f);
  EXPECT_FALSE(p->isActive);
  EXPECT_FALSE(p->pteranodon->activeSelf());
}

TEST_F(Pteranodon, HitHidesItAtOnceAndGivesItsPowerOnce) {
  Build(1.0f, 0.0f);
  p->ShowPteranodon();
  RunSeconds(1.0f);
  Touch(p, Tagged("Rock"));  // only shots count
  EXPECT_TRUE(p->isActive);
  Touch(p, Tagged("Projectile"));
  Touch(p, Tagged("Projectile"));
  EXPECT_EQ(events.Of("PowerUpPteranodon.OnPteranodonHit"),
            (std::vector<std::string>{"PowerUpPteranodon.OnPteranodonHit(20)"}));
  EXPECT_FALSE(p->pteranodon->activeSelf());
  EXPECT_EQ(p->transform()->localPosition(), Vec3(0.0f, -1.0f, 0.0f));
  RunSeconds(0.5f);
  EXPECT_EQ(p->transform()->localPosition(), Vec3(0.0f, -1.0f, 0.0f)) << "the flight ended with the hit";
}

}  // namespace
}  // namespace falling_rocks_test
