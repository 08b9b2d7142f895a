// Tutorials and the screen UI through the real scene: first-game tutorials and their
// persisted flags, multi-page panels, and the flash on rocks the player did not destroy.

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "falling_rocks/rock.h"
#include "shell/game_events.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "shell/ui_manager.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using woolisaurs::TutorialManager;
// Settings key for the falling rocks tutorial. While it is absent the tutorial still appears; once
// it holds exactly "false" the tutorial stays away.
constexpr std::string_view kVolcanoKey = TutorialManager::FIRST_VOLCANO_SESSION_KEY;

class Tutorials : public ShellTest {
 protected:
  // Needs a menu whose buttons already take touches, so ReachMenu or the wait after a return to
  // the menu comes first. RunSeconds rounds to whole frames and may fall up to half a frame short,
  // hence the extra Step.
  void Open(const char* button) {
    TapMenuButton(button);
    RunSeconds(world->content().timeToStartGame);
    Step();
  }
  // The panel needs a NextButton with a Label: Object only records a failure for a wrong path, and
  // its result is dereferenced at once.
  std::string PageButtonLabel(const std::string& panel) {
    return Object("Canvas/Tutorials/" + panel + "/NextButton/Label")->GetComponent<engine::UiText>()->text();
  }
};

TEST_F(Tutorials, FreshStoreShowsTheTutorialUntilTheFirstGameStarts) {
  ReachMenu();
  Open("ButtonFallingRocks");
  EXPECT_TRUE(Shown("Canvas/Tutorials/FallingRocks"));
  EXPECT_TRUE(TutorialManager::isTutorialActive);
  // Showing the tutorial must not store the flag. Otherwise a player who closes it and leaves
  // without playing would not see it again.
  EXPECT_FALSE(world->settings().HasKey(kVolcanoKey));
  // The screen UI showed its buttons first; the tutorial hid them.
  EXPECT_FALSE(Shown("Canvas/PauseButton"));
  EXPECT_FALSE(Shown("Canvas/TutorialButton"));

  // Closed without starting: the next opening shows it again.
  for (int page = 0; page < 4; ++page) Click("TutorialMultiple.OnButtonClick");
  EXPECT_TRUE(Shown("Canvas/PauseButton"));
  EXPECT_TRUE(Shown("Canvas/TutorialButton"));
  Click("UIManager.OnPauseButtonClick");
  Click("UIManager.OnMenuButtonClick");
  // Menu buttons take touches only after timeToActiveButtons. The added 0.1 s is six frames of
  // margin; without the wait the next tap would be ignored.
  RunSeconds(world->content().timeToActiveButtons + 0.1f);
  Open("ButtonFallingRocks");
  EXPECT_TRUE(Shown("Canvas/Tutorials/FallingRocks"));
  Click("TutorialMultiple.OnButtonClick");  // reopened on its last page: closes at once
  EXPECT_FALSE(Shown("Canvas/Tutorials/FallingRocks"));

  // Slot 0 holds the falling rocks activity. Starting its game, not closing the panel, is what
  // writes the flag.
  world->shell().activities[0]->StartGame();  // the start target, shot
  EXPECT_EQ(world->settings().GetString(kVolcanoKey), "false");
  EXPECT_TRUE(Shown("Canvas/PauseButton"));
  EXPECT_FALSE(Shown("Canvas/TutorialButton"));  // no tutorial once the game runs

  Click("UIManager.OnPauseButtonClick");
  Click("UIManager.OnMenuButtonClick");
  RunSeconds(world->content().timeToActiveButtons + 0.1f);
  Open("ButtonFallingRocks");
  // This opening differs from the second one only in that a game was started in between, so the
  // stored "false" must be what keeps the panel hidden.
  EXPECT_FALSE(Shown("Canvas/Tutorials/FallingRocks"));
  EXPECT_FALSE(TutorialManager::isTutorialActive);
}

