// The session's flow through the real scene: warning, first detection, menu, opening each
// activity and coming back, pause, and touches reaching the 3D buttons.

#include <algorithm>
#include <array>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "shell/button_3d.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "shell/warning_message.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/case_name.h"

namespace shell_test {
namespace {

using woolisaurs::GameIndex;
using woolisaurs::GameManager;

// These tests drive the complete scene from outside, through tracker reports, clicks and scripted
// touches, and check what is shown, which events were raised and which animator triggers fired. A
// found target and an accepted warning together bring up the menu a second later. A tap on a menu
// button starts the dismissal, the activity opens after timeToStartGame, and going back shows the
// menu again one frame later. Trigger counts run from the creation of the world and are not reset
// by events.Clear, so a second Enable is expected as 2.
int Fired(engine::GameObject* o, std::string_view trigger) {
  const auto& fired = o->GetComponent<engine::Animator>()->firedTriggers();
  return static_cast<int>(std::count(fired.begin(), fired.end(), trigger));
}

using SessionFlow = ShellTest;

TEST_F(SessionFlow, TargetFoundBeforeAcceptingShowsMenuOneSecondAfterTheAcceptingFrame) {
  world->tracker().ReportTargetFound();
  // Two seconds is longer than the menu's one-second delay, so what holds the menu back here is
  // the missing acceptance and not the time.
  RunSeconds(2.0f);
  EXPECT_FALSE(Shown("ImageTarget/Menu"));
  EXPECT_TRUE(Shown("Canvas/WarningPopUp"));
  EXPECT_EQ(Fired(Object("ImageTarget/Props/Menu"), "Enable"), 0);

  Click("WarningMessage.AceptMessage");
  EXPECT_TRUE(woolisaurs::WarningMessage::isMessageAccepted);
  EXPECT_FALSE(Shown("Canvas/WarningPopUp"));
  Step();  // the waiting sequence sees the acceptance at the end of this frame
  EXPECT_EQ(Fired(Object("ImageTarget/Props/Menu"), "Enable"), 1);
  // With the frame stepped below this makes 60 frames, one second: the menu must be absent after
  // 59 and present after the last.
  Step(59);
  EXPECT_FALSE(Shown("ImageTarget/Menu"));
  Step();
  EXPECT_TRUE(Shown("ImageTarget/Menu"));
}

TEST_F(SessionFlow, TargetLostWhileWaitingStopsTheWaitUntilFoundAgain) {
  std::vector<std::string> lines;
  // The sink writes into the local vector, so the old one has to be put back before the test ends.
  // For that reason the checks in between are EXPECTs, which do not leave the test early as an
  // ASSERT would.
  auto old = engine::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  world->tracker().ReportTargetFound();
  Step();
  world->tracker().ReportTargetLost();
  // Accepting now must not start the menu, because the wait that would have seen it ended when the
  // target was lost.
  Click("WarningMessage.AceptMessage");
  RunSeconds(3.0f);
  EXPECT_FALSE(Shown("ImageTarget/Menu"));
  // The whole log is compared, so a further message during these frames would fail the test too.
  EXPECT_EQ(lines, std::vector<std::string>{"tracking lost"});

  world->tracker().ReportTargetFound();
  // The warning is already accepted, so the second detection needs just the one-second delay.
  RunSeconds(1.0f);
  EXPECT_TRUE(Shown("ImageTarget/Menu"));
  engine::Log::SetSink(std::move(old));
}

TEST_F(SessionFlow, LaterDetectionsChangeNothing) {
  ReachMenu();
  engine::GameObject* props = Object("ImageTarget/Props/Menu");
  world->tracker().ReportTargetLost();
  world->tracker().ReportTargetFound();
  RunSeconds(2.0f);
  // Still 1 from the first detection; a repeated start of the menu sequence would have raised it.
  EXPECT_EQ(Fired(props, "Enable"), 1);
  EXPECT_TRUE(Shown("ImageTarget/Menu"));

  TapMenuButton("ButtonFallingRocks");
  RunSeconds(3.0f);
  // The same again with an activity open, where a detection that restarted the sequence would put
  // the menu on top of the game.
  world->tracker().ReportTargetFound();
  RunSeconds(2.0f);
  EXPECT_FALSE(Shown("ImageTarget/Menu"));
  EXPECT_EQ(GameManager::activeGameIndex, GameIndex::FallingRocks);
}

// The name is also the name of the activity's objects under Canvas/GamesUI and ImageTarget/Props,
// so it has to match the scene exactly.
struct Activity {
  const char* button;
  GameIndex index;
  const char* name;
};
// GoogleTest finds this function through the namespace of its argument and prints the name instead
// of the raw bytes, so it has to stay in the same namespace as the struct.
void PrintTo(const Activity& c, std::ostream* out) { *out << c.name; }

// Not a first session of any activity: no tutorial comes in the way.
class OpenAndReturn : public ShellTest, public ::testing::WithParamInterface<Activity> {
 protected:
  // Does not call the base SetUp, because the settings must be written before the world is made.
  // The inner block ends the store's life first, so it is gone when MakeWorld runs.
  void SetUp() override {
    {
      engine::SettingsStore store(data.Path() / "settings.json");
      for (auto key : {woolisaurs::TutorialManager::FIRST_VOLCANO_SESSION_KEY,
                       woolisaurs::TutorialManager::FIRST_VELOCYRUN_SESSION_KEY,
                       woolisaurs::TutorialManager::FIRST_ANCIENT_PAINTER_SESSION_KEY}) {
        store.SetString(key, "false");
      }
    }
    world = MakeWorld();
  }
};

TEST_P(OpenAndReturn, MenuButtonOpensTheActivityAfterTheDismissalAndBackShowsTheMenu) {
  const Activity a = GetParam();
  ReachMenu();
  // Removes what was recorded on the way to the menu, so that the event counts below start from
  // the tap.
  events.Clear();
  TapMenuButton(a.button);
  // The wait has begun: the session is playing but no activity is open yet.
  EXPECT_TRUE(world->shell().gameManager->isPlaying);
  EXPECT_EQ(GameManager::activeGameIndex, GameIndex::None);
  EXPECT_EQ(Fired(Object("ImageTarget/Menu"), "Dismiss"), 1);
  EXPECT_EQ(events.Count("GameManager.OnGameOpenedEvent"), 0);

  RunSeconds(world->content().timeToStartGame);
  EXPECT_EQ(events.Count("GameManager.OnGameOpenedEvent"), 1);
  EXPECT_EQ(GameManager::activeGameIndex, a.index);
  EXPECT_FALSE(Shown("ImageTarget/Menu"));
  const std::string name = a.name;
  EXPECT_TRUE(Shown("Canvas/GamesUI/" + name));
  EXPECT_EQ(Fired(Object("ImageTarget/Props/" + name), "Enable"), 1);
  EXPECT_EQ(Fired(Object("ImageTarget/Props/Menu"), "Disable"), 1);
  const bool museum = a.index == GameIndex::Museum;
  // The Museum shows no pause button. That is why it is left through the game manager directly
  // below, and the other three through the pause menu.
  EXPECT_EQ(Shown("Canvas/PauseButton"), !museum);

  if (museum) {
    world->shell().gameManager->GoBackToMenu();
  } else {
    Click("UIManager.OnPauseButtonClick");
    Click("UIManager.OnMenuButtonClick");
  }
  EXPECT_EQ(events.Count("GameManager.OnBackToMenuEvent"), 1);
  EXPECT_FALSE(Shown("Canvas/GamesUI/" + name));
  // At the moment of return the activity's UI is already gone but the menu is not back yet; it
  // comes with the next frame.
  EXPECT_FALSE(Shown("ImageTarget/Menu"));
  Step();
  EXPECT_TRUE(Shown("ImageTarget/Menu"));
  EXPECT_EQ(GameManager::activeGameIndex, GameIndex::None);
  EXPECT_FALSE(world->shell().gameManager->isPlaying);
  // One Enable from the first detection and one from the return.
  EXPECT_EQ(Fired(Object("ImageTarget/Props/Menu"), "Enable"), 2);
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, OpenAndReturn,
                         ::testing::Values(Activity{"ButtonFallingRocks", GameIndex::FallingRocks, "FallingRocks"},
                                           Activity{"ButtonAncientPainter", GameIndex::AncientPainter,
                                                    "AncientPainter"},
                                           Activity{"ButtonVelocyRun", GameIndex::VelocyRun, "VelocyRun"},
                                           Activity{"ButtonMuseum", GameIndex::Museum, "Museum"}),
                         testing_support::CaseName());

TEST_F(SessionFlow, PauseFreezesGameTimeResumeRestoresItBackToMenuClearsIt) {
  ReachMenu();
  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame);
  Step();
  // This world has no stored session, so Velocy Run opens with its tutorial, and its three pages
  // are clicked away before the pause is tested.
  for (int page = 0; page < 3; ++page) Click("TutorialMultiple.OnButtonClick");  // read the tutorial

