// The start and end-of-race menus, the results board and the run buttons.

#include <functional>

#include "shell/button_3d.h"
#include "tests/velocy_run/velocy_run_fixture.h"

namespace velocy_run_test {
namespace {

using woolisaurs::ButtonID;
namespace events = woolisaurs::events;

// Drives the menus through button presses and raised race events, then moves the scene clock and
// checks what is shown. Delays are tested in pairs: one check about 0.1 s before the expected
// moment and one about 0.1 s after it, so a test fails if the change comes early or late. Trigger
// counts run over the animator's recorded history, so a second firing reads as 2. Text is written
// into board rows by hand, which makes a later clearing visible.
int Fired(const engine::Animator* a, std::string_view trigger) {
  return static_cast<int>(std::count(a->firedTriggers().begin(), a->firedTriggers().end(), trigger));
}

TEST_F(VelocyRunFixture, StartMenuAppearsAfterTheDelayOnOpeningAndOnEachReturn) {
  // Set before the scene opens, so the first wait already uses it: still hidden at 1.9 s, shown at
  // 2.1 s.
  menus->delayToshow = 2.0f;
  Open();
  EXPECT_FALSE(Shown(menus->startGameMenu));
  RunSeconds(1.9f);
  EXPECT_FALSE(Shown(menus->startGameMenu));
  RunSeconds(0.2f);
  ASSERT_TRUE(Shown(menus->startGameMenu));

  // Either mode's start makes it leave with "Out", hidden a second later.
  Press(ButtonID::AlternativeMode);
  EXPECT_EQ(Fired(menus->startRaceMenuAnim, "Out"), 1);
  RunSeconds(0.9f);
  EXPECT_TRUE(Shown(menus->startGameMenu));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown(menus->startGameMenu));

  // The return starts the full 2 s wait again.
  Press(ButtonID::BackToMenu);
  RunSeconds(1.9f);
  EXPECT_FALSE(Shown(menus->startGameMenu));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(menus->startGameMenu));
}

// One race result and whether it offers the next race. Just a won race that isn't the final does;
// the other three combinations expect the reset button.
struct OutcomeCase {
  bool playerWin;
  bool finalRace;
  bool offersNext;
};

class RaceEndMenuTest : public VelocyRunFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RaceEndMenuTest, OffersOneButtonByTheOutcome) {
  const OutcomeCase c = GetParam();
  Open();
  events::RaceManager::OnRaceSettedEvent.Raise(c.finalRace ? 5 : 2);
  Step();
  // A marker for the row: its disappearance shows when the board is cleared.
  menus->positionsTexts[0]->SetText("1. Tú");
  events::RaceManager::OnRaceEndEvent.Raise(c.playerWin, c.finalRace, std::vector<int>{0, 1, 2, 3});
  EXPECT_EQ(Shown(menus->nextRaceButton), c.offersNext);
  // Exactly one of the two is active. It compares their own flags, since after the final race the
  // menu itself is still hidden here.
  EXPECT_NE(menus->resetGameButton->activeSelf(), menus->nextRaceButton->activeSelf());
  if (!c.finalRace) {
    EXPECT_TRUE(Shown(menus->endRaceMenu));
    RunSeconds(5.0f);
    EXPECT_EQ(Text(menus->positionsTexts[0]), "1. Tú");  // kept until a button
    return;
  }
  // The final race: the board clears after 2 s, the menu comes after 3 s, the title stays.
  EXPECT_FALSE(Shown(menus->endRaceMenu));
  // The checks fall at 1.9, 2.1, 2.9 and 3.1 s after the race end, around the two delays.
  RunSeconds(1.9f);
  EXPECT_EQ(Text(menus->positionsTexts[0]), "1. Tú");
  RunSeconds(0.2f);
  EXPECT_EQ(Text(menus->positionsTexts[0]), "");
  RunSeconds(0.8f);
  EXPECT_FALSE(Shown(menus->endRaceMenu));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(menus->endRaceMenu));
  RunSeconds(4.0f);
  EXPECT_TRUE(Shown(menus->posisionesTitle));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RaceEndMenuTest,
                         ::testing::Values(OutcomeCase{true, false, true}, OutcomeCase{false, false, false},
                                           OutcomeCase{true, true, false}, OutcomeCase{false, true, false}),
                         [](const ::testing::TestParamInfo<OutcomeCase>& p) {
                           // Gives WonRace, LostRace, WonFinal and LostFinal; gtest needs these
                           // suffixes to be unique.
                           return std::string(p.param.playerWin ? "Won" : "Lost") +
                                  (p.param.finalRace ? "Final" : "Race");
                         });

TEST_F(VelocyRunFixture, BoardTitleComesSixAndAHalfSecondsAfterTheRaceIsSet) {
  Open();
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  RunSeconds(6.4f);
  EXPECT_FALSE(Shown(menus->posisionesTitle));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(menus->posisionesTitle));
}

