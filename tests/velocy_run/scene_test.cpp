// VelocyRun as the game builds it: the circuit's lanes are fair and the pieces are wired.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/model_library.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_rect.h"
#include "game/game_world.h"
#include "tests/support/temp_dir.h"
#include "velocy_run/path_point.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/trex_ia.h"
#include "velocy_run/velocy_raptor_ia.h"
#include "velocy_run/velocy_run_content.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_models.h"
#include "velocy_run/velocy_run_scene.h"
#include "velocy_run/velocy_run_ui_manager.h"
#include "velocy_run/velocyraptor_follow.h"
#include "velocy_run/velocyrun_velocyraptor.h"
#include "world/scene_kit.h"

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
// The player's raptor wears the content's word over it, in its own colour; no other does.
TEST(VelocyRunScene, OnlyThePlayersRaptorIsMarked) {
  BuiltGame g;
  const auto& parts = g.world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  const auto& c = g.world.activityContent<woolisaurs::VelocyRunContent>(woolisaurs::GameIndex::VelocyRun);
  const GameObject* marker = parts.player->gameObject()->Find("Marker");
  ASSERT_NE(marker, nullptr);
  const auto* label = marker->GetComponentInChildren<engine::TextLabel3D>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), c.player.marker);
  // Over the raptor's head, whatever the track's scale.
  EXPECT_GT(marker->transform()->position().y, parts.player->transform()->position().y + 0.02f);
  for (const woolisaurs::VelocyRaptorIA* ia : parts.computers) EXPECT_EQ(ia->gameObject()->Find("Marker"), nullptr);
}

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
void RunSeconds(woolisaurs::GameWorld& world, float seconds) {
  for (int f = 0; f < static_cast<int>(std::lround(seconds * 60.0f)); ++f) world.Tick();
}

// World height of the top of a runner's model (its highest part).
float TopOf(const GameObject* runner, std::string_view model) {
  const GameObject* body = runner->Find("Model/Body");
  float top = 0.0f;
  for (const engine::ModelPart& p : engine::ModelLibrary::Find(model)->parts) {
    top = std::max(top, p.position.y + p.scale.y * 0.5f);
  }
  return body->transform()->position().y + top * body->transform()->lossyScale().y;
}

// Hidden, the raptors and the T-Rex are wholly under the diorama's ground, and the raptors'
// rise out of it in the start menu is seen: half a second after they start rising, they
// stand in it up to their middle.
TEST(VelocyRunScene, FiguresHideUnderTheGroundAndRiseVisibly) {
  BuiltGame g;
  const auto& parts = g.world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  namespace models = woolisaurs::velocy_run_models;
  const float ground = parts.track->transform()->position().y;
  parts.manager->OpenGame();
  RunSeconds(g.world, 0.5f);
  const GameObject* raptor = parts.computers[1]->gameObject();
  EXPECT_LT(TopOf(raptor, models::kRaptor), ground);
  EXPECT_LT(TopOf(parts.tRex->gameObject(), models::kTRex), ground);
  RunSeconds(g.world, 2.3f);  // 0.8 s into the rise
  const float feet = raptor->transform()->position().y;
  EXPECT_LT(feet, ground);
  EXPECT_GT(TopOf(raptor, models::kRaptor), ground);
  RunSeconds(g.world, 0.5f);
  EXPECT_NEAR(raptor->transform()->position().y, ground, 1e-4f);
}

// The 3D menus pop up out of the paper when shown and shrink back into it as they leave;
// the run buttons come up from the screen's bottom edge.
TEST(VelocyRunScene, MenusAndRunButtonsComeAndGoVisibly) {
  BuiltGame g;
  const auto& parts = g.world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  GameObject* menu = parts.root->Find("StartMenu");
  // Each button grows and shrinks where it stands (the 3D buttons rest at 0.7).
  GameObject* start = menu->Find("Start");
  auto scale = [&] { return start->transform()->localScale().x / 0.7f; };
  // The activity opened as the session opens it, its screen panel shown too (after the
  // screen UI hid its panels on its first frame).
  g.world.Tick();
  for (GameObject* o = g.world.scene().Find("Canvas/GamesUI/VelocyRun"); o; o = o->parent()) o->SetActive(true);
  parts.manager->OpenGame();
  RunSeconds(g.world, 2.05f);
  ASSERT_TRUE(menu->activeSelf());
  EXPECT_GT(scale(), 0.05f);
  EXPECT_LT(scale(), 0.95f);
  RunSeconds(g.world, 0.5f);
  EXPECT_FLOAT_EQ(scale(), 1.0f);

  const float restY = start->transform()->localPosition().y;
  parts.manager->OnButtonTouched(woolisaurs::ButtonID::StartGame);
  RunSeconds(g.world, 0.25f);
  EXPECT_GT(scale(), 0.05f);
  EXPECT_LT(scale(), 0.95f);
  EXPECT_LT(start->transform()->localPosition().y, restY);
  RunSeconds(g.world, 0.35f);
  EXPECT_NEAR(scale(), 0.0f, 1e-4f);
  RunSeconds(g.world, 0.5f);
  EXPECT_FALSE(menu->activeSelf());

  // The raptors are ready a second after the start: the run buttons slide up.
  const auto* buttons = g.world.scene().Find("Canvas/GamesUI/VelocyRun/RunButtons")->GetComponent<engine::UiRect>();
  ASSERT_TRUE(buttons->gameObject()->activeInHierarchy());
  const float shownY = woolisaurs::kit::kBottomStrip;  // where the scene lays them out
  EXPECT_LT(buttons->position().y, shownY - 20.0f);
  RunSeconds(g.world, 0.5f);
  EXPECT_FLOAT_EQ(buttons->position().y, shownY);

  // The pause hides the activity's panel and the resume shows it: the buttons are back
  // where they were (they stayed below the edge for the rest of the race before).
  GameObject* panel = g.world.scene().Find("Canvas/GamesUI/VelocyRun");
  panel->SetActive(false);
  RunSeconds(g.world, 0.5f);
  panel->SetActive(true);
  g.world.Tick();
  EXPECT_FLOAT_EQ(buttons->position().y, shownY);

  // Hidden by the race's end and shown for the next one, they come up from below again.
  auto* ui = parts.root->GetComponent<woolisaurs::VelocyRunUIManager>();
  ASSERT_NE(ui, nullptr);
  ui->OnRaceEndListener(true, false, {0, 1, 2, 3});
  ui->OnRaceSettedListener(2);
  g.world.Tick();
  EXPECT_LT(buttons->position().y, shownY - 20.0f);
  RunSeconds(g.world, 0.5f);
  EXPECT_FLOAT_EQ(buttons->position().y, shownY);
}

}  // namespace
}  // namespace velocy_run_test
