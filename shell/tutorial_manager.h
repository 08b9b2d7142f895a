#pragma once
// TutorialManager: the first-game tutorials of Falling Rocks, VelocyRun and Ancient
// Painter. A tutorial opens by itself when its activity opens and that activity's game was
// never started on this device (a flag per activity in the settings store), and the
// tutorial button calls it up again until the game starts.

#include <map>
#include <string_view>

#include "engine/core/component.h"
#include "shell/game_index.h"
#include "shell/process_state.h"

namespace engine {
class SettingsStore;
}

namespace woolisaurs {

class TutorialManager : public engine::Component {
 public:
  static constexpr std::string_view FIRST_VOLCANO_SESSION_KEY = "TutorialManager::FirstVolcanoSession";
  static constexpr std::string_view FIRST_VELOCYRUN_SESSION_KEY = "TutorialManager::FirstVelocyrunSession";
  static constexpr std::string_view FIRST_ANCIENT_PAINTER_SESSION_KEY = "TutorialManager::FirstAncientPainterSession";

  // Process-wide: a tutorial panel is showing.
  static inline bool& isTutorialActive = processState.isTutorialActive;

  // --- scene-configured ---
  engine::GameObject* volcanoTutorial = nullptr;
  engine::GameObject* velocyrunTutorial = nullptr;
  engine::GameObject* ancientPainterTutorial = nullptr;
  // Where the first-game flags persist.
  engine::SettingsStore* settings = nullptr;

  bool isFirstVolcanoSession = true;
  bool isFirstVelocyrunSession = true;
  bool isFirstAncientPainterSession = true;

  // Reads the flags, fills the panel map and subscribes for the whole run.
  void Awake() override;

  // Bound to the tutorial button: shows the open activity's tutorial.
  void OnTutorialButtonPressed();
  // Closes the tutorial (the last page's button, or a single-page panel's close button).
  void OnContinueButtonPressed();

  void OnGameStartedListener(GameIndex gameIndex);
  void OnGameOpenedListener(GameIndex gameIndex);
  // A tutorial still open when the session goes back to the menu closes with its activity.
  void OnBackToMenuListener();

 private:
  void ShowTutorial(GameIndex gameIndex);
  void HIdeTutorials();
  void AddListeners();

  // The flag of a key: true unless the store holds exactly "false".
  bool ReadFlag(std::string_view key) const;
  void WriteFlag(std::string_view key, bool value, bool& field);

  std::map<GameIndex, engine::GameObject*> tutorialsByGameIndex;
};

}  // namespace woolisaurs
