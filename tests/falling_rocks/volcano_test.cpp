// The volcano: when it throws, how its pace and its big-rock chance change, and that its
// pools hold every rock exactly once through every way a rock can end, including the
// reports that come twice and the game-over sweep that starts inside a rock's own report.

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "shell/game_events.h"
#include "tests/falling_rocks/rules_fixture.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::BigRock;
using woolisaurs::FallingRocksVolcano;
using woolisaurs::Rock;

// Stops the volcano from inside the first report of a rock not shot down, as the life
// keeper's game over does.
class GameOverOnFirstLanding : public engine::Component {
 public:
  FallingRocksVolcano* volcano = nullptr;
  void OnEnable() override {
    Listen(woolisaurs::events::Rock::OnRockDestroyedEvent, &GameOverOnFirstLanding::Listener);
  }
  void Listener(Rock* /*rock*/, bool destroyedByPlayer, int /*points*/, int /*damage*/) {
    if (destroyedByPlayer || done) return;
    done = true;
    volcano->StopSpawing();
  }
  bool done = false;
};

class Volcano : public RulesFixture {
 protected:
  // Builds and starts the volcano; `sweeperFirst` puts a game-over listener before it
  // (true), after it (false) or nowhere.
  void Build(int rocks = 4, int bigRocks = 2, std::optional<bool> sweeperFirst = std::nullopt) {
    GameObject* root = scene.CreateObject("Activity");
    auto sweeper = [&] {
      auto* s = scene.CreateObject("Sweeper", root)->AddComponent<GameOverOnFirstLanding>();
      this->sweeper = s;
    };
    if (sweeperFirst.value_or(false)) sweeper();
    GameObject* o = scene.CreateObject("Volcano", root);
    volcano = o->AddComponent<FallingRocksVolcano>();
    volcano->rock = RockTemplate<Rock>(10, 25, 1.0f);
    volcano->bigRock = RockTemplate<BigRock>(30, 40, 1.0f);
    volcano->poolSize = rocks;
    volcano->BigRockspoolSize = bigRocks;
    volcano->initialSpawnRatio = 2.0f;
    volcano->spawnRatioIncremet = 0.25f;
    volcano->spawnRatioIncremetPerSecond = 0.0f;
    volcano->rangeSpawnRatio = 0.0f;
    volcano->minimunSpawnRatio = 0.5f;
    volcano->initialBigRockProbability = 0.0f;
    volcano->bigRockProbabilityIncremet = 0.0f;
    volcano->spawnPoint = scene.CreateObject("SpawnPoint", o);
    volcano->spawnPoint->transform()->SetPosition({0.0f, 0.1f, 0.0f});
    volcano->rockscontainer = scene.CreateObject("Rocks", root);
    if (sweeperFirst.has_value() && !*sweeperFirst) sweeper();
    if (this->sweeper) this->sweeper->volcano = volcano;
    scene.Load();
    Step();  // the volcano's Start fills its pools
  }

  // Every rock of the volcano is in exactly one of the two queues and the flight list.
  void ExpectEachRockOnce() {
    std::map<const Rock*, int> seen;
    auto count = [&](const FallingRocksVolcano::RockQueue& q) {
      for (std::size_t i = 0; i < q.size(); ++i) ++seen[q.At(i)];
    };
    count(volcano->pool);
    count(volcano->bigRockspool);
    for (const Rock* r : volcano->activeRocks) ++seen[r];
    const auto rocks = volcano->rockscontainer->GetComponentsInChildren<Rock>(true);
    EXPECT_EQ(rocks.size(), static_cast<std::size_t>(volcano->poolSize + volcano->BigRockspoolSize));
    for (const Rock* r : rocks) EXPECT_EQ(seen[r], 1) << r->gameObject()->name();
    EXPECT_EQ(seen.size(), rocks.size());
  }

  // Frames from now until the next throw (the flight list grows).
  int FramesToNextThrow(int limit = 600) {
    const std::size_t before = volcano->activeRocks.size();
    for (int f = 1; f <= limit; ++f) {
      Step();
      if (volcano->activeRocks.size() > before) return f;
    }
    return -1;
  }

  Rock* Flying(std::size_t i = 0) { return volcano->activeRocks.at(i); }

  FallingRocksVolcano* volcano = nullptr;
  GameOverOnFirstLanding* sweeper = nullptr;
};

