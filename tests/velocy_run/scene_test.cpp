// VelocyRun as the game builds it: the circuit's lanes are fair and the pieces are wired.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/game_world.h"
#include "tests/support/temp_dir.h"
#include "velocy_run/path_point.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/velocy_raptor_ia.h"
#include "velocy_run/velocy_run_content.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_models.h"
#include "velocy_run/velocy_run_scene.h"
#include "velocy_run/velocyraptor_follow.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace velocy_run_test {
namespace {

using engine::GameObject;
using engine::Vec3;

struct BuiltGame {
  BuiltGame() : world(Options()) {}
  woolisaurs::GameWorldOptions Options() {
    woolisaurs::GameWorldOptions o;
    o.dataDir = data.Path();
    return o;
  }
  testing_support::TempDir data;
  woolisaurs::GameWorld world;
};

Vec3 Local(const GameObject* o) { return o->transform()->localPosition(); }

// From its start through its points to the finish line (x = 0 on the near straight), in
// track units, as a racer heading from point to point runs it.
float RaceDistance(const GameObject* track, int lane) {
  const GameObject* points = track->Find("Lane" + std::to_string(lane));
  Vec3 at = Local(track->Find("Start" + std::to_string(lane)));
  float distance = 0.0f;
  for (const auto& p : points->children()) {
    distance += glm::distance(at, Local(p.get()));
    at = Local(p.get());
  }
  const Vec3 line(0.0f, 0.0f, at.z);
  return distance + glm::distance(at, line);
}

TEST(VelocyRunScene, EveryLaneRunsTheSameDistanceToTheOneFinishLine) {
  BuiltGame g;
  const auto& parts = g.world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  const float inner = RaceDistance(parts.track, 0);
  EXPECT_GT(inner, 10.0f);
  for (int lane = 1; lane < 4; ++lane) EXPECT_NEAR(RaceDistance(parts.track, lane), inner, inner * 0.01f) << lane;
  // Each lane is its own route, its points numbered in running order; the last lies before
  // the line, so a racer has passed them all when it reaches it.
  for (int lane = 0; lane < 4; ++lane) {
    const GameObject* points = parts.track->Find("Lane" + std::to_string(lane));
    int index = 0;
    for (const auto& p : points->children()) {
      const auto* point = p->GetComponent<woolisaurs::PathPoint>();
      ASSERT_NE(point, nullptr);
      EXPECT_EQ(point->route, lane);
      EXPECT_EQ(point->index, index++);
    }
    EXPECT_LT(Local(points->children().back().get()).x, 0.0f) << lane;
  }
}

TEST(VelocyRunScene, TheRacersAndTheirFollowersAreWired) {
  BuiltGame g;
  const auto& parts = g.world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  EXPECT_EQ(parts.player->velocyraptorID, 1);
  EXPECT_EQ(parts.player->gameObject()->tag(), "Player");
  EXPECT_EQ(parts.race->playerFollow, parts.player->followPathSystem);
  for (std::size_t i = 0; i < parts.computers.size(); ++i) {
    ASSERT_NE(parts.computers[i], nullptr);
    EXPECT_EQ(parts.computers[i]->velocyraptorID, static_cast<int>(i) + 2);
    EXPECT_EQ(parts.computers[i]->followPathSystem->route, static_cast<int>(i) + 1);
  }
  EXPECT_FALSE(parts.root->activeSelf());  // until the activity is opened
}

// The end-of-race menu comes up over the podium after the final: its buttons must stand
// clear of it, not inside it (they did, with only their labels above the steps).
TEST(VelocyRunScene, EndOfRaceButtonsStandClearOfThePodium) {
  BuiltGame g;
  const auto& parts = g.world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  const GameObject* podium = parts.track->Find("Podium");
  ASSERT_NE(podium, nullptr);
  const Vec3 p = podium->transform()->position();
  const float halfWidth = 1.5f * woolisaurs::velocy_run_models::kPodiumStepWidth;
  const float halfDepth = 0.5f * woolisaurs::velocy_run_models::kPodiumDepth;
  const float buttonRadius = 0.021f;  // the 3D button's collider, 6 cm at 0.7
  for (const char* name : {"Reset", "NextRace"}) {
    const GameObject* button = parts.root->Find(std::string("EndRaceMenu/") + name);
    ASSERT_NE(button, nullptr) << name;
    const Vec3 b = button->transform()->position();
    const bool clear = std::abs(b.x - p.x) > halfWidth + buttonRadius || std::abs(b.z - p.z) > halfDepth + buttonRadius;
    EXPECT_TRUE(clear) << name << " at " << b.x << ", " << b.z << "; podium at " << p.x << ", " << p.z;
  }
}

// Wherever the content has the T-Rex rise behind the raptor, it chases: a first path point
// it already touches as it comes out of the ground is never entered, and a T-Rex heading
// for it stood there for good (the shipped circuit let only some `behind` values work).
class TRexRise : public ::testing::TestWithParam<float> {};

TEST_P(TRexRise, TheTRexCatchesAnIdleRaptorFromWhereverItRises) {
  testing_support::TempDir data;
  woolisaurs::GameWorldOptions o;
  o.dataDir = data.Path();
  const float behind = GetParam();
  o.Tune<woolisaurs::VelocyRunContent>(woolisaurs::GameIndex::VelocyRun,
                                       [behind](woolisaurs::VelocyRunContent& c) { c.tRex.behind = behind; });
  woolisaurs::GameWorld world(std::move(o));
  const auto& parts = world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  parts.manager->OpenGame();
  world.Tick();
  parts.manager->OnButtonTouched(woolisaurs::ButtonID::AlternativeMode);
  for (int frame = 0; frame < 40 * woolisaurs::GameWorld::kFramesPerSecond && !parts.endless->hasCached; ++frame) {
    world.Tick();
  }
  EXPECT_TRUE(parts.endless->hasCached) << "behind " << behind;
}

INSTANTIATE_TEST_SUITE_P(VelocyRunScene, TRexRise, ::testing::Values(3.0f, 4.0f, 5.0f, 5.5f, 6.2f, 7.0f),
                         [](const ::testing::TestParamInfo<float>& param) {
                           return "Behind" + std::to_string(static_cast<int>(param.param * 10.0f));
                         });

}  // namespace
}  // namespace velocy_run_test