  Click("UIManager.OnPauseButtonClick");
  EXPECT_TRUE(GameManager::isPaused);
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(Shown("Canvas/GamesUI/VelocyRun"));
  // While paused, sixty frames are run and the clock must be exactly the same afterwards, which is
  // why a double is compared without a tolerance.
  const double clock = world->scene().time().time;
  RunSeconds(1.0f);
  EXPECT_EQ(world->scene().time().time, clock);

  Click("UIManager.OnResumeButtonClick");
  EXPECT_FALSE(GameManager::isPaused);
  EXPECT_EQ(world->scene().time().timeScale, 1.0f);
  EXPECT_TRUE(Shown("Canvas/GamesUI/VelocyRun"));
  EXPECT_TRUE(Shown("Canvas/PauseButton"));

  // The second pause is left through the menu button instead of Resume; that way out has to
  // restore the time scale as well.
  Click("UIManager.OnPauseButtonClick");
  Click("UIManager.OnMenuButtonClick");
  EXPECT_FALSE(GameManager::isPaused);
  EXPECT_EQ(world->scene().time().timeScale, 1.0f);
  EXPECT_FALSE(Shown("Canvas/PauseMenu"));
  Step();
  EXPECT_TRUE(Shown("ImageTarget/Menu"));
}

TEST_F(SessionFlow, TouchesReachOnlyActiveButtonsOnTheirFirstFrame) {
  // The steps to the menu are written out so that the test stops right when the menu appears,
  // before the activity buttons take touches.
  Click("WarningMessage.AceptMessage");
  world->tracker().ReportTargetFound();
  RunSeconds(1.0f);
  ASSERT_TRUE(Shown("ImageTarget/Menu"));
  events.Clear();
  // The activity buttons wait timeToActiveButtons before they take touches.
  TapMenuButton("ButtonFallingRocks");
  // The touch is notified although the button refuses it: the event reports touches, not accepted
  // presses.
  EXPECT_EQ(events.Count("PlayerInput.OnPlayerTouchEvent"), 1);
  EXPECT_FALSE(world->shell().gameManager->isPlaying);
  RunSeconds(world->content().timeToActiveButtons);

  // A touch that misses everything still notifies.
  events.Clear();
  // A point near the corner of the screen, where no button lies.
  world->scriptedInput()->TouchBegin(5, 5);
  Step(10);                                         // held: one notification, on the frame it touched down
  world->scriptedInput()->TouchBegin(640, 360, 1);  // a second finger is never looked at
  Step();
  world->scriptedInput()->TouchEnd(1);
  world->scriptedInput()->TouchEnd();
  Step();
  // One touch held for ten frames, a second finger and both releases add up to a single
  // notification.
  EXPECT_EQ(events.Count("PlayerInput.OnPlayerTouchEvent"), 1);
  EXPECT_FALSE(world->shell().gameManager->isPlaying);

  TapMenuButton("ButtonFallingRocks");
  EXPECT_TRUE(world->shell().gameManager->isPlaying);
}

TEST_F(SessionFlow, PressedButtonIgnoresTouchesForPointThreeSecondsThenComesBack) {
  ReachMenu();
  auto* button = Object("ImageTarget/Menu/ButtonFallingRocks")->GetComponent<woolisaurs::Button3D>();
  TapMenuButton("ButtonFallingRocks");  // two frames
  EXPECT_TRUE(Shown("ImageTarget/Menu/ButtonFallingRocks/Pressed"));
  EXPECT_FALSE(Shown("ImageTarget/Menu/ButtonFallingRocks/Normal"));
  TapMenuButton("ButtonFallingRocks");
  // The second tap falls inside the 0.3 s, so the dismissal must not have been triggered again.
  EXPECT_EQ(Fired(Object("ImageTarget/Menu"), "Dismiss"), 1);
  // 0.3 s after the first touch the button is released and active, although the menu's
  // dismissal cleared isActive and is still playing.
  Step(18 - 4);
  // 0.3 s is 18 frames, of which the two taps used four. At frame 18 the button is still off, and
  // the next frame brings it back.
  EXPECT_FALSE(button->isActive);
  Step();
  EXPECT_TRUE(button->isActive);
  EXPECT_TRUE(Shown("ImageTarget/Menu/ButtonFallingRocks/Normal"));
  EXPECT_TRUE(Shown("ImageTarget/Menu"));
}

TEST_F(SessionFlow, AChoiceInTheMenusFirstSecondKeepsItsActivityButtonsOff) {
  Click("WarningMessage.AceptMessage");
  world->tracker().ReportTargetFound();
  // The menu appears after one second, so the choice falls about 0.2 s into its life, before the
  // delayed enabling of the activity buttons.
  RunSeconds(1.2f);
  ASSERT_TRUE(Shown("ImageTarget/Menu"));
  TapMenuButton("ButtonMuseum");  // the Museum's button is never held back
  ASSERT_TRUE(world->shell().gameManager->isPlaying);
  // Past the moment the menu would have enabled its buttons, still dismissing.
  RunSeconds(world->content().timeToActiveButtons);
  // The buttons have to be checked while the menu is still dismissing; this stops the test if the
  // menu is already gone.
  ASSERT_TRUE(Shown("ImageTarget/Menu"));
  for (const char* name : {"ButtonFallingRocks", "ButtonAncientPainter", "ButtonVelocyRun"}) {
    auto* button = Object(std::string("ImageTarget/Menu/") + name)->GetComponent<woolisaurs::Button3D>();
    // The enabling that was still pending when the choice was made must not take effect, or a
    // second activity could be chosen during the dismissal.
    EXPECT_FALSE(button->isActive) << name;
  }
}

TEST_F(SessionFlow, UnhandledButtonIdsDoNothingAndBackWithoutActivityCompletes) {
  ReachMenu();
  for (int id = 4; id <= 16; ++id) {
    // BackToMenu does have an effect, so it is left out here and tested on its own below.
    if (id == static_cast<int>(woolisaurs::ButtonID::BackToMenu)) continue;
    world->shell().gameManager->OnButtonTouched(static_cast<woolisaurs::ButtonID>(id));
  }
  Step();
  EXPECT_FALSE(world->shell().gameManager->isPlaying);
  events.Clear();
  // No activity is open, yet the event must still be raised once and the menu be shown a frame
  // later.
  world->shell().gameManager->OnButtonTouched(woolisaurs::ButtonID::BackToMenu);
  EXPECT_EQ(events.Count("GameManager.OnBackToMenuEvent"), 1);
  Step();
  EXPECT_TRUE(Shown("ImageTarget/Menu"));
}

}  // namespace
}  // namespace shell_test
