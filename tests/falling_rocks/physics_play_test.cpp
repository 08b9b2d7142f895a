// Falling Rocks with real physics at the diorama's scale: shots from the camera meet the
// start target, a rock in flight and the circling pteranodon; rocks that are not shot
// come down on the table and cost life.

#include <map>
#include <random>

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_models.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/life_manager.h"
#include "falling_rocks/points_manager.h"
#include "falling_rocks/power_up_pteranodon.h"
#include "falling_rocks/rock.h"
#include "falling_rocks/throw_button_3d.h"
#include "shell/tutorial_manager.h"
#include "tests/falling_rocks/falling_rocks_world.h"
#include "tests/falling_rocks/rules_fixture.h"

namespace falling_rocks_test {
namespace {

using engine::Vec3;

class RealPhysics : public ::testing::Test {
 protected:
  explicit RealPhysics(const std::function<void(woolisaurs::FallingRocksContent&)>& adjust = {})
      : world(dir.Path(), adjust) {}

  void StartAGame() {
    world.OpenFromMenu();
    world.shell.tutorials->OnContinueButtonPressed();
    world.RunSeconds(2.6f);
    world.AimAt(world.fr.startButton->transform()->position() +
                Vec3(0.0f, woolisaurs::falling_rocks_models::kTargetHeight, 0.0f));
    world.Tap();
    world.RunSeconds(0.5f);
    ASSERT_EQ(events.Count("Manager.OnGameStartedEvent"), 1) << "the shot missed the start target";
    world.RunSeconds(world.content.manager.delayToStartGame);
    ASSERT_TRUE(world.fr.manager->IsPlaying());
  }
  // Fires at a moving body, leading it the way the script runner does.
  void FireAt(engine::GameObject* target, Vec3 acceleration) {
    const auto* body = target->GetComponent<engine::RigidBody>();
    const Vec3 eye = world.shell.camera->transform()->position();
    world.AimAt(world.fr.aim->LeadPoint(eye, target->transform()->position(), body->velocity(), acceleration));
    world.Tap();
  }

  testing_support::TempDir dir;
  FallingRocksWorld world;
  EventLog events;
};

TEST_F(RealPhysics, ShotBreaksTheRockInFlightAndTheNextOneLandsOnTheTable) {
  StartAGame();
  world.RunSeconds(0.5f);
  ASSERT_EQ(world.fr.volcano->activeRocks.size(), 1u);
  woolisaurs::Rock* first = world.fr.volcano->activeRocks[0];
  FireAt(first->gameObject(), world.physics->gravity());
  world.RunSeconds(0.6f);
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"),
            (std::vector<std::string>{"Rock.OnRockDestroyedEvent(Rock1,true,10,10)"}));
  EXPECT_EQ(world.fr.points->currentPoints, 10);

  // Nobody shoots the next one: it falls on the table (or the figure) within its flight.
  world.RunSeconds(world.content.volcano.initialSpawnRatio + world.content.volcano.rangeSpawnRatio + 4.0f);
  const auto reports = events.Of("Rock.OnRockDestroyedEvent");
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports[1], "Rock.OnRockDestroyedEvent(Rock2,false,10,10)");
  EXPECT_LE(world.fr.life->currentLife, 90);
}

TEST_F(RealPhysics, ShotMeetsTheCirclingPteranodonAndGivesLifeBack) {
  StartAGame();
  world.fr.life->UpdateLife(-50);
  world.fr.pteranodon->ShowPteranodon();
  world.RunSeconds(2.0f);
  events.Clear();
  FireAt(world.fr.pteranodon->gameObject(), Vec3(0.0f));
  world.RunSeconds(0.6f);
  EXPECT_EQ(events.Of("PowerUpPteranodon.OnPteranodonHit"),
            (std::vector<std::string>{"PowerUpPteranodon.OnPteranodonHit(" +
                                      std::to_string(world.content.pteranodon.powerAmount) + ")"}));
  EXPECT_FALSE(world.fr.pteranodon->pteranodon->activeSelf());
}

// The window's frames are uneven (a few ms to the 0.1 s cap, up to five physics steps in
// one): shot at for 40 s, then left to land until the game is over, every rock still
// reports once per throw. Between two reports of the same rock lie at least its burst and
// a new flight.
class UnevenFrames : public RealPhysics {
 protected:
  // Half the throws big rocks: their reactivation after the last hit is where a second
  // report would come from.
  UnevenFrames()
      : RealPhysics([](woolisaurs::FallingRocksContent& c) { c.volcano.initialBigRockProbability = 0.5f; }) {}
};

TEST_F(UnevenFrames, NeverCountARockTwicePerThrow) {
  StartAGame();
  std::mt19937 frames(9);
  std::uniform_real_distribution<float> frameSeconds(1.0f / 240.0f, 0.1f);
  std::normal_distribution<float> miss(0.0f, 0.01f);  // metres off the lead point
  std::map<std::string, float> lastReport;
  std::size_t seen = 0;
  float nextShot = 0.0f;
  bool fingerDown = false;
  int doubles = 0;
  const float stopShooting = world.scene->time().time + 40.0f;
  for (int f = 0; f < 6000 && world.fr.manager->IsPlaying(); ++f) {
    const float now = world.scene->time().time;
    if (fingerDown) {
      world.touches->TouchEnd();
      fingerDown = false;
    } else if (now >= nextShot && now < stopShooting && !world.fr.volcano->activeRocks.empty()) {
      woolisaurs::Rock* target = world.fr.volcano->activeRocks.front();
      const Vec3 eye = world.shell.camera->transform()->position();
      const Vec3 lead = world.fr.aim->LeadPoint(eye, target->transform()->position(), target->rig->velocity(),
                                                world.physics->gravity());
      world.AimAt(lead + Vec3(miss(frames), miss(frames), miss(frames)));
      world.touches->TouchBegin(640.0f, 360.0f);
      fingerDown = true;
      nextShot = now + 0.4f;
    }
    world.game.Tick(frameSeconds(frames));
    const auto reports = events.Of("Rock.OnRockDestroyedEvent");
    for (; seen < reports.size(); ++seen) {
      const std::string& r = reports[seen];
      const std::string rock = r.substr(r.find('(') + 1, r.find(',') - r.find('(') - 1);
      const float at = world.scene->time().time;
      if (lastReport.contains(rock) && at - lastReport[rock] < world.content.rock.destructionTime + 0.1f) {
        ADD_FAILURE() << rock << " reported twice within " << at - lastReport[rock] << " s";
        ++doubles;
      }
      lastReport[rock] = at;
    }
  }
  EXPECT_FALSE(world.fr.manager->IsPlaying()) << "the game should end within the frames";
  EXPECT_GT(seen, 10u);
  EXPECT_EQ(doubles, 0);
}

}  // namespace
}  // namespace falling_rocks_test