TEST_F(Volcano, FirstRockFliesInTheFrameSpawningStartsFromTheSpawnPoint) {
  Build();
  volcano->StartSpawning();
  ASSERT_EQ(volcano->activeRocks.size(), 1u);
  Rock* rock = Flying();
  EXPECT_TRUE(rock->isActive);
  EXPECT_TRUE(rock->gameObject()->activeSelf());
  EXPECT_FALSE(rock->rig->isKinematic());
  EXPECT_EQ(rock->transform()->position(), Vec3(0.0f, 0.1f, 0.0f));
  ExpectEachRockOnce();
}

TEST_F(Volcano, IntervalShortensWithEveryRockShotDownButNeverBelowTheMinimum) {
  Build(8, 0);
  volcano->StartSpawning();               // waits 2.0 s after this throw
  Touch(Flying(), Tagged("Projectile"));  // 2.0 - 0.25 from the next throw on
  EXPECT_EQ(FramesToNextThrow(), 120);
  Touch(Flying(), Tagged("Ground"));  // a landing changes nothing
  EXPECT_EQ(FramesToNextThrow(), 105);
  volcano->spawnRatioIncremet = 2.0f;
  Touch(Flying(), Tagged("Projectile"));  // 1.75 - 2.0 < 0.5
  EXPECT_NEAR(volcano->currentSpawnRatio, -0.25f, 1e-5f);
  EXPECT_EQ(FramesToNextThrow(), 105);
  EXPECT_EQ(FramesToNextThrow(), 30);
}

TEST_F(Volcano, BaseIntervalFallsOncePerSecondOfGameTime) {
  Build();
  volcano->spawnRatioIncremetPerSecond = 0.1f;
  volcano->StartSpawning();
  RunSeconds(0.99f);
  EXPECT_FLOAT_EQ(volcano->currentSpawnRatio, 2.0f);
  RunSeconds(0.02f);
  EXPECT_FLOAT_EQ(volcano->currentSpawnRatio, 1.9f);
  RunSeconds(3.0f);
  EXPECT_NEAR(volcano->currentSpawnRatio, 1.6f, 1e-5f);
}

TEST_F(Volcano, JitterNeverMakesAnIntervalShorterThanTheMinimum) {
  Build(12, 0);
  volcano->initialSpawnRatio = 0.6f;
  volcano->rangeSpawnRatio = 2.0f;
  volcano->StartSpawning();
  std::vector<int> gaps;
  int last = 0;
  for (int frame = 1; frame <= 900; ++frame) {
    const std::size_t before = volcano->activeRocks.size();
    Step();
    if (volcano->activeRocks.size() > before) {
      gaps.push_back(frame - last);
      last = frame;
    }
    // Land every rock at once, so that the pool never runs dry.
    while (!volcano->activeRocks.empty()) Touch(Flying(), Tagged("Ground"));
  }
  ASSERT_GE(gaps.size(), 10u);
  EXPECT_EQ(*std::min_element(gaps.begin(), gaps.end()), 30);
  EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 60) << "the jitter still spreads the longer ones";
}

TEST_F(Volcano, BigRockChanceGrowsWithRocksShotDownAndRestartsWithEachGame) {
  Build(6, 2);
  volcano->bigRockProbabilityIncremet = 0.5f;
  volcano->StartSpawning();
  EXPECT_EQ(dynamic_cast<BigRock*>(Flying()), nullptr);  // chance 0
  Touch(Flying(), Tagged("Ground"));                     // not shot down: no change
  EXPECT_FLOAT_EQ(volcano->currentBigRockProbability, 0.0f);
  FramesToNextThrow();
  Touch(Flying(), Tagged("Projectile"));
  FramesToNextThrow();
  Touch(Flying(), Tagged("Projectile"));
  EXPECT_FLOAT_EQ(volcano->currentBigRockProbability, 1.0f);
  FramesToNextThrow();
  EXPECT_NE(dynamic_cast<BigRock*>(Flying()), nullptr);  // chance 1: always
  EXPECT_FLOAT_EQ(volcano->currentSpawnRatio, 1.5f);

  volcano->StopSpawing();
  volcano->StartSpawning();
  EXPECT_FLOAT_EQ(volcano->currentBigRockProbability, 0.0f);
  EXPECT_FLOAT_EQ(volcano->currentSpawnRatio, 2.0f);
}

