// VelocyRun on the real game scene, as the window plays it: the run keys press the run
// buttons only while the buttons are shown, and then the raptor counts the taps as from the
// screen; the view comes closer to the circuit while the buttons are shown.

#include "app/desktop/run_keys.h"

#include <cmath>

#include <gtest/gtest.h>

#include "app/desktop/race_close_up.h"
#include "app/desktop/simulated_ar.h"
#include "shell/game_manager.h"
#include "tests/shell/shell_fixture.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_scene.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace {

using woolisaurs::ButtonID;
using woolisaurs::GameIndex;
using woolisaurs::desktop::PressRunButton;
using woolisaurs::desktop::RunButtonsShown;

class RunKeys : public shell_test::ShellTest {};

TEST_F(RunKeys, PressTheRunButtonsOnlyWhileTheyAreShown) {
  ReachMenu();
  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame + 0.1f);
  for (int page = 0; page < 3; ++page) Click("TutorialMultiple.OnButtonClick");
  EXPECT_FALSE(RunButtonsShown(world->scene()));
  EXPECT_FALSE(PressRunButton(world->scene(), true));

  const auto& parts = world->activityParts<woolisaurs::VelocyRunScene>(GameIndex::VelocyRun);
  parts.manager->OnButtonTouched(ButtonID::StartGame);
  RunSeconds(6.5f);  // walk to the start, wait, countdown: the race is on
  ASSERT_TRUE(RunButtonsShown(world->scene()));
  EXPECT_TRUE(PressRunButton(world->scene(), true));
  EXPECT_EQ(parts.player->buttonToClick, 1);
  EXPECT_TRUE(PressRunButton(world->scene(), false));
  EXPECT_EQ(parts.player->buttonToClick, -1);
}

}  // namespace

namespace {

using woolisaurs::desktop::RaceCloseUp;
using woolisaurs::desktop::SimulatedAr;

// The window's view comes in while the raptors run and goes back out for the menus.
TEST_F(RunKeys, TheViewComesCloserWhileTheRunButtonsAreShown) {
  ReachMenu();
  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame + 0.1f);
  for (int page = 0; page < 3; ++page) Click("TutorialMultiple.OnButtonClick");
  SimulatedAr ar(world->tracker(), {0.3f, 0.2f});
  RaceCloseUp closeUp(*world);
  auto realSeconds = [&](float s) {
    for (float t = 0.0f; t < s; t += 1.0f / 60.0f) closeUp.Update(ar, 1.0f / 60.0f);
  };
  realSeconds(1.0f);
  EXPECT_EQ(closeUp.weight(), 0.0f);

  const auto& parts = world->activityParts<woolisaurs::VelocyRunScene>(GameIndex::VelocyRun);
  parts.manager->OnButtonTouched(ButtonID::StartGame);
  RunSeconds(6.5f);
  ASSERT_TRUE(RunButtonsShown(world->scene()));
  realSeconds(RaceCloseUp::kEaseSeconds);
  EXPECT_NEAR(closeUp.weight(), 1.0f - std::exp(-1.0f), 0.02f);  // eases, no jump
  realSeconds(5.0f);
  EXPECT_EQ(closeUp.weight(), 1.0f);

  parts.manager->OnButtonTouched(ButtonID::BackToMenu);
  RunSeconds(0.1f);
  realSeconds(5.0f);
  EXPECT_EQ(closeUp.weight(), 0.0f);
}

// A narrower window sees less across: the close-up stands farther off, and in portrait,
// where the circuit already fills the width, there is none (it cut the back button off).
TEST_F(RunKeys, TheCloseUpKeepsTheCircuitWholeOnEveryShapeOfWindow) {
  EXPECT_NEAR(RaceCloseUp(*world).distance(), RaceCloseUp::kDistance, 1e-3f);
  world.reset();
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  options.screenWidth = 720;
  options.screenHeight = 1280;
  world = std::make_unique<woolisaurs::GameWorld>(std::move(options));
  ReachMenu();
  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame + 0.1f);
  for (int page = 0; page < 3; ++page) Click("TutorialMultiple.OnButtonClick");
  SimulatedAr ar(world->tracker(), {0.3f, 0.2f});
  RaceCloseUp closeUp(*world);
  EXPECT_GE(closeUp.distance(), RaceCloseUp::kTableDistance);
  world->activityParts<woolisaurs::VelocyRunScene>(GameIndex::VelocyRun).manager->OnButtonTouched(ButtonID::StartGame);
  RunSeconds(6.5f);
  ASSERT_TRUE(RunButtonsShown(world->scene()));
  for (int frame = 0; frame < 120; ++frame) closeUp.Update(ar, 1.0f / 60.0f);
  EXPECT_EQ(closeUp.weight(), 0.0f);
}

}  // namespace
