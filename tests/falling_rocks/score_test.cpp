// Life, points, combo and the record: the order of the last life event and the game
// over, clamping and saturation, the combo's growth and reset, and when the record is
// written.

#include <limits>

#include "engine/platform/settings_store.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/life_manager.h"
#include "falling_rocks/points_manager.h"
#include "falling_rocks/projectile.h"
#include "shell/game_events.h"
#include "tests/falling_rocks/rules_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::FallingRocksManager;
using woolisaurs::LifeManager;
using woolisaurs::PointsManager;
namespace events = woolisaurs::events;

constexpr int kMax = std::numeric_limits<int>::max();

// The three managers share one object and talk through global events, so the tests play a game by
// raising rock, projectile and pteranodon events themselves, with no physics. Build must come
// first and Play after it; anything a test stores in the settings beforehand is there when the
// managers load.
class Score : public RulesFixture {
 protected:
  Score() : settings(dir / "settings.json") {}

  void Build() {
    GameObject* o = scene.CreateObject("FallingRocks");
    manager = o->AddComponent<FallingRocksManager>();
    manager->gameIndex = woolisaurs::GameIndex::FallingRocks;
    // Without a delay, the single Step in Play is enough to get the game running.
    manager->delayToStartGame = 0.0f;
    life = o->AddComponent<LifeManager>();
    life->manager = manager;
    points = o->AddComponent<PointsManager>();
    points->manager = manager;
    points->settings = &settings;
    // Loading comes last, when the managers already have their references and the settings store.
    scene.Load();
  }
  // A game requested and, a frame later, running.
  void Play() {
    manager->StartGame();
    Step();
    // A failed ASSERT returns from Play only, not from the test that called it, and it needs a
    // function returning void.
    ASSERT_TRUE(manager->IsPlaying());
  }
  // False means not broken by the player, so the damage counts and the 10 points do not.
  void Land(int damage) { events::Rock::OnRockDestroyedEvent.Raise(rock, false, 10, damage); }
  void ShootDown(int worth = 10) { events::Rock::OnRockDestroyedEvent.Raise(rock, true, worth, 25); }
  // Only the flag matters to the score, so no projectile is needed.
  void ShotEnds(bool didPoints) { events::Projectile::OnProjectileDestroyedEvent.Raise(nullptr, didPoints); }

  // Must stay declared before settings: members are built in this order, and the store's path is
  // made from dir.
  testing_support::TempDir dir;
  engine::SettingsStore settings;
  FallingRocksManager* manager = nullptr;
  LifeManager* life = nullptr;
  PointsManager* points = nullptr;
  // Stays null: the raised events carry it, and the managers are tested on the amounts alone.
  woolisaurs::Rock* rock = nullptr;
};

TEST_F(Score, FourthRockOfTwentyFiveEndsTheGameAndTheLastLifeEventCarriesZeroAfterIt) {
  Build();
  Play();
  // Drops the events of the game's start, so the list begins with the first landing.
  events.Clear();
  // 100 life less four times 25 is exactly 0.
  for (int i = 0; i < 4; ++i) Land(25);
  EXPECT_FALSE(manager->IsPlaying());
  // The fourth landing ends the game before it announces its life: game over, then the record,
  // then the 0. A listener that gets the 0 is therefore already outside the game.
  const std::vector<std::string> expected = {"LifeManager.OnLifeUpdatedEvent(75)",
                                             "LifeManager.OnLifeUpdatedEvent(50)",
                                             "LifeManager.OnLifeUpdatedEvent(25)",
                                             "FallingRocksManager.OnGameOverEvent()",
                                             "PointsManager.OnHighScoreUpdatedEvent(0,false)",
                                             "LifeManager.OnLifeUpdatedEvent(0)"};
  auto withoutRocks = [&] {
    std::vector<std::string> out;
    // The log also holds the rock events this test raises, which would hide the order of the
    // managers' own.
    for (const std::string& l : events.lines) {
      if (!l.starts_with("Rock.")) out.push_back(l);
    }
    return out;
  };
  EXPECT_EQ(withoutRocks(), expected);
  Land(25);  // after the game: no change, no event
  EXPECT_EQ(withoutRocks(), expected);
}

TEST_F(Score, LifeIsClampedAtZeroAndSaturatesAtTheTop) {
  Build();
  // Set after Build, yet it takes effect, because life is filled from it when a game starts.
  life->initialLife = 10;
  Play();
  // 10 less 30 would be -20.
  Land(30);
  EXPECT_EQ(life->currentLife, 0);
  EXPECT_EQ(events.Of("LifeManager.OnLifeUpdatedEvent").back(), "LifeManager.OnLifeUpdatedEvent(0)");

  // The landing above ended the first game, and a pteranodon gives life only during one.
  Play();
  events::PowerUpPteranodon::OnPteranodonHit.Raise(kMax);
  events::PowerUpPteranodon::OnPteranodonHit.Raise(kMax);
  EXPECT_EQ(life->currentLife, kMax);
  Land(std::numeric_limits<int>::min());  // a hostile payload cannot wrap it around either
  EXPECT_EQ(life->currentLife, kMax);
}

TEST_F(Score, PteranodonGivesLifeOnlyWhileAGameIsPlayingAndAboveTheStart) {
  Build();
  events::PowerUpPteranodon::OnPteranodonHit.Raise(20);
  EXPECT_EQ(events.Count("LifeManager.OnLifeUpdatedEvent"), 0);
  Play();
  events::PowerUpPteranodon::OnPteranodonHit.Raise(20);
  EXPECT_EQ(life->currentLife, 120);
}

