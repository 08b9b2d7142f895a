#pragma once
// VelocyrunMenusManager: VelocyRun's 3D menus: the start menu (race or endless mode),
// the end-of-race menu with its reset and next-race buttons (one of the two offered,
// never both), and the results board, one row per place ("2. Name" and the time with two
// decimals) under a title, filled in as the racers cross the line. It only reacts to
// channels.
//
// positionsTexts and timesTexts hold four labels each, at index place - 1.
//
// A menu that leaves ("Out") takes no touch: its 3D buttons are locked from the moment it
// starts leaving until it is shown again, so a double tap acts once. A leave always ends
// with the menu hidden, at its end or at once when it is cut short; showing a menu that
// is leaving ends the leave first, so a menu shown by any path comes in whole and takes
// touches. The start menu is shown only while the racers stand in their menu places: it
// is hidden when the activity opens and leaves on the back button too, and comes back
// delayToshow seconds later, as they come up.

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
  // The name of the delayed call above: one is pending at a time.
  static constexpr const char* SHOW_START_MENU = "ShowStartGameMenu";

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
  // Start the menu's leave unless it is leaving already.
  void LeaveStartMenu();
  void LeaveEndRaceMenu();
  // Shows `menu` whole and taking touches; a leave under way (`leave`) ends first.
  void ShowMenu(engine::GameObject* menu, engine::SequenceHandle& leave);
  void ScheduleStartMenu();

  engine::SequenceHandle startMenuLeave;
  engine::SequenceHandle endMenuLeave;
  // Pending pieces that must not appear in the start menu.
  engine::SequenceHandle boardTitleHandle;
  engine::SequenceHandle finalMenuHandle;
};

}  // namespace woolisaurs
