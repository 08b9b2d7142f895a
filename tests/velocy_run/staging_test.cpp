// The raptors' staging between the menu, the start, the podium and the endless starts.

#include "tests/velocy_run/velocy_run_fixture.h"

namespace velocy_run_test {
namespace {

namespace events = woolisaurs::events;

// These tests raise race, menu and endless-mode events directly and watch how the staging
// component moves the raptors and the T-Rex. Time advances only through Open and RunSeconds, so a
// check placed right after a Raise sees what the handler did within that call. Waits come in pairs
// just short of and just past a deadline, which pins the moment a phase ends. Tests that need
// settled racers first let 3.1 s pass, so that the menu presentation cannot move them midway.
Vec3 PositionOf(const GameObject* o) { return o->transform()->position(); }
// Counts exact matches in the trigger history, so a trigger fired twice shows as 2 rather than
// merely as present.
int Fired(const engine::Animator* a, std::string_view trigger) {
  int n = 0;
  for (const std::string& t : a->firedTriggers()) n += t == trigger ? 1 : 0;
  return n;
}

TEST_F(VelocyRunFixture, MenuPresentationRaisesTheRaptorsInOneSecondWhateverMoveTime) {
  staging->moveTime = 2.0f;
  Open();
  EXPECT_FALSE(Shown(Racer(0)));
  EXPECT_FALSE(Shown(staging->tRex));
  EXPECT_EQ(PositionOf(staging->tRex), PositionOf(staging->tRexEndLessStartPosition) - staging->hideDelta);
  RunSeconds(1.9f);
  EXPECT_FALSE(Shown(Racer(3)));
  EXPECT_EQ(PositionOf(Racer(3)), PositionOf(staging->menuPositions[3]) - staging->hideDelta);
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown(Racer(3)));
  RunSeconds(1.0f);
  // Still hidden at 1.9 s and shown at 2.1 s, the racer has risen for about 1 s by now. A rise
  // lasting moveTime, here 2 s, would be only about halfway.
  EXPECT_NEAR(PositionOf(Racer(3)).y, PositionOf(staging->menuPositions[3]).y, 0.02f);
  EXPECT_TRUE(log.lines.empty());  // the presentation reports nothing
}

TEST_F(VelocyRunFixture, WalkToTheStartTakesMoveTimeAndReportsReadyOnce) {
  staging->moveTime = 2.0f;
  Open();
  RunSeconds(3.1f);  // past the menu presentation, which would place the racers too
  events::RaceManager::OnRaceGameStartedEvent.Raise();
  // No frame has run since the Raise, so the walk's animation must begin inside the handler.
  EXPECT_EQ(Fired(racerAnims[2], "Run"), 1);
  RunSeconds(1.0f);
  const Vec3 half = PositionOf(Racer(2));
  EXPECT_NEAR(half.z, -2.5f, 0.05f);  // halfway from z -5 to z 0
  // 1.95 s of the 2 s walk: ready must not be reported yet; the next 0.1 s passes the end.
  RunSeconds(0.95f);
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorsReadyEvent"), 0);
  RunSeconds(0.1f);
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorsReadyEvent"), 1);
  EXPECT_EQ(Fired(racerAnims[2], "Stop"), 1);
  EXPECT_NEAR(PositionOf(Racer(2)).z, 0.0f, 0.01f);
}

TEST_F(VelocyRunFixture, ReturnToTheStartHidesTheOthersThenRaisesThemAtTheirStarts) {
  Open();
  RunSeconds(3.1f);  // past the menu presentation
  // Puts everyone at z 20, away from the starts at z 0, so that standing at a start proves a move.
  for (int i = 0; i < 4; ++i) Racer(i)->transform()->SetPosition(Vec3(static_cast<float>(i), 0.0f, 20.0f));
  events::VelocyRunManager::OnNextRacePressedEvent.Raise();
  RunSeconds(1.05f);
  ASSERT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorsHideenEvent"), 1);
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorsReadyEvent"), 0);
  // The player's raptor ran back; the others are under their starts, still shown.
  EXPECT_NEAR(PositionOf(Racer(0)).z, 0.0f, 0.01f);
  EXPECT_TRUE(Shown(Racer(1)));
  EXPECT_LT(PositionOf(Racer(1)).y, -0.4f);
  EXPECT_NEAR(PositionOf(Racer(1)).z, 0.0f, 0.01f);
  EXPECT_EQ(Fired(racerAnims[0], "Stop"), 1);
  // The second phase: the others rise to y 0, and ready is reported only now, without a second
  // hidden report.
  RunSeconds(1.0f);
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorsHideenEvent"), 1);
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorsReadyEvent"), 1);
  EXPECT_NEAR(PositionOf(Racer(1)).y, 0.0f, 0.02f);
}

TEST_F(VelocyRunFixture, EndlessStagingWalksThePlayerAndRaisesTheTRex) {
  Open();
  events::VelocyRunEndlessManager::OnEndlessGameStarted.Raise();
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(Shown(Racer(i)));
  // The first phase brings the player to the endless start at z 3; the T-Rex then needs a second
  // one to rise before ready is reported.
  RunSeconds(1.05f);
  EXPECT_NEAR(PositionOf(Racer(0)).z, 3.0f, 0.01f);
  EXPECT_TRUE(Shown(staging->tRex));
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorTrexReadyEvent"), 0);
  RunSeconds(1.0f);
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorTrexReadyEvent"), 1);
  EXPECT_NEAR(PositionOf(staging->tRex).y, 0.0f, 0.02f);
}

TEST_F(VelocyRunFixture, EndlessResetPutsBothFiguresBackAndReportsAtOnce) {
  Open();
  Racer(0)->transform()->SetPosition(Vec3(7.0f));
  staging->tRex->transform()->SetPosition(Vec3(9.0f));
  events::VelocyRunEndlessManager::OnEndlessGameReseted.Raise();
  // No frame runs between the Raise and these checks, so both moves and the report belong to the
  // call itself.
  EXPECT_EQ(log.Count("VelocyraptorPositions.OnVelocyraptorTrexReadyEvent"), 1);
  EXPECT_EQ(PositionOf(Racer(0)), PositionOf(staging->endLessStartPosition));
  EXPECT_EQ(PositionOf(staging->tRex), PositionOf(staging->tRexEndLessStartPosition));
}

TEST_F(VelocyRunFixture, FinalRacePutsTheFirstThreeOnThePodiumOnce) {
  Open();
  RunSeconds(3.1f);
  // Disabling and enabling again must leave one subscription.
  staging->SetEnabled(false);
  staging->SetEnabled(true);
  RunSeconds(3.1f);
  const Vec3 fourth = PositionOf(Racer(3));
  // Arrivals with velocyraptorID 1, 3, 2, 4.
  events::RaceManager::OnRaceEndEvent.Raise(true, true, std::vector<int>{0, 2, 1, 3});
  // 3.4 s and then 3.6 s bracket the placing, which comes about 3.5 s after the race ends.
  RunSeconds(3.4f);
  EXPECT_NE(PositionOf(Racer(0)), PositionOf(staging->podiumPositions[0]));
  RunSeconds(0.2f);
  EXPECT_EQ(PositionOf(Racer(0)), PositionOf(staging->podiumPositions[0]));
  // The list holds racer indices in arrival order: in {0, 2, 1, 3} index 2 came second, so it
  // takes podiumPositions[1], and index 1 takes [2].
  EXPECT_EQ(PositionOf(Racer(2)), PositionOf(staging->podiumPositions[1]));
  EXPECT_EQ(PositionOf(Racer(1)), PositionOf(staging->podiumPositions[2]));
  EXPECT_EQ(PositionOf(Racer(3)), fourth);
  // A doubled subscription would fire Win twice here.
  EXPECT_EQ(Fired(racerAnims[0], "Win"), 1);
  EXPECT_EQ(Fired(racerAnims[2], "Win"), 0);
  EXPECT_NEAR(staging->velocyraptorsMeshes[2]->transform()->eulerAngles().y, 180.0f, 0.01f);
}

TEST_F(VelocyRunFixture, RaceThatIsNotFinalLeavesTheRacersWhereTheyFinished) {
  Open();
  RunSeconds(3.1f);
  const Vec3 where = PositionOf(Racer(0));
  events::RaceManager::OnRaceEndEvent.Raise(true, false, std::vector<int>{0, 1, 2, 3});
  // Longer than the 3.5 s a final needs, so a podium move would have shown.
  RunSeconds(4.0f);
  EXPECT_EQ(PositionOf(Racer(0)), where);
}

// The figures stand on a scaled track: they hide under it by hideDelta in its units.
TEST_F(VelocyRunFixture, HidesUnderTheGroundInTheTracksUnits) {
  root->transform()->SetLocalScale(Vec3(0.5f));
  Open();
  const Vec3 under(0.0f, -0.25f, 0.0f);  // the default (0, 0.5, 0), at half scale
  EXPECT_EQ(PositionOf(Racer(2)), PositionOf(staging->menuPositions[2]) + under);
  EXPECT_EQ(PositionOf(staging->tRex), PositionOf(staging->tRexEndLessStartPosition) + under);
  RunSeconds(2.5f);  // half way up
  EXPECT_NEAR(PositionOf(Racer(2)).y, PositionOf(staging->menuPositions[2]).y - 0.125f, 0.01f);
}

// A walk to the start begun while the start menu still presents the racers (hidden, or
// rising) ends the presentation: nothing puts them back at their menu places, and the
// racers of the walk are shown, so they hear the race set up.
struct WalkCase {
  const char* name;
  bool endless;
  float after;  // seconds since the presentation began
};

class WalkDuringPresentation : public VelocyRunFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkDuringPresentation, EndsIt) {
  const WalkCase c = GetParam();
  staging->moveTime = 0.5f;  // a walk shorter than the rise
  Open();
  RunSeconds(c.after);
  if (c.endless) {
    events::VelocyRunEndlessManager::OnEndlessGameStarted.Raise();
  } else {
    events::RaceManager::OnRaceGameStartedEvent.Raise();
  }
  RunSeconds(4.0f);
  EXPECT_TRUE(Shown(Racer(0)));
  // At their walk's end (its last step falls within a step of the marker), not at their
  // menu places, 5 m back.
  EXPECT_NEAR(PositionOf(Racer(0)).z, c.endless ? 3.0f : 0.0f, 0.3f);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(Shown(Racer(i)), !c.endless) << i;
    if (!c.endless) {
      EXPECT_NEAR(PositionOf(Racer(i)).z, 0.0f, 0.3f) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkDuringPresentation,
                         ::testing::Values(WalkCase{"RaceWhileHidden", false, 0.5f},
                                           WalkCase{"RaceWhileRising", false, 2.1f},
                                           WalkCase{"EndlessWhileHidden", true, 0.5f}),
                         [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace velocy_run_test