TEST_F(Score, GameStartAnnouncesZeroPointsWithComboOneThenCountsFromOne) {
  Build();
  // No Step yet: both announcements come with the request itself, before the game runs.
  manager->StartGame();
  EXPECT_EQ(events.Of("PointsManager.OnPointsUpdatedEvent"),
            (std::vector<std::string>{"PointsManager.OnPointsUpdatedEvent(0,1,null)"}));
  // The event shows a combo of 1 while the counter is 0, so the first rock raises it to 1 and
  // scores its plain worth.
  EXPECT_EQ(points->currentCombo, 0);
  EXPECT_EQ(events.Of("LifeManager.OnLifeUpdatedEvent"),
            (std::vector<std::string>{"LifeManager.OnLifeUpdatedEvent(100)"}));
  Step();
  events.Clear();
  ShootDown();
  ShootDown();
  ShootDown();
  // The combo grows before it multiplies: 10x1, then 10x2 for 30, then 10x3 for 60.
  EXPECT_EQ(events.Of("PointsManager.OnPointsUpdatedEvent"),
            (std::vector<std::string>{"PointsManager.OnPointsUpdatedEvent(10,1,null)",
                                      "PointsManager.OnPointsUpdatedEvent(30,2,null)",
                                      "PointsManager.OnPointsUpdatedEvent(60,3,null)"}));
}

TEST_F(Score, AShotThatMissesBreaksTheComboAndAScoringOneKeepsIt) {
  Build();
  Play();
  ShootDown();
  ShotEnds(true);  // the pteranodon, or a big rock that held
  ShootDown();
  // 10 and then 10x2: the scoring shot in between neither raised nor reset the combo.
  EXPECT_EQ(points->currentPoints, 30);
  ShotEnds(false);  // a timeout between two rocks
  ShootDown();
  // Back at a combo of 1, the rock adds 10; after the landing the next one is worth 20, which
  // makes 60.
  EXPECT_EQ(points->currentPoints, 40);
  Land(10);  // a landing leaves the combo alone
  ShootDown();
  EXPECT_EQ(points->currentPoints, 60);
}

TEST_F(Score, NoPointsOutsideAGameButAMissStillResetsTheCombo) {
  Build();
  Play();
  ShootDown();
  ShootDown();
  // Ten landings of 10 use up the 100 life.
  for (int i = 0; i < 10; ++i) Land(10);  // game over
  ShootDown();
  EXPECT_EQ(points->currentPoints, 30);
  EXPECT_EQ(points->currentCombo, 2);
  ShotEnds(false);
  EXPECT_EQ(points->currentCombo, 0);
}

TEST_F(Score, PointsAndComboSaturateAtTheTop) {
  Build();
  Play();
  ShootDown(kMax / 2);
  // 1073741823 is already scored and twice that is added, so the sum passes the largest int.
  ShootDown(kMax / 2);  // x2 would overflow
  EXPECT_EQ(points->currentPoints, kMax);
  // Set by hand, since that many rocks cannot be shot one by one.
  points->currentCombo = kMax;
  ShootDown(1);
  EXPECT_EQ(points->currentCombo, kMax);
  EXPECT_EQ(points->currentPoints, kMax);
}

struct RecordCase {
  const char* name;
  int stored;  // -1: no record on the device
  // A multiple of 10, as the test scores it in rocks of 10 points.
  int scored;
  bool isNew;
};
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class Record : public Score, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(Record, WrittenOnlyWhenBeaten) {
  const RecordCase c = GetParam();
  // Stored before the write counter is attached, so this write is not counted.
  if (c.stored >= 0) settings.SetInt(PointsManager::SAVE_KEY_HIGHSCORE, c.stored);
  int writes = 0;
  settings.onWrite = [&](const std::string&, const engine::SettingValue&) { ++writes; };
  Build();
  Play();
  for (int i = 0; i < c.scored / 10; ++i) {
    ShootDown();
    // The miss resets the combo; without it three rocks would score 60 instead of 30.
    ShotEnds(false);  // each rock alone: 10 points
  }
  // The record is settled at game over, so the game has to be lost first.
  for (int i = 0; i < 10; ++i) Land(10);
  // When the record stands, the stored value is expected, or 0 where nothing was stored.
  const int record = c.isNew ? c.scored : std::max(c.stored, 0);
  EXPECT_EQ(events.Of("PointsManager.OnHighScoreUpdatedEvent"),
            (std::vector<std::string>{"PointsManager.OnHighScoreUpdatedEvent(" + std::to_string(record) + "," +
                                      (c.isNew ? "true" : "false") + ")"}));
  EXPECT_EQ(writes, c.isNew ? 1 : 0);
  // A second store opened on the same file shows that the record reached the disk, not just the
  // first store's memory.
  EXPECT_EQ(engine::SettingsStore(dir / "settings.json").GetInt(PointsManager::SAVE_KEY_HIGHSCORE), record);
}

INSTANTIATE_TEST_SUITE_P(Cases, Record,
                         ::testing::Values(RecordCase{"FirstGameOnTheDevice", -1, 30, true},
                                           RecordCase{"NothingScoredOnAFreshDevice", -1, 0, false},
                                           RecordCase{"EqualIsNotBeaten", 50, 50, false},
                                           RecordCase{"OneRockMoreIs", 50, 60, true},
                                           RecordCase{"BelowTheRecord", 80, 20, false}),
                         testing_support::CaseName());

}  // namespace
}  // namespace falling_rocks_test