TEST_F(Volcano, EveryWayARockEndsReturnsItToItsQueueOnce) {
  Build(4, 2);
  volcano->initialSpawnRatio = 0.5f;
  volcano->StartSpawning();
  RunSeconds(1.6f);  // four rocks in the air
  ASSERT_EQ(volcano->activeRocks.size(), 4u);
  Touch(Flying(0), Tagged("Projectile"));
  Touch(Flying(0), Tagged("Ground"));
  Touch(Flying(0), Tagged("Amigurumi"));
  ExpectEachRockOnce();
  EXPECT_EQ(volcano->activeRocks.size(), 1u);

  // The three broken rocks report again during their bursts: nothing moves in the pools.
  for (Rock* r : volcano->rockscontainer->GetComponentsInChildren<Rock>()) {
    if (r != Flying(0)) Touch(r, Tagged("Amigurumi"));
  }
  ExpectEachRockOnce();
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 3);

  // Back to the menu: rocks in flight and rocks still breaking alike.
  woolisaurs::events::GameManager::OnBackToMenuEvent.Raise();
  ExpectEachRockOnce();
  EXPECT_TRUE(volcano->activeRocks.empty());
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 4);
}

TEST_F(Volcano, GameOverSweepBreaksEveryRockInFlightWithoutPoints) {
  Build(6, 0);
  volcano->initialSpawnRatio = 0.5f;
  volcano->StartSpawning();
  RunSeconds(1.6f);
  ASSERT_EQ(volcano->activeRocks.size(), 4u);
  events.Clear();
  volcano->StopSpawing();
  EXPECT_TRUE(volcano->activeRocks.empty());
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"),
            (std::vector<std::string>{
                "Rock.OnRockDestroyedEvent(Rock1,false,10,25)", "Rock.OnRockDestroyedEvent(Rock2,false,10,25)",
                "Rock.OnRockDestroyedEvent(Rock3,false,10,25)", "Rock.OnRockDestroyedEvent(Rock4,false,10,25)"}));
  ExpectEachRockOnce();
  RunSeconds(5.0f);
  EXPECT_TRUE(volcano->activeRocks.empty()) << "no throw after the game is over";
}

class VolcanoSweepFromInsideAReport : public Volcano, public ::testing::WithParamInterface<bool> {};

TEST_P(VolcanoSweepFromInsideAReport, EndsWithEveryRockOnceAndOneReportPerRock) {
  Build(6, 0, GetParam());
  volcano->initialSpawnRatio = 0.5f;
  volcano->StartSpawning();
  RunSeconds(1.6f);
  ASSERT_EQ(volcano->activeRocks.size(), 4u);
  Touch(Flying(0), Tagged("Ground"));  // its report causes the sweep
  EXPECT_TRUE(sweeper->done);
  EXPECT_TRUE(volcano->activeRocks.empty());
  ExpectEachRockOnce();
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 4);
}

INSTANTIATE_TEST_SUITE_P(ListenerOrder, VolcanoSweepFromInsideAReport, ::testing::Bool(), [](const auto& param_info) {
  return param_info.param ? "SweepBeforeVolcano" : "VolcanoBeforeSweep";
});

TEST_F(Volcano, ThrowWithNoReadyRockTakesTheOtherKindOrIsSkipped) {
  Build(1, 1);
  volcano->initialSpawnRatio = 0.5f;
  volcano->initialBigRockProbability = 1.0f;
  volcano->StartSpawning();
  EXPECT_NE(dynamic_cast<BigRock*>(Flying(0)), nullptr);
  RunSeconds(0.51f);  // no big rock left: a normal one instead
  ASSERT_EQ(volcano->activeRocks.size(), 2u);
  EXPECT_EQ(dynamic_cast<BigRock*>(Flying(1)), nullptr);
  RunSeconds(0.5f);  // none left at all: skipped
  EXPECT_EQ(volcano->activeRocks.size(), 2u);

  // A rock back in its queue but still breaking is not thrown until it has reset.
  Touch(Flying(1), Tagged("Ground"));
  Touch(Flying(0), Tagged("Ground"));
  RunSeconds(0.6f);
  EXPECT_TRUE(volcano->activeRocks.empty());
  RunSeconds(1.0f);
  EXPECT_FALSE(volcano->activeRocks.empty());
  ExpectEachRockOnce();
}

}  // namespace
}  // namespace falling_rocks_test
