// The race series without racers: the mode controller's buttons, the countdown, the
// staging that sets each race going, the titles and the ends of a series.

#include "tests/velocy_run/velocy_run_fixture.h"

namespace velocy_run_test {
namespace {

using woolisaurs::ButtonID;

constexpr const char* kStarted = "RaceManager.OnRaceStartedEvent";

class CountDownTest : public VelocyRunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CountDownTest, ShowsWholeSecondsThenTheStartSignal) {
  const int seconds = GetParam();
  countDown->secondsToCount = seconds;
  Open();
  countDown->StartCountDown();
  for (int shown = seconds; shown >= 1; --shown) {
    RunSeconds(0.5f);  // mid-second: the number stands
    EXPECT_TRUE(Shown(countDown->counterText));
    EXPECT_EQ(Text(countDown->counterText), std::to_string(shown));
    EXPECT_FALSE(Shown(countDown->goDisplay));
    EXPECT_EQ(log.Count("RaceCountDown.OnCountDownEndEvent"), 0);
    RunSeconds(0.5f);
  }
  if (seconds > 0) Step();  // the last wait ends on the frame past the whole second
  // With no seconds to count the signal comes within the call that starts the count.
  EXPECT_EQ(log.Count("RaceCountDown.OnCountDownEndEvent"), 1);
  EXPECT_FALSE(Shown(countDown->counterText));
  EXPECT_TRUE(Shown(countDown->goDisplay));
  // The race component, subscribed for good, turns every count's end into a race start.
  EXPECT_EQ(log.Count("RaceManager.OnRaceStartedEvent"), 1);
  RunSeconds(3.4f);
  EXPECT_TRUE(Shown(countDown->goDisplay));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown(countDown->goDisplay));
}

INSTANTIATE_TEST_SUITE_P(Seconds, CountDownTest, ::testing::Values(3, 0));

TEST_F(VelocyRunFixture, StartButtonShowsTheFirstTitleWalksTheRaptorsAndCountsDown) {
  Open();
  Press(ButtonID::StartGame);
  EXPECT_TRUE(manager->isInRaceMode);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"RaceManager.OnRaceGameStartedEvent()", "Manager.OnGameStartedEvent(3)"}));
  EXPECT_TRUE(Shown(race->raceNumberText));
  EXPECT_EQ(Text(race->raceNumberText), "Carrera 1");
  EXPECT_TRUE(Shown(race->finisLine));
  EXPECT_EQ(race->raceNumber, 0);

  RunSeconds(0.5f);  // the walk to the start (moveTime 1 s) is under way
  EXPECT_EQ(log.Count("RaceManager.OnRaceSettedEvent"), 0);
  EXPECT_TRUE(Shown(race->raceNumberText));
  RunSeconds(0.6f);
  EXPECT_EQ(log.Of("RaceManager.OnRaceSettedEvent"), std::vector<std::string>{"RaceManager.OnRaceSettedEvent(1)"});
  EXPECT_FALSE(Shown(race->raceNumberText));
  EXPECT_EQ(race->raceNumber, 1);
  EXPECT_TRUE(Shown(runButtonsAnim));
  for (int i = 0; i < 4; ++i) {
    const Vec3 start = staging->racePositions[static_cast<std::size_t>(i)]->transform()->position();
    EXPECT_LT(glm::distance(Racer(i)->transform()->position(), start), 1e-4f);
  }

  // Arrivals count from the countdown's start, 1 s after the setting; the signal 3 s later.
  RunSeconds(0.8f);
  EXPECT_FALSE(race->raceStarted);
  RunSeconds(0.3f);
  EXPECT_TRUE(race->raceStarted);
  EXPECT_EQ(Text(countDown->counterText), "3");
  RunSeconds(2.8f);
  EXPECT_EQ(log.Count("RaceManager.OnRaceStartedEvent"), 0);
  RunSeconds(0.3f);
  EXPECT_EQ(log.Count("RaceManager.OnRaceStartedEvent"), 1);
  const float atSignal = race->raceTime;
  RunSeconds(2.0f);
  EXPECT_NEAR(race->raceTime - atSignal, 2.0f, 1e-3f);
}

struct TitleCase {
  int raceJustRun;
  const char* title;
};

