// The player's raptor: the tap-speed rule, the first taps of a run, the stamp queue, the
// finish line, endless mode's doubled run, and the T-Rex's catch.

#include <set>

#include <glm/glm.hpp>

#include "shell/game_events.h"
#include "tests/support/counting_new.h"
#include "tests/velocy_run/racers_fixture.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace velocy_run_test {
namespace {

using woolisaurs::VelocyrunVelocyraptor;
namespace events = woolisaurs::events;

// Presses the run buttons inside a frame, before the raptor's update, with that frame's
// clock: where the screen's buttons press them in the game.
class Tapper : public engine::Component {
 public:
  VelocyrunVelocyraptor* raptor = nullptr;
  int every = 0;      // frames between taps; 0: idle
  int remaining = 0;  // taps still to make
  bool left = true;   // the next tap
  void Update() override {
    if (remaining <= 0 || every <= 0 || frame_++ % every != 0) return;
    if (left) {
      raptor->OnLeftButtonClick();
    } else {
      raptor->OnRightButtonClick();
    }
    left = !left;
    --remaining;
  }
  void Begin(int taps, int frames, bool leftFirst = true) {
    remaining = taps;
    every = frames;
    left = leftFirst;
    frame_ = 0;
  }

 private:
  int frame_ = 0;
};

class PlayerRaptor : public RacersFixture {
 protected:
  void SetUp() override {
    // Updated before the raptor: created first.
    tapper = scene.CreateObject("Tapper")->AddComponent<Tapper>();
    rig = Figure("Player", nullptr);
    p = rig.root->AddComponent<VelocyrunVelocyraptor>();
    p->anim = rig.anim;
    p->forward = rig.heading;
    p->desacelerationMultiplier = 2.0f;
    tapper->raptor = p;
    scene.Load();
    // Start fills the queue with stale stamps. A 1/64 s first frame keeps the clock on
    // exact binary fractions for tests that tick 1/64 s frames.
    scene.Tick(1.0f / 64.0f);
  }
  void StartRace() {
    events::RaceManager::OnRaceSettedEvent.Raise(1);
    events::RaceManager::OnRaceStartedEvent.Raise();
  }
  // Taps left, right, left... `taps` times, `every` frames apart, starting with `left`.
  void Alternate(int taps, int every, bool left = true) {
    for (int i = 0; i < taps; ++i) {
      if ((i % 2 == 0) == left) {
        p->OnLeftButtonClick();
      } else {
        p->OnRightButtonClick();
      }
      if (i + 1 < taps) Step(every);
    }
  }
  Rig rig;
  VelocyrunVelocyraptor* p = nullptr;
  Tapper* tapper = nullptr;
};

TEST_F(PlayerRaptor, AlternatingEveryQuarterSecondSwingsBetween115And0775) {
  StartRace();
  Step(15);
  tapper->Begin(12, 15);  // 0.25 s between taps, the last one right
  Step(11 * 15 + 1);
  EXPECT_NEAR(p->currentVelocity, 1.15f, 0.01f);  // in the frame of a tap
  Step(14);
  // The last update before the next tap: at 60 frames a second it lags the climb by one
  // frame (0.025 of speed); the interval reaches 0.625 at the end of that frame.
  EXPECT_NEAR(p->currentVelocity, 0.775f, 0.03f);
  EXPECT_EQ(p->clicksPerSecond, 2.0f);
  EXPECT_NEAR(p->deltaTimeLastClicks, 0.625f, 0.01f);
}

TEST_F(PlayerRaptor, StoppingTappingStandsTheRaptorStillWithItsAnimationFrozen) {
  StartRace();
  Step(15);
  Alternate(8, 15);
  RunSeconds(1.1f);
  EXPECT_EQ(p->currentVelocity, 0.0f);
  EXPECT_TRUE(p->canRun);
  EXPECT_EQ(rig.anim->speed(), 0.0f);
  const Vec3 at = rig.root->transform()->position();
  Step(10);
  EXPECT_EQ(rig.root->transform()->position(), at);
}

TEST_F(PlayerRaptor, FirstTapsOfARun) {
  // Left first, 0.4 s after the start signal: the interval is measured from the signal.
  StartRace();
  Step(24);
  p->OnLeftButtonClick();
  EXPECT_NEAR(p->deltaTimeLastClicks, 0.4f, 1e-3f);
  Step();
  EXPECT_NEAR(p->currentVelocity, 0.6f + 1.0f / 5.0f, 0.04f);

  // Right first: no left tap since the reset, so no interval and no speed.
  RunSeconds(1.5f);  // the earlier stamp leaves the last second, its interval has climbed
  StartRace();
  p->OnRightButtonClick();
  Step(10);
  EXPECT_EQ(p->deltaTimeLastClicks, 0.0f);
  EXPECT_EQ(p->currentVelocity, 0.0f);
  p->OnLeftButtonClick();
  EXPECT_GT(p->deltaTimeLastClicks, 0.0f);
}

TEST_F(PlayerRaptor, ASecondTapOfTheSameButtonIsIgnored) {
  StartRace();
  Step(30);
  p->OnLeftButtonClick();
  const float stamp = p->lastTimes.back();
  Step(5);
  p->OnLeftButtonClick();
  p->OnLeftButtonClick();
  EXPECT_EQ(p->buttonToClick, 1);
  EXPECT_EQ(p->lastTimes.back(), stamp);
  Step();
  EXPECT_EQ(p->clicksPerSecond, 1.0f);
  p->OnRightButtonClick();
  const float right = p->timeRightClick;
  Step(5);
  p->OnRightButtonClick();
  EXPECT_EQ(p->timeRightClick, right);
}

// Taps at one instant measure an interval of 0: until it climbs again at the frame's end,
// the speed is the bare stamp count, not divided.
TEST_F(PlayerRaptor, LeftAndRightAtOneInstantGiveTheBareStampCount) {
  StartRace();
  Step(30);
  p->OnLeftButtonClick();
  p->OnRightButtonClick();
  EXPECT_EQ(p->deltaTimeLastClicks, 0.0f);
  p->Update();
  EXPECT_EQ(p->currentVelocity, 1.0f);
  Step();
  EXPECT_GT(p->deltaTimeLastClicks, 0.0f);
  Step();
  // Then the usual rule: nearly the whole alternation term plus one stamp over 5.
  EXPECT_NEAR(p->currentVelocity, 1.2f, 0.05f);
}

TEST_F(PlayerRaptor, ALongPauseIsCappedAtOneAndAddsNothing) {
  StartRace();
  Step(30);
  p->OnLeftButtonClick();
  RunSeconds(2.0f);
  p->OnRightButtonClick();
  EXPECT_EQ(p->deltaTimeLastClicks, 1.0f);
  Step();
  EXPECT_NEAR(p->currentVelocity, 0.0f, 1e-6f);  // the left stamp is 2 s old
}

TEST_F(PlayerRaptor, TheStampQueueHoldsTwentyAndCountsTheLastSecond) {
  EXPECT_EQ(p->lastTimes.size(), 20u);
  StartRace();
  // 8 taps a second on 1/64 s frames, so that every stamp is an exact binary fraction:
  // 4 left stamps lie in the last second, 5 at the frames where the oldest is exactly 1 s old.
  constexpr float kFrame64 = 1.0f / 64.0f;
  // Long enough for hundreds of stamps to pass through the queue.
  tapper->Begin(600, 8);
  int fours = 0, fives = 0, others = 0;
  for (int f = 0; f < 600 * 8; ++f) {
    // Once the queue is full, a tap drops the oldest stamp in place.
    testing_support::CountAllocations(f >= 16 * 8);
    scene.Tick(kFrame64);
    if (f < 16 * 8) continue;
    const float c = p->clicksPerSecond;
    (c == 4.0f ? fours : c == 5.0f ? fives : others) += 1;
  }
  testing_support::CountAllocations(false);
  EXPECT_EQ(testing_support::CountedAllocations(), 0);
  EXPECT_EQ(p->lastTimes.size(), 20u);
  EXPECT_GT(fours, 0);
  EXPECT_GT(fives, 0);
  EXPECT_EQ(others, 0);
}

TEST_F(PlayerRaptor, TapsAreIgnoredBeforeTheStartAndAfterACatch) {
  p->OnLeftButtonClick();
  EXPECT_EQ(p->buttonToClick, 0);
  StartRace();
  Step(20);
  Alternate(6, 15);
  events::TRexIA::OnTRexCachedPlayer.Raise();
  EXPECT_FALSE(p->canRun);
  EXPECT_EQ(p->currentVelocity, 0.0f);
  EXPECT_EQ(rig.anim->speed(), 1.0f);
  EXPECT_EQ(recorder.Count("Player:Stop"), 1);
  p->OnRightButtonClick();
  p->OnLeftButtonClick();
  EXPECT_EQ(p->buttonToClick, 0);
}

TEST_F(PlayerRaptor, CrossingTheLineStopsFollowingTheTapsAndHalts) {
  StartRace();
  Step(15);
  Alternate(8, 15);
  Step();
  const float atLine = p->currentVelocity;
  ASSERT_GT(atLine, 0.5f);
  p->FinishLaneReached();
  Alternate(4, 15, false);  // taps still come in
  EXPECT_LT(p->currentVelocity, atLine);
  RunSeconds(1.0f);
  EXPECT_FALSE(p->canRun);
  EXPECT_EQ(p->currentVelocity, 0.0f);
  EXPECT_EQ(rig.anim->speed(), 1.0f);
  EXPECT_EQ(recorder.Count("Player:Stop"), 1);
}

// Endless mode raises the race start and then the endless start: two runs move the raptor
// side by side, twice the distance of a race with the same taps and divisor.
TEST_F(PlayerRaptor, EndlessRunCoversTwiceTheDistanceOfARace) {
  auto distance = [&](bool endless) {
    events::RaceManager::OnRaceSettedEvent.Raise(1);
    rig.root->transform()->SetPosition(Vec3(0.0f));
    events::RaceManager::OnRaceStartedEvent.Raise();
    if (endless) events::VelocyRunEndlessManager::OnEndlessGameStartToRun.Raise();
    Step(15);
    Alternate(12, 15);
    Step(15);
    return glm::length(rig.root->transform()->position());
  };
  const float race = distance(false);
  events::TRexIA::OnTRexCachedPlayer.Raise();  // ends the run
  RunSeconds(2.0f);
  const float endless = distance(true);
  EXPECT_EQ(p->clicksDivisor, p->clicksPerSecondDivisorEndless);
  EXPECT_NEAR(endless, 2.0f * race, 0.02f * race);
  EXPECT_EQ(recorder.Count("Player:Run"), 3);
}

// A run cut short (the activity left through the pause menu, which resets nothing) leaves
// the raptor waiting: taps before the next start signal give it no head start.
TEST_F(PlayerRaptor, ARunCutShortLeavesTheRaptorWaiting) {
  StartRace();
  Step(15);
  Alternate(6, 15);
  ASSERT_GT(p->currentVelocity, 0.0f);
  rig.root->SetActive(false);
  rig.root->SetActive(true);
  EXPECT_FALSE(p->canRun);
  EXPECT_EQ(rig.anim->speed(), 1.0f);
  RunSeconds(2.0f);
  Alternate(6, 15, false);  // the next countdown's taps
  Step();
  EXPECT_EQ(p->currentVelocity, 0.0f);
}

}  // namespace
}  // namespace velocy_run_test