TEST_F(Tutorials, FlagsPersistAcrossRunsAndOnlyExactFalseCounts) {
  // The fixture's world goes first, so that none is running while its settings file is written by
  // hand. The data folder belongs to the fixture and outlives the world.
  world.reset();
  {
    // The inner block ends this store before the new world opens the same file.
    engine::SettingsStore store(data.Path() / "settings.json");
    store.SetString(TutorialManager::FIRST_VOLCANO_SESSION_KEY, "false");
    // The capital letter is the point: "False" does not count as the flag, so the VelocyRun
    // tutorial must still appear below.
    store.SetString(TutorialManager::FIRST_VELOCYRUN_SESSION_KEY, "False");
  }
  world = MakeWorld();
  ReachMenu();
  Open("ButtonFallingRocks");
  EXPECT_FALSE(Shown("Canvas/Tutorials/FallingRocks"));
  world->shell().gameManager->GoBackToMenu();
  RunSeconds(world->content().timeToActiveButtons + 0.1f);
  Open("ButtonVelocyRun");
  EXPECT_TRUE(Shown("Canvas/Tutorials/VelocyRun"));
}

TEST_F(Tutorials, MultiPagePanelsCountPagesAndClosing) {
  ReachMenu();
  Open("ButtonVelocyRun");
  // Drops what opening the panel raised, so the counts below cover the page clicks alone.
  events.Clear();
  EXPECT_TRUE(Shown("Canvas/Tutorials/VelocyRun/Page1"));
  EXPECT_EQ(PageButtonLabel("VelocyRun"), "Siguiente");
  // VelocyRun has three pages: this click goes from 1 to 2, the next from 2 to 3, and the third
  // closes the panel. The label changes to "Continuar" on page 3 only.
  Click("TutorialMultiple.OnButtonClick");
  EXPECT_TRUE(Shown("Canvas/Tutorials/VelocyRun/Page2"));
  EXPECT_FALSE(Shown("Canvas/Tutorials/VelocyRun/Page1"));
  EXPECT_EQ(PageButtonLabel("VelocyRun"), "Siguiente");
  Click("TutorialMultiple.OnButtonClick");
  EXPECT_EQ(PageButtonLabel("VelocyRun"), "Continuar");
  // Reaching the last page is not completion; the event comes once, with the click that closes the
  // panel.
  EXPECT_EQ(events.Count("TutorialManager.OnTutorialCompletedEvent"), 0);
  Click("TutorialMultiple.OnButtonClick");
  EXPECT_EQ(events.Count("TutorialManager.OnTutorialCompletedEvent"), 1);
  EXPECT_FALSE(Shown("Canvas/Tutorials/VelocyRun"));

  // Called up again it opens where it was left, on its last page.
  Click("UIManager.OnTutorialButtonClick");
  EXPECT_TRUE(Shown("Canvas/Tutorials/VelocyRun/Page3"));
  EXPECT_EQ(PageButtonLabel("VelocyRun"), "Continuar");
}

// The frame in which a tutorial opens is drawn too: it must already show one page only.
TEST_F(Tutorials, TheFrameThatShowsATutorialDrawsOnlyItsFirstPage) {
  ReachMenu();
  for (const char* activity : {"FallingRocks", "VelocyRun"}) {
    events.Clear();
    // Open is not used here because it runs on past the frame under test.
    TapMenuButton(std::string("Button") + activity);
    // Stops right after the frame that raised the show event, so the checks see that frame's
    // state. The cap of 600 frames, 10 s, turns a tutorial that never opens into a failure instead
    // of an endless loop.
    for (int frame = 0; frame < 600 && events.Count("TutorialManager.OnTutorialShowEvent") == 0; ++frame) Step();
    const std::string panel = std::string("Canvas/Tutorials/") + activity;
    ASSERT_TRUE(Shown(panel)) << activity;
    std::vector<std::string> shown;
    for (const auto& page : Object(panel)->children()) {
      if (page->name().starts_with("Page") && page->activeInHierarchy()) shown.push_back(page->name());
    }
    // Comparing names instead of a count makes a failure print which pages were visible together.
    EXPECT_EQ(shown, std::vector<std::string>{"Page1"}) << activity;
    EXPECT_EQ(PageButtonLabel(activity), "Siguiente") << activity;
    world->shell().gameManager->GoBackToMenu();
    RunSeconds(world->content().timeToActiveButtons + 0.1f);
  }
}