class RaceTitleTest : public VelocyRunFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(RaceTitleTest, NextRaceButtonShowsTheComingRacesTitleASecondLater) {
  Open();
  race->raceNumber = GetParam().raceJustRun;
  Press(ButtonID::NextRace);
  EXPECT_EQ(log.Of("VelocyRunManager.OnNextRacePressedEvent").size(), 1u);
  RunSeconds(0.9f);
  EXPECT_FALSE(Shown(race->raceNumberText));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(race->raceNumberText));
  EXPECT_EQ(Text(race->raceNumberText), GetParam().title);
  // It stays until the raptors are back at the start (two phases of moveTime).
  RunSeconds(1.0f);
  EXPECT_FALSE(Shown(race->raceNumberText));
  EXPECT_EQ(log.Of("RaceManager.OnRaceSettedEvent").back(),
            "RaceManager.OnRaceSettedEvent(" + std::to_string(GetParam().raceJustRun + 1) + ")");
}

INSTANTIATE_TEST_SUITE_P(Races, RaceTitleTest,
                         ::testing::Values(TitleCase{1, "Carrera 2"}, TitleCase{2, "Carrera 3"},
                                           TitleCase{3, "Semifinal"}, TitleCase{4, "Final"}),
                         [](const ::testing::TestParamInfo<TitleCase>& p) {
                           return "AfterRace" + std::to_string(p.param.raceJustRun);
                         });

TEST_F(VelocyRunFixture, ResetSetsRaceOneAtOnceWithoutTitleOrWalk) {
  Open();
  race->raceNumber = 3;
  Press(ButtonID::ResetGame);  // before any start button: race mode
  EXPECT_EQ(log.Of("RaceManager.OnRaceSettedEvent"), std::vector<std::string>{"RaceManager.OnRaceSettedEvent(1)"});
  EXPECT_FALSE(Shown(race->raceNumberText));
  RunSeconds(4.2f);
  EXPECT_EQ(log.Count(kStarted), 1);
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorsReadyEvent"), 0);
}

TEST_F(VelocyRunFixture, UnhandledButtonsAndNextRaceWithoutListenersDoNothing) {
  Open();
  for (ButtonID id : {ButtonID::MenuGame1, ButtonID::Vote, ButtonID::NumPlayers3}) Press(id);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(manager->isInRaceMode);
}

// Leaving for the start menu while a race is still being staged, waiting for its
// countdown or counting down must not start it there.
class LeaveDuringStartTest : public VelocyRunFixture, public ::testing::WithParamInterface<float> {};

TEST_P(LeaveDuringStartTest, BackToMenuBeforeTheSignalStartsNoRace) {
  Open();
  Press(ButtonID::StartGame);
  RunSeconds(GetParam());
  Press(ButtonID::BackToMenu);
  const int setBefore = log.Count("RaceManager.OnRaceSettedEvent");
  RunSeconds(8.0f);
  EXPECT_EQ(log.Count(kStarted), 0);
  EXPECT_EQ(log.Count("RaceManager.OnRaceSettedEvent"), setBefore);
  EXPECT_FALSE(Shown(countDown->counterText));
  EXPECT_FALSE(Shown(race->finisLine));
  EXPECT_FALSE(Shown(race->raceNumberText));  // no "Carrera 1" left over the start menu
  EXPECT_EQ(race->raceNumber, 0);
}

// During the walk, during the wait before the count, during the count.
INSTANTIATE_TEST_SUITE_P(Moments, LeaveDuringStartTest, ::testing::Values(0.5f, 1.5f, 3.0f));

TEST_F(VelocyRunFixture, BackToMenuInEndlessModeLeavesTheSeriesAlone) {
  Open();
  race->raceNumber = 2;
  race->finisLine->SetActive(true);
  Press(ButtonID::AlternativeMode);
  EXPECT_FALSE(manager->isInRaceMode);
  Press(ButtonID::BackToMenu);
  EXPECT_EQ(race->raceNumber, 2);
  EXPECT_TRUE(Shown(race->finisLine));
}

// One mode at a time: a start button touched while a run is on does nothing, and the back
// button then ends the mode that runs.
struct SecondStartCase {
  const char* name;
  ButtonID first, second;
};

class SecondStartTest : public VelocyRunFixture, public ::testing::WithParamInterface<SecondStartCase> {};

