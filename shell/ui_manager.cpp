#include "shell/ui_manager.h"

#include "engine/core/game_object.h"
#include "shell/game_events.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"

namespace woolisaurs {

// Null is skipped, which also covers activeUI before any activity has been opened.
void UIManager::Show(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void UIManager::OnEnable() {
  Listen(events::GameManager::OnGameOpenedEvent, &UIManager::EnableUI);
  Listen(events::Manager::OnGameStartedEvent, &UIManager::OnGameStartedListener);
  Listen(events::GameManager::OnBackToMenuEvent, &UIManager::DisableUI);
  Listen(events::Rock::OnRockDestroyedEvent, &UIManager::OnRockDestroyedListener);
  Listen(events::VelocyRunManager::OnBackToMenuPressedEvent, &UIManager::OnBackToVelocyrunMenuListener);
  Listen(events::TutorialManager::OnTutorialShowEvent, &UIManager::OnTutorialShowListener);
  Listen(events::TutorialManager::OnTutorialCompletedEvent, &UIManager::OnTutorialCompletedListener);
}

void UIManager::Start() { DisableUI(); }

void UIManager::EnableUI(GameIndex gameIndex) {
  for (std::size_t i = 0; i < gamesUI.size(); ++i) {
    // The Museum has slot 3, so panels 0 to 2 are hidden and the last is shown. A slot outside the
    // array hides them all and leaves activeUI unchanged.
    const bool mine = static_cast<int>(i) == ActivitySlot(gameIndex);
    Show(gamesUI[i], mine);
    if (mine) activeUI = gamesUI[i];
  }
  // For the Museum both buttons stay as DisableUI left them.
  if (gameIndex != GameIndex::Museum) {
    Show(pauseButton, true);
    Show(tutorialButton, true);
  }
}

void UIManager::DisableUI() {
  for (engine::GameObject* panel : gamesUI) Show(panel, false);
  Show(pauseButton, false);
  Show(tutorialButton, false);
}

void UIManager::EnablePauseButton() { Show(pauseButton, true); }

bool UIManager::ActivityLeaving() const { return manager && manager->IsLeaving(); }

bool UIManager::InOpenActivity() {
  return GameManager::activeGameIndex != GameIndex::None && GameManager::activeGameIndex != GameIndex::Museum;
}

// The tutorial button goes away with the pause: it stands outside the pause menu, and help
// opened over it would, once closed, bring back the pause button beside the pause menu.
void UIManager::OnPauseButtonClick() {
  if (ActivityLeaving()) return;
  tutorialButtonBeforePause = tutorialButton && tutorialButton->activeSelf();
  Show(pauseMenu, true);
  Show(pauseButton, false);
  Show(tutorialButton, false);
  Show(activeUI, false);
  GameManager::Pause();
}

void UIManager::OnResumeButtonClick() {
  Show(pauseMenu, false);
  Show(pauseButton, true);
  if (tutorialButtonBeforePause) Show(tutorialButton, true);
  tutorialButtonBeforePause = false;
  Show(activeUI, true);
  GameManager::Resume();
}

void UIManager::OnMenuButtonClick() {
  tutorialButtonBeforePause = false;
  Show(pauseButton, false);
  Show(pauseMenu, false);
  if (manager) manager->GoBackToMenu();
}

void UIManager::OnTutorialButtonClick() {
  if (ActivityLeaving() || GameManager::isPaused) return;
  if (tutorialManager) tutorialManager->OnTutorialButtonPressed();
}

void UIManager::OnTutorialShowListener() {
  Show(pauseButton, false);
  Show(tutorialButton, false);
}

// Only inside an open activity that shows them: a tutorial closed anywhere else (the menu,
// an activity on its way out) must not bring a pause button whose way out leads nowhere.
void UIManager::OnTutorialCompletedListener() {
  if (!InOpenActivity() || ActivityLeaving()) return;
  Show(pauseButton, true);
  Show(tutorialButton, true);
}

void UIManager::OnGameStartedListener(GameIndex /*gameIndex*/) {
  Show(pauseButton, true);
  Show(tutorialButton, false);
}

// Undoes the hiding done at game start, so the tutorial can be read before another run.
void UIManager::OnBackToVelocyrunMenuListener() { Show(tutorialButton, true); }

void UIManager::OnRockDestroyedListener(Rock* /*destroyedRock*/, bool destroyedByPlayer, int /*points*/,
                                        int /*damage*/) {
  // A rock the player destroys gives no flash.
  if (destroyedByPlayer || !flashFeedBack) return;
  // Off and on again: the flash restarts each time it becomes active.
  flashFeedBack->SetActive(false);
  flashFeedBack->SetActive(true);
}

}  // namespace woolisaurs