TEST_F(VelocyRunFixture, NextRaceHidesTheTitleAtOnceAndClearsTheRowsNextFrame) {
  Open();
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  // Past the 6.5 s at which the title appears, so hiding it below is a real change.
  RunSeconds(7.0f);
  events::RaceManager::OnRaceEndEvent.Raise(true, false, std::vector<int>{0, 1, 2, 3});
  menus->timesTexts[3]->SetText("20.00");
  Press(ButtonID::NextRace);
  EXPECT_FALSE(Shown(menus->posisionesTitle));
  EXPECT_EQ(Fired(menus->endRaceMenuAnim, "Out"), 1);
  EXPECT_EQ(Text(menus->timesTexts[3]), "20.00");
  Step();
  EXPECT_EQ(Text(menus->timesTexts[3]), "");
  // With the step above, this is just over 1.4 s after the press; the menu is gone by about 1.6 s.
  RunSeconds(1.4f);
  EXPECT_TRUE(Shown(menus->endRaceMenu));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown(menus->endRaceMenu));
}

TEST_F(VelocyRunFixture, ResetInRaceModeMakesTheEndMenuLeaveAndClearsTheBoard) {
  Open();
  events::RaceManager::OnRaceEndEvent.Raise(false, false, std::vector<int>{1, 0, 2, 3});
  menus->positionsTexts[1]->SetText("2. Tú");
  Press(ButtonID::ResetGame);  // sets race 1
  EXPECT_EQ(Fired(menus->endRaceMenuAnim, "Out"), 1);
  Step();
  EXPECT_EQ(Text(menus->positionsTexts[1]), "");
  RunSeconds(1.6f);
  EXPECT_FALSE(Shown(menus->endRaceMenu));
}

TEST_F(VelocyRunFixture, BackToMenuAfterTheFinalRaceShowsNoEndMenuOrTitleThere) {
  Open();
  events::RaceManager::OnRaceSettedEvent.Raise(5);
  // The race ends with the title still 5.5 s away, and the final's end menu would follow 3 s
  // later. The return must cancel both waits; 8 s outlasts either.
  RunSeconds(1.0f);
  events::RaceManager::OnRaceEndEvent.Raise(true, true, std::vector<int>{0, 1, 2, 3});
  Press(ButtonID::BackToMenu);
  RunSeconds(8.0f);
  EXPECT_FALSE(Shown(menus->endRaceMenu));
  EXPECT_FALSE(Shown(menus->posisionesTitle));
  EXPECT_TRUE(Shown(menus->startGameMenu));
}

// The run buttons are offered only while a tap can run: from the raptors standing ready
// (or a reset setting race 1 with no walk) until the race ends, the T-Rex catches the
// raptor, or the way back to the start menu.
TEST_F(VelocyRunFixture, RunButtonsAreShownOnlyWhileATapCanRun) {
  Open();
  EXPECT_FALSE(Shown(runButtonsAnim));
  struct Moment {
    const char* what;
    std::function<void()> raise;
    bool shown;
    int shows;  // "Show" fired so far
  };
  const Moment moments[] = {
      {"raptors ready", [] { events::VelocyraptorPositions::OnVelocyraptorsReadyEvent.Raise(); }, true, 1},
      {"race 1 set in the same frame", [] { events::RaceManager::OnRaceSettedEvent.Raise(1); }, true, 1},
      {"race ended", [] { events::RaceManager::OnRaceEndEvent.Raise(false, false, std::vector<int>{1, 0, 2, 3}); },
       false, 1},
      {"reset sets race 1", [] { events::RaceManager::OnRaceSettedEvent.Raise(1); }, true, 2},
      {"back to the start menu", [] { events::VelocyRunManager::OnBackToMenuPressedEvent.Raise(); }, false, 2},
      {"T-Rex ready", [] { events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise(); }, true, 3},
      {"caught", [] { events::VelocyRunEndlessManager::OnEndlessGameEnd.Raise(); }, false, 3},
      {"endless reset: T-Rex ready", [] { events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise(); },
       true, 4},
  };
  for (const Moment& m : moments) {
    m.raise();
    EXPECT_EQ(Shown(runButtonsAnim), m.shown) << m.what;
    EXPECT_EQ(Fired(runButtonsAnim, "Show"), m.shows) << m.what;
  }
}

// The menus' 3D buttons, as a child's finger presses them.
class MenuButtons : public VelocyRunFixture {
 protected:
  MenuButtons() {
    start = Button(menus->startGameMenu, "Start", ButtonID::StartGame);
    endless = Button(menus->startGameMenu, "AlternativeMode", ButtonID::AlternativeMode);
    next = Button(menus->nextRaceButton, "Button", ButtonID::NextRace);
  }
  woolisaurs::Button3D* Button(GameObject* parent, const std::string& name, ButtonID id) {
    auto* b = scene.CreateObject(name, parent)->AddComponent<woolisaurs::Button3D>();
    b->buttonID = id;
    b->manager = manager;
    b->isPressionable = true;
    return b;
  }
  // A race won: the end-of-race menu offers the next race.
  void WinARace() { events::RaceManager::OnRaceEndEvent.Raise(true, false, std::vector<int>{0, 1, 2, 3}); }
  woolisaurs::Button3D* start = nullptr;
  woolisaurs::Button3D* endless = nullptr;
  woolisaurs::Button3D* next = nullptr;
};