TEST_F(Tutorials, SinglePagePanelClosesOnContinueAndMuseumHasNone) {
  ReachMenu();
  Open("ButtonAncientPainter");
  EXPECT_TRUE(Shown("Canvas/Tutorials/AncientPainter"));
  // A panel with one page has its button bound to TutorialManager's handler, not to
  // TutorialMultiple's as in the paged panels.
  Click("TutorialManager.OnContinueButtonPressed");
  EXPECT_FALSE(Shown("Canvas/Tutorials/AncientPainter"));
  EXPECT_FALSE(TutorialManager::isTutorialActive);

  world->shell().gameManager->GoBackToMenu();
  RunSeconds(world->content().timeToActiveButtons + 0.1f);
  // Without this, the show event of the AncientPainter tutorial would still be counted below.
  events.Clear();
  Open("ButtonMuseum");
  EXPECT_EQ(events.Count("TutorialManager.OnTutorialShowEvent"), 0);
  EXPECT_TRUE(Shown("Canvas/GamesUI/Museum"));
  EXPECT_FALSE(Shown("Canvas/PauseButton"));
  EXPECT_FALSE(Shown("Canvas/TutorialButton"));
  world->shell().tutorials->OnTutorialButtonPressed();  // the Museum has no panel
  EXPECT_FALSE(TutorialManager::isTutorialActive);
}

using ScreenUi = ShellTest;

TEST_F(ScreenUi, RocksNotDestroyedByThePlayerRestartTheFlash) {
  auto& channel = woolisaurs::events::Rock::OnRockDestroyedEvent;
  auto* image = Object("Canvas/Flash")->GetComponent<engine::UiImage>();
  // The second argument tells whether the player destroyed the rock. Raising the channel by hand
  // needs no running game, and a true here must leave the flash hidden.
  channel.Raise(nullptr, true, 10, 1);
  EXPECT_FALSE(Shown("Canvas/Flash"));

  channel.Raise(nullptr, false, 10, 1);
  EXPECT_TRUE(Shown("Canvas/Flash"));
  // Read before any frame runs, so this is the alpha the flash starts from.
  const float full = image->color().a;
  EXPECT_GT(full, 0.0f);
  RunSeconds(0.2f);
  EXPECT_LT(image->color().a, full);
  channel.Raise(nullptr, false, 10, 1);  // starts over
  // No frame has run since the raise, so the restart must put the starting alpha back at once. A
  // flash that merely went on fading would still be below it.
  EXPECT_FLOAT_EQ(image->color().a, full);
}

// The tutorial button sits outside the pause menu: while paused it is put away with the
// pause button, so help cannot open over the pause menu and, closed, leave the pause menu
// and the pause button on screen together. Resuming gives it back only where it was shown.
TEST_F(ScreenUi, PauseHidesTheTutorialButtonAndResumeGivesBackWhatWasShown) {
  ReachMenu();
  TapMenuButton("ButtonFallingRocks");
  RunSeconds(world->content().timeToStartGame);
  Step();
  while (TutorialManager::isTutorialActive) Click("TutorialMultiple.OnButtonClick");
  ASSERT_TRUE(Shown("Canvas/TutorialButton"));

  Click("UIManager.OnPauseButtonClick");
  EXPECT_FALSE(Shown("Canvas/TutorialButton"));
  world->shell().ui->OnTutorialButtonClick();  // a press that reaches it anyway
  EXPECT_FALSE(TutorialManager::isTutorialActive);
  EXPECT_TRUE(Shown("Canvas/PauseMenu"));
  EXPECT_FALSE(Shown("Canvas/PauseButton"));

  Click("UIManager.OnResumeButtonClick");
  EXPECT_TRUE(Shown("Canvas/TutorialButton"));
  EXPECT_TRUE(Shown("Canvas/PauseButton"));

  world->shell().activities[0]->StartGame();  // the running game has no tutorial to call up
  Click("UIManager.OnPauseButtonClick");
  Click("UIManager.OnResumeButtonClick");
  EXPECT_FALSE(Shown("Canvas/TutorialButton"));
  EXPECT_TRUE(Shown("Canvas/PauseButton"));
}

TEST_F(ScreenUi, VelocyRunBackToItsMenuShowsTheTutorialButton) {
  ReachMenu();
  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame);
  // VelocyRun's own start menu: its start button, then its back button.
  woolisaurs::Manager* velocyRun =
      world->shell().activities[woolisaurs::ActivitySlot(woolisaurs::GameIndex::VelocyRun)];
  // Touches go straight to the activity, past the 3D buttons, so only its reaction is tested:
  // starting hides the tutorial button and going back shows it.
  velocyRun->OnButtonTouched(woolisaurs::ButtonID::StartGame);
  EXPECT_FALSE(Shown("Canvas/TutorialButton"));
  velocyRun->OnButtonTouched(woolisaurs::ButtonID::BackToMenu);
  EXPECT_TRUE(Shown("Canvas/TutorialButton"));
}

}  // namespace
}  // namespace shell_test