TEST_P(SecondStartTest, IsIgnoredWhileARunIsOn) {
  const SecondStartCase c = GetParam();
  const bool raceFirst = c.first == ButtonID::StartGame;
  Open();
  Press(c.first);
  RunSeconds(0.5f);
  Press(c.second);
  EXPECT_EQ(manager->isInRaceMode, raceFirst);
  EXPECT_EQ(log.Count("RaceManager.OnRaceGameStartedEvent"), raceFirst ? 1 : 0);
  EXPECT_EQ(log.Count("VelocyRunEndlessManager.OnEndlessGameStarted"), raceFirst ? 0 : 1);
  EXPECT_EQ(log.Count("Manager.OnGameStartedEvent"), 1);
  EXPECT_EQ(endless->isListening, !raceFirst);
  RunSeconds(2.0f);
  EXPECT_EQ(log.Count("RaceManager.OnRaceSettedEvent"), raceFirst ? 1 : 0);

  Press(ButtonID::BackToMenu);
  EXPECT_FALSE(Shown(race->finisLine));
  EXPECT_FALSE(endless->isListening);
  // After the back button a start runs again.
  Press(c.second);
  EXPECT_EQ(log.Count("Manager.OnGameStartedEvent"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SecondStartTest,
    ::testing::Values(SecondStartCase{"RaceThenEndless", ButtonID::StartGame, ButtonID::AlternativeMode},
                      SecondStartCase{"EndlessThenRace", ButtonID::AlternativeMode, ButtonID::StartGame},
                      SecondStartCase{"RaceTwice", ButtonID::StartGame, ButtonID::StartGame}),
    [](const ::testing::TestParamInfo<SecondStartCase>& p) { return std::string(p.param.name); });

int seenRaceNumber = -1;
woolisaurs::RaceManager* watchedRace = nullptr;
void RecordRaceNumber() { seenRaceNumber = watchedRace->raceNumber; }

TEST_F(VelocyRunFixture, BackToMenuInRaceModeIsAnnouncedBeforeTheSeriesEnds) {
  Open();
  Press(ButtonID::StartGame);
  RunSeconds(1.2f);
  ASSERT_EQ(race->raceNumber, 1);
  watchedRace = race;
  woolisaurs::events::VelocyRunManager::OnBackToMenuPressedEvent.Subscribe(&RecordRaceNumber);
  Press(ButtonID::BackToMenu);
  woolisaurs::events::VelocyRunManager::OnBackToMenuPressedEvent.Unsubscribe(&RecordRaceNumber);
  EXPECT_EQ(seenRaceNumber, 1);
  EXPECT_EQ(race->raceNumber, 0);
  EXPECT_TRUE(manager->isInRaceMode);
}

TEST_F(VelocyRunFixture, LeavingTheActivityEndsBothModesAndHidesIt) {
  Open();
  manager->OpenGame();
  Press(ButtonID::AlternativeMode);
  const auto& countEnd = woolisaurs::events::RaceCountDown::OnCountDownEndEvent;
  EXPECT_EQ(countEnd.SubscriberCount(), 2u);  // the series for good, the endless run
  race->raceNumber = 2;
  manager->EndGame();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(race->raceNumber, 0);
  EXPECT_EQ(countEnd.SubscriberCount(), 1u);
  EXPECT_FALSE(manager->isInRaceMode);  // kept until a start button
}

}  // namespace
}  // namespace velocy_run_test