// A double tap acts once: the menu that leaves takes no touch, even after the button's own
// press is over (0.3 s), until the menu is shown again.
TEST_F(MenuButtons, ALeavingMenuTakesNoTouchUntilItIsShownAgain) {
  Open();
  RunSeconds(2.1f);
  start->OnTouch();
  RunSeconds(0.4f);
  start->OnTouch();
  endless->OnTouch();
  EXPECT_EQ(log.Count("RaceManager.OnRaceGameStartedEvent"), 1);
  EXPECT_EQ(log.Count("VelocyRunEndlessManager.OnEndlessGameStarted"), 0);

  WinARace();
  ASSERT_TRUE(next->TakesTouches());
  next->OnTouch();
  RunSeconds(0.4f);
  next->OnTouch();
  EXPECT_EQ(log.Count("VelocyRunManager.OnNextRacePressedEvent"), 1);
  RunSeconds(1.2f);
  EXPECT_FALSE(Shown(menus->endRaceMenu));
  WinARace();  // shown again: it takes touches
  EXPECT_TRUE(next->TakesTouches());

  Press(ButtonID::BackToMenu);
  RunSeconds(2.1f);
  ASSERT_TRUE(Shown(menus->startGameMenu));
  EXPECT_TRUE(start->TakesTouches());
  EXPECT_TRUE(endless->TakesTouches());
}

// "Volver" in the start menu sends the racers under the table for two seconds: the menu
// leaves with them and comes back as they come up, and only then starts a run.
TEST_F(MenuButtons, BackInTheStartMenuSendsItAwayUntilTheRacersComeUp) {
  Open();
  RunSeconds(2.1f);
  Press(ButtonID::BackToMenu);
  EXPECT_EQ(Fired(menus->startRaceMenuAnim, "Out"), 1);
  start->OnTouch();
  EXPECT_EQ(log.Count("RaceManager.OnRaceGameStartedEvent"), 0);
  RunSeconds(1.1f);
  EXPECT_FALSE(Shown(menus->startGameMenu));
  RunSeconds(1.0f);
  ASSERT_TRUE(Shown(menus->startGameMenu));
  start->OnTouch();
  EXPECT_EQ(log.Count("RaceManager.OnRaceGameStartedEvent"), 1);
}

// The back button right after a start leaves the start menu's own leave alone: it is
// hidden a second after the start and back two seconds after the back button, not left
// standing (and taking touches) while the racers are hidden.
TEST_F(MenuButtons, BackRightAfterAStartLetsTheStartMenuFinishLeaving) {
  Open();
  RunSeconds(2.1f);
  start->OnTouch();
  RunSeconds(0.5f);
  Press(ButtonID::BackToMenu);
  RunSeconds(0.6f);
  EXPECT_FALSE(Shown(menus->startGameMenu));
  RunSeconds(1.5f);
  EXPECT_TRUE(Shown(menus->startGameMenu));
  // A show still pending from the back button does not come over a run started meanwhile.
  Press(ButtonID::BackToMenu);
  RunSeconds(0.5f);
  manager->OnButtonTouched(ButtonID::AlternativeMode);
  RunSeconds(3.0f);
  EXPECT_FALSE(Shown(menus->startGameMenu));
}

// Leaving the activity while its start menu leaves, then opening it again: the menu comes
// back after the delay, with the racers, not at once.
TEST_F(MenuButtons, ReopeningBringsTheStartMenuBackOnlyAfterTheDelay) {
  Open();
  RunSeconds(2.1f);
  start->OnTouch();
  RunSeconds(0.5f);
  manager->EndGame();
  manager->OpenGame();
  EXPECT_FALSE(Shown(menus->startGameMenu));
  RunSeconds(2.1f);
  ASSERT_TRUE(Shown(menus->startGameMenu));
  EXPECT_TRUE(start->TakesTouches());
}

// Shown again while it leaves, a menu stays: its leave ends, and it comes in whole.
TEST_F(MenuButtons, AMenuShownWhileLeavingStaysAndTakesTouches) {
  Open();
  WinARace();
  next->OnTouch();
  RunSeconds(0.5f);
  WinARace();
  RunSeconds(1.2f);  // past the end of the leave; before the next race is set
  EXPECT_TRUE(Shown(menus->endRaceMenu));
  EXPECT_TRUE(next->TakesTouches());
}

}  // namespace
}  // namespace velocy_run_test
