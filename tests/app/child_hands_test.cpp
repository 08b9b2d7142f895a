// A child at the game: random presses on every 3D button (the Museum's rows included) and
// every screen button in sight, at random moments (double taps, presses during every
// transition, pauses and ways out), then a calm player. Whatever came before, the session
// keeps its shape at every step and the calm player can still open VelocyRun and finish a
// race.

#include <random>

#include "engine/core/game_object.h"
#include "museum/museum_button.h"
#include "museum/museum_camera_mode.h"
#include "museum/museum_dinosaur.h"
#include "museum/museum_manager.h"
#include "museum/museum_scene.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "tests/app/touch_targets.h"
#include "tests/shell/shell_fixture.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocy_raptor_ia.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_scene.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace {

using woolisaurs::GameIndex;
using woolisaurs::GameManager;

class ChildHands : public shell_test::ShellTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  const woolisaurs::VelocyRunScene& vr() {
    return world->activityParts<woolisaurs::VelocyRunScene>(GameIndex::VelocyRun);
  }

  void TapPixel(engine::Vec2 p) {
    world->scriptedInput()->TouchBegin(p.x, p.y);
    Step();
    world->scriptedInput()->TouchEnd();
    Step();
  }

  const woolisaurs::MuseumScene& museum() {
    return world->activityParts<woolisaurs::MuseumScene>(GameIndex::Museum);
  }

  // What must hold after every press, whatever the child did.
  void CheckShape(int step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // The Museum: at most one exhibit on show, frozen only in camera mode, camera mode only
    // while it is open.
    int shown = 0;
    for (const woolisaurs::MuseumDinosaur* e : museum().exhibits) shown += e->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_LE(shown, 1);
    EXPECT_TRUE(!museum().manager->IsDinosaurFreezed() || museum().cameraMode->cameraModeActive);
    EXPECT_TRUE(GameManager::activeGameIndex == GameIndex::Museum || !museum().cameraMode->cameraModeActive);
    const bool inMenu = GameManager::activeGameIndex == GameIndex::None;
    if (inMenu) {
      EXPECT_FALSE(woolisaurs::TutorialManager::isTutorialActive) << "no tutorial over the menu";
      EXPECT_FALSE(GameManager::isPaused);
      if (!world->shell().gameManager->isPlaying) {
        EXPECT_FALSE(Shown("Canvas/PauseButton")) << "no way out of an activity that is not open";
        EXPECT_FALSE(vr().root->activeSelf());
      }
    }
    EXPECT_EQ(GameManager::isPaused, world->scene().time().timeScale == 0.0f);
    // One VelocyRun mode at a time, and a race only with its racers on the track.
    EXPECT_FALSE(vr().race->finisLine->activeSelf() && vr().endless->isListening) << "both modes at once";
    if (vr().race->finisLine->activeSelf() && vr().race->raceNumber > 0) {
      for (const engine::GameObject* racer : {vr().player->gameObject(), vr().computers[0]->gameObject(),
                                              vr().computers[1]->gameObject(), vr().computers[2]->gameObject()}) {
        EXPECT_TRUE(racer->activeSelf()) << "a race set with " << racer->name() << " under the table";
      }
    }
  }
};

TEST_P(ChildHands, PressingEverythingLeavesEveryRacePlayable) {
  std::mt19937 rng(GetParam());
  ReachMenu();
  for (int step = 0; step < 1500; ++step) {
    const std::vector<testing_support::TouchTarget> targets = testing_support::TouchTargets(*world);
    const int action = std::uniform_int_distribution<int>(0, 9)(rng);
    if (action == 9 && Shown("Canvas/GamesUI/VelocyRun/RunButtons")) {
      // Mashing the run buttons for a few seconds, left and right in turn, until they go
      // (the race ends, the T-Rex catches the raptor).
      const int taps = std::uniform_int_distribution<int>(10, 80)(rng);
      for (int t = 0; t < taps && Shown("Canvas/GamesUI/VelocyRun/RunButtons"); ++t) {
        Click(t % 2 == 0 ? "VelocyrunVelocyraptor.OnLeftButtonClick" : "VelocyrunVelocyraptor.OnRightButtonClick");
        Step(std::uniform_int_distribution<int>(4, 12)(rng));
      }
    } else if (action < 7 && !targets.empty()) {
      std::vector<double> weights;
      for (const testing_support::TouchTarget& t : targets) weights.push_back(t.weight);
      TapPixel(targets[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng)].pixel);
    } else {
      Step(std::uniform_int_distribution<int>(1, 90)(rng));
    }
    CheckShape(step);
    if (HasFatalFailure() || HasFailure()) return;
  }

  // A calm player now: back to the menu, into VelocyRun, one race, tapping steadily.
  GameManager* session = world->shell().gameManager;
  if (GameManager::isPaused) Click("UIManager.OnResumeButtonClick");
  RunSeconds(2.0f);
  if (session->isPlaying) session->GoBackToMenu();
  RunSeconds(world->content().timeToActiveButtons + 0.5f);
  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame + 0.1f);
  while (woolisaurs::TutorialManager::isTutorialActive) Click("TutorialMultiple.OnButtonClick");
  RunSeconds(3.5f);
  ASSERT_TRUE(Shown("ImageTarget/VelocyRun/StartMenu/Start"));
  events.Clear();
  Tap(Object("ImageTarget/VelocyRun/StartMenu/Start")->transform()->position() + engine::Vec3(0.0f, 0.02f, 0.0f));
  ASSERT_EQ(events.Count("RaceManager.OnRaceGameStartedEvent"), 1);
  woolisaurs::VelocyrunVelocyraptor* player = vr().player;
  for (int frame = 0; frame < 120 * 60 && events.Count("RaceManager.OnRaceEndEvent") == 0; ++frame) {
    if (frame % 12 == 0) player->OnLeftButtonClick();
    if (frame % 12 == 6) player->OnRightButtonClick();
    Step();
  }
  EXPECT_EQ(events.Count("RaceManager.OnRaceSettedEvent"), 1);
  EXPECT_EQ(events.Count("RaceManager.OnVelocyraptorFInishEvent"), 4);
  EXPECT_EQ(events.Count("RaceManager.OnRaceEndEvent"), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChildHands, ::testing::Range(1u, 9u),
                         [](const ::testing::TestParamInfo<unsigned>& param) {
                           return "Seed" + std::to_string(param.param);
                         });

}  // namespace