namespace velocy_run_test {
namespace {

using woolisaurs::ButtonID;

class ArrivalTest : public VelocyRunFixture {
 protected:
  // Race `number` set and its countdown begun (arrivals count).
  void SetRaceGoing(int number) {
    MakeRacers();
    Open();
    RunSeconds(3.1f);  // the racers risen in the start menu
    race->raceNumber = number - 1;
    race->NextRace();
    RunSeconds(1.1f);
    ASSERT_TRUE(race->raceStarted);
    for (int i = 0; i < 4; ++i) RanWholePath(i);
  }
};

TEST_F(ArrivalTest, RecordsEachRacerOnceInArrivalOrderAndEndsAtTheFourth) {
  SetRaceGoing(2);
  RunSeconds(3.0f);                     // past the start signal
  const int order[] = {2, 0, 0, 1, 3};  // the player's raptor crosses twice
  for (int i : order) {
    Cross(i);
    RunSeconds(0.5f);
  }
  EXPECT_EQ(
      log.Of("RaceManager.OnVelocyraptorFInishEvent"),
      (std::vector<std::string>{
          "RaceManager.OnVelocyraptorFInishEvent(Racer3,1,~)", "RaceManager.OnVelocyraptorFInishEvent(Racer1,2,~)",
          "RaceManager.OnVelocyraptorFInishEvent(Racer2,3,~)", "RaceManager.OnVelocyraptorFInishEvent(Racer4,4,~)"}));
  EXPECT_EQ(log.Of("RaceManager.OnRaceEndEvent"),
            std::vector<std::string>{"RaceManager.OnRaceEndEvent(false,false,[2 0 1 3])"});
  EXPECT_TRUE(race->raceEnded);
  for (woolisaurs::Velocyraptor* r : racers) EXPECT_TRUE(r->HasFinishRace());
  // Times on the board: non-decreasing, two decimals, and the clock stopped at the end.
  float previous = 0.0f;
  for (engine::RichTextLabel* t : menus->timesTexts) {
    const float shown = std::stof(t->text());
    EXPECT_GE(shown, previous);
    EXPECT_EQ(t->text(), woolisaurs::SecondsText(shown, 2));
    previous = shown;
  }
  EXPECT_EQ(Text(menus->positionsTexts[1]), "2. Tú");
  const float ended = race->raceTime;
  RunSeconds(1.0f);
  EXPECT_EQ(race->raceTime, ended);
  EXPECT_TRUE(Shown(menus->resetGameButton));
  EXPECT_FALSE(Shown(menus->nextRaceButton));
}

TEST_F(ArrivalTest, IgnoresWhatIsNotAnArrival) {
  MakeRacers();
  Open();
  RunSeconds(3.1f);
  race->raceNumber = 0;
  race->NextRace();
  RanWholePath(0);
  Cross(0);  // before the countdown has begun
  RunSeconds(1.1f);
  Cross(1);  // has not run its whole path
  GameObject* stone = scene.CreateObject("Stone", root);
  race->OnFinishLineEnter(*stone->AddComponent<engine::SphereCollider>(0.1f));  // no racer
  EXPECT_EQ(log.Count("RaceManager.OnVelocyraptorFInishEvent"), 0);
  RanWholePath(0);
  Cross(0);
  EXPECT_EQ(log.Of("RaceManager.OnVelocyraptorFInishEvent").size(), 1u);
  EXPECT_TRUE(race->isPlayerWinner);
}

TEST_F(ArrivalTest, FinalRaceShowsThePodiumTwoSecondsAfterItsEnd) {
  SetRaceGoing(5);
  for (int i : {0, 2, 1, 3}) Cross(i);
  EXPECT_EQ(log.Of("RaceManager.OnRaceEndEvent"),
            std::vector<std::string>{"RaceManager.OnRaceEndEvent(true,true,[0 2 1 3])"});
  RunSeconds(1.9f);
  EXPECT_FALSE(Shown(race->podium));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(race->podium));
  // The next-race button is never offered after the final, even to the winner.
  EXPECT_FALSE(Shown(menus->nextRaceButton));
  RunSeconds(1.5f);
  EXPECT_EQ(Racer(2)->transform()->position(), staging->podiumPositions[1]->transform()->position());
}

// The finish line's pole would stand in front of the winner on the podium: it goes while
// the podium stands and is back for the race the reset sets.
TEST_F(ArrivalTest, TheFinishLineMakesWayForThePodiumUntilTheNextRace) {
  SetRaceGoing(5);
  race->finisLine->SetActive(true);  // as the series' start shows it
  for (int i : {1, 0, 2, 3}) Cross(i);
  RunSeconds(1.9f);
  EXPECT_TRUE(Shown(race->finisLine));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(race->podium));
  EXPECT_FALSE(Shown(race->finisLine));
  race->ResetRace();
  EXPECT_FALSE(Shown(race->podium));
  EXPECT_TRUE(Shown(race->finisLine));
  // Leaving hides it for good, and the next reset brings back nothing it did not hide.
  race->EndGame();
  race->ResetRace();
  EXPECT_FALSE(Shown(race->finisLine));
}

TEST_F(ArrivalTest, RaceFourIsNotTheFinal) {
  SetRaceGoing(4);
  for (int i : {0, 1, 2, 3}) Cross(i);
  EXPECT_EQ(log.Of("RaceManager.OnRaceEndEvent"),
            std::vector<std::string>{"RaceManager.OnRaceEndEvent(true,false,[0 1 2 3])"});
  RunSeconds(3.0f);
  EXPECT_FALSE(Shown(race->podium));
  EXPECT_TRUE(Shown(menus->nextRaceButton));
}

TEST_F(ArrivalTest, NewSeriesAfterBackToMenuTimesFromZero) {
  SetRaceGoing(1);
  RunSeconds(8.0f);
  Press(ButtonID::BackToMenu);
  log.Clear();
  Press(ButtonID::StartGame);
  RunSeconds(1.1f);  // the walk
  ASSERT_EQ(log.Count("RaceManager.OnRaceSettedEvent"), 1);
  for (int frame = 0; frame < 300 && log.Count("RaceManager.OnRaceStartedEvent") == 0; ++frame) Step();
  ASSERT_EQ(log.Count("RaceManager.OnRaceStartedEvent"), 1);
  EXPECT_LT(race->raceTime, 0.02f);  // at most the frame of the signal
  RunSeconds(2.0f);
  EXPECT_NEAR(race->raceTime, 2.0f, 0.1f);
}

}  // namespace
}  // namespace velocy_run_test
