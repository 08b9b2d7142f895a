// The racer base: the slow-down after the finish line and the reset at a race set-up.

#include "shell/game_events.h"
#include "tests/velocy_run/racers_fixture.h"
#include "velocy_run/velocy_raptor_ia.h"

namespace velocy_run_test {
namespace {

namespace events = woolisaurs::events;

// Runs one computer raptor, with no path follower attached, through finish and reset. Tests either
// set its public state directly or raise race events, then read its speed, flags, position and
// recorded "Stop" triggers.
class Racer : public RacersFixture {
 protected:
  void SetUp() override {
    rig = Figure("Raptor", nullptr);
    ia = rig.root->AddComponent<woolisaurs::VelocyRaptorIA>();
    ia->anim = rig.anim;
    ia->forward = rig.heading;
    scene.Load();
    Step();
  }
  Rig rig;
  woolisaurs::VelocyRaptorIA* ia = nullptr;
};

// No frame runs between the finish and the checks, so the halt can't wait for an update.
TEST_F(Racer, StopAtRestHaltsInTheCallOfTheFinish) {
  ia->canRun = true;
  ia->currentVelocity = 0.0f;
  ia->FinishLaneReached();
  EXPECT_TRUE(ia->HasFinishRace());
  EXPECT_FALSE(ia->canRun);
  EXPECT_EQ(recorder.Count("Raptor:Stop"), 1);
}

TEST_F(Racer, SlowsByTheDecelerationAndKeepsMovingUntilHalted) {
  ia->desacelerationMultiplier = 2.0f;
  // Equal limits and no variation give a steady 3; the acceleration time is shorter than one
  // frame.
  ia->minVelocity = ia->maxVelocity = 3.0f;
  ia->acelerationTime = 0.01f;
  ia->variationRange = 0.0f;
  events::RaceManager::OnRaceStartedEvent.Raise();
  Step(3);
  ASSERT_FLOAT_EQ(ia->currentVelocity, 3.0f);
  ia->FinishLaneReached();
  int frames = 0;
  const Vec3 before = rig.root->transform()->position();
  bool movedWhileSlowing = false;
  // The 600-frame cap makes a raptor that never halts fail the test instead of hanging it.
  while (ia->canRun && frames < 600) {
    Step();
    ++frames;
    movedWhileSlowing |= rig.root->transform()->position() != before;
  }
  EXPECT_TRUE(movedWhileSlowing);
  // 3.0 of speed lost at 2.0 per second takes 1.5 s, or 90 frames, give or take 3.
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 1.5f, 0.05f);
  EXPECT_EQ(ia->currentVelocity, 0.0f);
  EXPECT_EQ(recorder.Count("Raptor:Stop"), 1);
  const Vec3 halted = rig.root->transform()->position();
  Step(10);
  EXPECT_EQ(rig.root->transform()->position(), halted);
}

TEST_F(Racer, RaceSetUpResetsTheRacer) {
  ia->canRun = true;
  ia->hasFinishRace = true;
  ia->currentVelocity = 2.0f;
  events::RaceManager::OnRaceSettedEvent.Raise(2);
  EXPECT_FALSE(ia->canRun);
  EXPECT_FALSE(ia->HasFinishRace());
  EXPECT_EQ(ia->CurrentVelocity(), 0.0f);
}

}  // namespace
}  // namespace velocy_run_test
