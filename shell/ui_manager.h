#pragma once
// UIManager: the flat screen UI over the camera image: one panel per activity, the pause
// button and menu, the tutorial button and the flash that marks a rock hitting the ground
// or the figure.

#include <array>

#include "engine/core/component.h"
#include "shell/game_index.h"

namespace woolisaurs {

class GameManager;
class TutorialManager;
class Rock;

class UIManager : public engine::Component {
 public:
  // --- scene-configured ---
  GameManager* manager = nullptr;
  TutorialManager* tutorialManager = nullptr;
  // Falling Rocks, Ancient Painter, VelocyRun, Museum: at GameIndex value minus 1.
  std::array<engine::GameObject*, 4> gamesUI{};
  engine::GameObject* pauseMenu = nullptr;
  engine::GameObject* pauseButton = nullptr;
  engine::GameObject* tutorialButton = nullptr;
  // Plays its flash each time it becomes active.
  engine::GameObject* flashFeedBack = nullptr;

  void OnEnable() override;
  void Start() override;

  // Bound to the screen buttons.
  void OnPauseButtonClick();
  void OnResumeButtonClick();
  void OnMenuButtonClick();
  void OnTutorialButtonClick();

  void EnableUI(GameIndex gameIndex);
  void DisableUI();
  void EnablePauseButton();

  void OnGameStartedListener(GameIndex gameIndex);
  void OnRockDestroyedListener(Rock* destroyedRock, bool destroyedByPlayer, int points, int damage);
  void OnBackToVelocyrunMenuListener();
  void OnTutorialShowListener();
  void OnTutorialCompletedListener();

  engine::GameObject* activeUIForTests() const { return activeUI; }

 private:
  static void Show(engine::GameObject* object, bool active);
  // The open activity is on its way out (GameManager::BeginLeaving).
  bool ActivityLeaving() const;
  // An activity with a pause button is open.
  static bool InOpenActivity();

  engine::GameObject* activeUI = nullptr;  // the panel of the activity opened last
  // The tutorial button showed when the pause hid it; the resume shows it again only then.
  bool tutorialButtonBeforePause = false;
};

}  // namespace woolisaurs
