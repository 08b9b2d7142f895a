// VelocyRun's run keys on the real game scene: they press the run buttons only while the
// buttons are shown, and then the raptor counts the taps as from the screen.

#include "app/desktop/run_keys.h"

#include <gtest/gtest.h>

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
