// The desktop's Escape key on the real game scene: what it presses wherever the player is.

#include "app/desktop/escape_key.h"

#include <gtest/gtest.h>

#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "tests/shell/shell_fixture.h"

namespace {

using woolisaurs::GameIndex;
using woolisaurs::GameManager;
using woolisaurs::TutorialManager;
using woolisaurs::desktop::PressEscape;

// Plays one long session in which each Escape depends on the state the earlier presses and clicks
// left behind, so the order of steps matters. PressEscape names the handler it pressed, or gives
// an empty string when nothing was pressed, and the game's static state and visible objects
// confirm the effect.
class EscapeKey : public shell_test::ShellTest {
 protected:
  std::string Escape() {
    const std::string pressed(PressEscape(world->scene()));
    Step(2);
    return pressed;
  }
  void Open(const char* button) {
    TapMenuButton(button);
    // The extra 0.1 s carries the run past the start delay, so the activity is open on return.
    RunSeconds(world->content().timeToStartGame + 0.1f);
  }
};

TEST_F(EscapeKey, PausesWhereThereIsAPauseMenuAndOtherwiseGoesBackToTheMenu) {
  EXPECT_EQ(Escape(), "") << "the start-up warning has no way out";
  ReachMenu();
  EXPECT_EQ(Escape(), "") << "nor has the menu";

  Open("ButtonFallingRocks");
  ASSERT_TRUE(TutorialManager::isTutorialActive);
  EXPECT_EQ(Escape(), "") << "a tutorial is closed by its own button";
  for (int page = 0; page < 4; ++page) Click("TutorialMultiple.OnButtonClick");
  Step();
  EXPECT_EQ(Escape(), "UIManager.OnPauseButtonClick");
  EXPECT_TRUE(GameManager::isPaused);
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_EQ(Escape(), "UIManager.OnResumeButtonClick");
  EXPECT_FALSE(GameManager::isPaused);
  EXPECT_FALSE(Shown("Canvas/PauseMenu"));

  Click("UIManager.OnPauseButtonClick");
  Click("UIManager.OnMenuButtonClick");
  // Waits out the delay on the menu's buttons before Open taps the next one.
  RunSeconds(world->content().timeToActiveButtons + 0.2f);
  Open("ButtonMuseum");
  ASSERT_EQ(GameManager::activeGameIndex, GameIndex::Museum);
  // The same handler enters and leaves camera mode, so the first Escape below repeats this click
  // and the second finds the way back.
  Click("MuseumCameraMode.OnCameraButtonClick");
  EXPECT_EQ(Escape(), "MuseumCameraMode.OnCameraButtonClick") << "camera mode is left first";
  EXPECT_EQ(Escape(), "BackToMenu") << "the Museum has no pause menu: its 3D way back";
  RunSeconds(1.0f);
  EXPECT_EQ(GameManager::activeGameIndex, GameIndex::None);
  EXPECT_TRUE(Shown("ImageTarget/Menu"));
}

}  // namespace
