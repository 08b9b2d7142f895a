// Endless mode: staging, countdown, survival clock, catch, reset and leaving.

#include "tests/velocy_run/velocy_run_fixture.h"

namespace velocy_run_test {
namespace {

using woolisaurs::ButtonID;
namespace events = woolisaurs::events;

// Adds the way into a run and the clock's text to the shared fixture. Catches are raised straight
// on the T-Rex channel, so no chase has to be played out.
class EndlessFixture : public VelocyRunFixture {
 protected:
  // Alternative-mode button, then the staging (moveTime twice) and the 3 s count.
  void StartRun() {
    // Clearing first lets the ready event be counted as exactly one, even when a test starts a
    // second run.
    log.Clear();
    Press(ButtonID::AlternativeMode);
    // The extra 0.05 s steps past the end of the staging, so the run is no more than about that
    // old on return. The ASSERT below leaves only this helper, not the test that called it.
    RunSeconds(2.05f);
    ASSERT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorTrexReadyEvent"), 1);
    RunSeconds(3.0f);
  }
  std::string Clock() const { return endless->timerCountText->text(); }
};

TEST_F(EndlessFixture, CountdownThenSignalThenClockShownTwoSecondsLater) {
  // Known text on both sides of the number lets the whole label be compared below.
  endless->clockBefore = "Tiempo: ";
  endless->clockAfter = " s";
  Open();
  StartRun();
  ASSERT_TRUE(endless->isRunning);
  // The series reacts to the count's end first, then the endless run.
  const std::vector<std::string>& l = log.lines;
  // Matches whole log lines, so the empty brackets also require both events to carry no payload.
  // Both must be found before the order is compared, since a missing run line would give end() and
  // still come after the race line.
  const auto race = std::find(l.begin(), l.end(), "RaceManager.OnRaceStartedEvent()");
  const auto run = std::find(l.begin(), l.end(), "VelocyRunEndlessManager.OnEndlessGameStartToRun()");
  ASSERT_NE(race, l.end());
  ASSERT_NE(run, l.end());
  EXPECT_LT(race, run);
  EXPECT_FALSE(Shown(endless->timerCountText));
  // The two steps bracket the two-second mark: hidden after 1.9 s, shown after 2.1 s.
  RunSeconds(1.9f);
  EXPECT_FALSE(Shown(endless->timerCountText));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(endless->timerCountText));
  EXPECT_EQ(Clock(), "Tiempo: " + woolisaurs::SecondsText(endless->timeSurvived, 1) + " s");
}

TEST_F(EndlessFixture, CatchStopsTheClockAndOffersOnlyTheReset) {
  Open();
  StartRun();
  // Long enough for the label to have appeared, so the frozen text compared below is a real
  // reading.
  RunSeconds(4.0f);
  events::TRexIA::OnTRexCachedPlayer.Raise();
  EXPECT_FALSE(endless->isRunning);
  EXPECT_TRUE(endless->hasCached);
  EXPECT_EQ(log.Count("VelocyRunEndlessManager.OnEndlessGameEnd"), 1);
  EXPECT_TRUE(Shown(menus->endRaceMenu));
  EXPECT_TRUE(Shown(menus->resetGameButton));
  EXPECT_FALSE(Shown(menus->nextRaceButton));
  const std::string caught = Clock();
  const float survived = endless->timeSurvived;
  RunSeconds(2.0f);
  EXPECT_EQ(Clock(), caught);
  // Exact equality is meant: one more frame added to the time would break it.
  EXPECT_EQ(endless->timeSurvived, survived);
  EXPECT_TRUE(Shown(endless->timerCountText));

  // Reset: the label hides, the count begins in the same frame, the time restarts at 0.
  Press(ButtonID::ResetGame);
  EXPECT_FALSE(Shown(endless->timerCountText));
  EXPECT_FALSE(endless->hasCached);
  EXPECT_EQ(endless->timeSurvived, 0.0f);
  EXPECT_TRUE(Shown(countDown->counterText));
  EXPECT_EQ(Text(countDown->counterText), "3");
  RunSeconds(1.6f);
  EXPECT_FALSE(Shown(menus->endRaceMenu));  // it left ("Out", then 1.5 s)
  // With the 1.6 s above this makes 3.1 s since the reset. The 3 s count began at the press with
  // no staging before it, so the run is about 0.1 s old, within the 0.2 s bound.
  RunSeconds(1.5f);
  ASSERT_TRUE(endless->isRunning);
  EXPECT_LT(endless->timeSurvived, 0.2f);
}

// Enters, leaves, then enters twice in a row, so both a subscription kept on leaving and one
// doubled on entering again would raise the counts.
TEST_F(EndlessFixture, EnteringTwiceLeavesOneListenerPerChannel) {
  Open();
  Press(ButtonID::AlternativeMode);
  Press(ButtonID::BackToMenu);
  Press(ButtonID::AlternativeMode);
  Press(ButtonID::AlternativeMode);
  EXPECT_EQ(events::TRexIA::OnTRexCachedPlayer.SubscriberCount(), 1u);
  EXPECT_EQ(events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.SubscriberCount(), 2u);  // + run buttons
  log.Clear();
  // A count of zero is expected to end inside the call, with no frame stepped; a doubled listener
  // would log the start twice.
  countDown->secondsToCount = 0;
  countDown->StartCountDown();
  EXPECT_EQ(log.Count("VelocyRunEndlessManager.OnEndlessGameStartToRun"), 1);
}

TEST_F(EndlessFixture, BackToMenuDuringARunThenANewRunStartsAtZeroAndFollowsGameTime) {
  Open();
  StartRun();
  // Past the two-second mark, so the label is due on screen before the button has to hide it.
  RunSeconds(3.0f);
  Press(ButtonID::BackToMenu);
  EXPECT_FALSE(Shown(endless->timerCountText));
  events::TRexIA::OnTRexCachedPlayer.Raise();  // out of endless mode: no effect
  EXPECT_EQ(log.Count("VelocyRunEndlessManager.OnEndlessGameEnd"), 0);
  RunSeconds(3.0f);
  EXPECT_FALSE(Shown(endless->timerCountText));  // not in the start menu
  StartRun();
  EXPECT_LT(endless->timeSurvived, 0.05f);
  RunSeconds(1.0f);
  const float before = endless->timeSurvived;
  scene.time().timeScale = 0.0f;  // paused: the clock stands
  RunSeconds(1.0f);
  EXPECT_EQ(endless->timeSurvived, before);
  scene.time().timeScale = 1.0f;
  RunSeconds(1.0f);
  // Game time is a sum of float frame steps, hence a tolerance here, while the paused clock above
  // must match exactly.
  EXPECT_NEAR(endless->timeSurvived, before + 1.0f, 1e-3f);
}

TEST_F(EndlessFixture, LeavingDuringTheCountdownStartsNoRun) {
  Open();
  Press(ButtonID::AlternativeMode);
  // About one second into the count, with two left. The 5 s after leaving would outlast it, so a
  // count that went on would show up as a race start.
  RunSeconds(3.0f);  // counting
  Press(ButtonID::BackToMenu);
  RunSeconds(5.0f);
  EXPECT_EQ(log.Count("RaceManager.OnRaceStartedEvent"), 0);
  EXPECT_FALSE(Shown(countDown->counterText));
}

// The mode is never entered here, unlike the test above that leaves it before the catch.
TEST_F(EndlessFixture, CatchOutsideEndlessModeChangesNothing) {
  Open();
  events::TRexIA::OnTRexCachedPlayer.Raise();
  EXPECT_FALSE(endless->hasCached);
  EXPECT_EQ(log.Count("VelocyRunEndlessManager.OnEndlessGameEnd"), 0);
}

struct TextCase {
  float seconds;
  int decimals;
  const char* text;
};

// Decimals are padded (7 gives "7.00") and rounding carries into the whole seconds (12.96 at one
// decimal gives "13.0").
TEST(SecondsText, FixedDecimalsRoundedHalfAwayFromZero) {
  for (const TextCase& c : {TextCase{7.0f, 2, "7.00"}, TextCase{12.5f, 2, "12.50"}, TextCase{2.04f, 1, "2.0"},
                            TextCase{12.96f, 1, "13.0"}, TextCase{15.26f, 1, "15.3"}, TextCase{0.0f, 1, "0.0"},
                            TextCase{0.05f, 1, "0.1"}, TextCase{123.456f, 2, "123.46"}}) {
    EXPECT_EQ(woolisaurs::SecondsText(c.seconds, c.decimals), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace velocy_run_test
