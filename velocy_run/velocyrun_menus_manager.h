#pragma once
// VelocyrunMenusManager: VelocyRun's 3D menus: the start menu (race or endless mode),
// the end-of-race menu with its reset and next-race buttons (one of the two offered,
// never both), and the results board, one row per place ("2. Name" and the time with two
// decimals) under a title, filled in as the racers cross the line. It only reacts to
// channels.
//
// positionsTexts and timesTexts hold four labels each, at index place - 1.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "shell/game_index.h"

namespace engine {
class Animator;
class GameObject;
class RichTextLabel;
}  // namespace engine

namespace woolisaurs {

class Velocyraptor;

class VelocyrunMenusManager : public engine::Component {
 public:
  // Seconds the menus' "Out" animations play before they are hidden.
  static constexpr float START_MENU_OUT_SECONDS = 1.0f;
  static constexpr float END_MENU_OUT_SECONDS = 1.5f;
  // After the final race: seconds to the board's clearing and to the end-of-race menu.
  static constexpr float FINAL_BOARD_CLEAR_DELAY = 2.0f;
  static constexpr float FINAL_MENU_DELAY = 3.0f;
  // Seconds from a race's setting to the board's title (2.5 s after the default start
  // signal).
  static constexpr float BOARD_TITLE_DELAY = 6.5f;

  // --- scene-configured ---
  engine::GameObject* endRaceMenu = nullptr;    // with an Animator ("Out")
  engine::GameObject* startGameMenu = nullptr;  // with an Animator ("Out")
  engine::GameObject* resetGameButton = nullptr;
  engine::GameObject* nextRaceButton = nullptr;
  engine::GameObject* posisionesTitle = nullptr;
  std::vector<engine::RichTextLabel*> positionsTexts;
  std::vector<engine::RichTextLabel*> timesTexts;
  // Seconds before the start menu appears (on opening and on each return to it).
  float delayToshow = 2.0f;
  engine::Animator* endRaceMenuAnim = nullptr;    // found at Start
  engine::Animator* startRaceMenuAnim = nullptr;  // found at Start

  void Start() override;
  // Subscribes; hides the end-of-race menu, the board and its title; the start menu
  // appears delayToshow seconds later.
  void OnEnable() override;

  // Called by name after delayToshow.
  void ShowStartGameMenu();

  void OnVelocyraptorFinishRaceListener(Velocyraptor* racer, int place, float time);
  void OnRaceEndListener(bool playerWin, bool wasFinalRace, const std::vector<int>& positions);
  void OnRaceSettedListener(int raceNumber);
  void OnNextRacePressedListener();
  void OnRaceGameStartedListener(GameIndex gameIndex);
  void OnEndlessGameEnd();
  void OnEndlessGameReseted();
  void OnBackToMenuPressedListener();

 private:
  engine::Sequence HideStartRaceMenu();
  engine::Sequence HideEndRaceMenu();
  engine::Sequence ShowEndRaceMenu();
  engine::Sequence ResetPositionTexts(float delay);
  engine::Sequence ShowPositionTitleWhitDelay(float delay);
  void ResetMenus();
};

}  // namespace woolisaurs
