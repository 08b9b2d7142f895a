// One path and one decision for every touch, through the real scene: a touch that went
// down on the screen UI, or any touch while the game is paused, is announced but reaches
// no 3D button; and a 3D button cut off mid-press comes back released.

#include "engine/ui/ui_input_system.h"
#include "shell/button_3d.h"
#include "shell/game_manager.h"
#include "shell/player_input.h"
#include "shell/tutorial_manager.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

constexpr std::string_view kStart = "ImageTarget/VelocyRun/StartMenu/Start";

class TouchPath : public ShellTest {
 protected:
  // VelocyRun opened from the menu, its start menu up (its first-session tutorial open).
  void OpenVelocyRun() {
    TapMenuButton("ButtonVelocyRun");
    RunSeconds(world->content().timeToStartGame + 2.5f);
    ASSERT_TRUE(Shown(kStart));
  }
  void CloseTutorial() {
    while (woolisaurs::TutorialManager::isTutorialActive) Click("TutorialMultiple.OnButtonClick");
  }
  engine::Vec2 ScreenPointOf(std::string_view button) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(Object(button)->transform()->position() +
                                                                       engine::Vec3(0.0f, 0.02f, 0.0f));
    return {p.x, p.y};
  }
  bool CoveredByScreenUi(engine::Vec2 pixel) {
    return static_cast<bool>(world->scene().GetSystem<engine::UiInputSystem>()->HitTest(pixel));
  }
  void TapPixel(engine::Vec2 pixel) {
    world->scriptedInput()->TouchBegin(pixel.x, pixel.y);
    Step();
    world->scriptedInput()->TouchEnd();
    Step();
  }
};

TEST_F(TouchPath, ATouchOnAPopUpOrWhilePausedPressesNothingBehindIt) {
  ReachMenu();
  OpenVelocyRun();
  const engine::Vec2 start = ScreenPointOf(kStart);

  // Through the open tutorial.
  ASSERT_TRUE(CoveredByScreenUi(start)) << "the tutorial lies over the start button";
  events.Clear();
  TapPixel(start);
  EXPECT_EQ(events.Count("PlayerInput.OnPlayerTouchEvent"), 1) << "the touch is still announced";
  EXPECT_EQ(events.Count("Manager.OnGameStartedEvent"), 0) << "but starts no race";

  // While paused: the back button beside the pause menu, the pause menu's own background
  // over the start button, then the resume button.
  CloseTutorial();
  Click("UIManager.OnPauseButtonClick");
  events.Clear();
  const engine::Vec2 back = ScreenPointOf("ImageTarget/VelocyRun/BackButton");
  ASSERT_EQ(world->scene().GetSystem<engine::UiInputSystem>()->HitTest(back).button, nullptr);
  TapPixel(back);
  EXPECT_FALSE(woolisaurs::PlayerInput::TouchReachesScene());
  const engine::Vec2 title = ScreenPointOf("ImageTarget/VelocyRun/StartMenu");
  TapPixel({title.x, static_cast<float>(world->scene().screen().height()) * 0.5f + 150.0f});
  Click("UIManager.OnResumeButtonClick");
  RunSeconds(1.0f);
  EXPECT_EQ(events.Count("PlayerInput.OnPlayerTouchEvent"), 2);
  EXPECT_EQ(events.Count("VelocyRunManager.OnBackToMenuPressedEvent"), 0);
  EXPECT_EQ(events.Count("Manager.OnGameStartedEvent"), 0);
  EXPECT_TRUE(Shown(std::string(kStart) + "/Normal")) << "nothing was left pressed";
  EXPECT_TRUE(Shown("ImageTarget/VelocyRun/BackButton/Normal"));

  // The scene's own touch still lands.
  ASSERT_FALSE(CoveredByScreenUi(start));
  TapPixel(start);
  EXPECT_EQ(events.Count("Manager.OnGameStartedEvent"), 1);
}

TEST_F(TouchPath, AButtonHiddenMidPressIsReleasedWhenShownAgain) {
  ReachMenu();
  OpenVelocyRun();
  CloseTutorial();
  TapPixel(ScreenPointOf(kStart));
  ASSERT_EQ(events.Count("Manager.OnGameStartedEvent"), 1);
  // Paused within the press's 0.3 s, and out to the menu: the press never finishes.
  Click("UIManager.OnPauseButtonClick");
  Click("UIManager.OnMenuButtonClick");
  RunSeconds(world->content().timeToActiveButtons + 0.1f);

  events.Clear();
  OpenVelocyRun();
  EXPECT_TRUE(Shown(std::string(kStart) + "/Normal"));
  EXPECT_FALSE(Shown(std::string(kStart) + "/Pressed"));
  EXPECT_TRUE(Object(kStart)->GetComponent<woolisaurs::Button3D>()->TakesTouches());
  TapPixel(ScreenPointOf(kStart));
  EXPECT_EQ(events.Count("Manager.OnGameStartedEvent"), 1) << "the button starts a race again";
}

}  // namespace
}  // namespace shell_test
