#pragma once
// GameManager: the session. It waits for the accepted warning and the first detection of
// the image target, brings up the menu, opens the activity a menu button asks for, goes
// back to the menu, and pauses and resumes the game through the global time scale.

#include <array>

#include "engine/core/sequence.h"
#include "shell/manager.h"
#include "shell/process_state.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class MenuManager;
class EnviromentManager;

class GameManager : public Manager {
 public:
  // --- scene-configured ---
  MenuManager* menu = nullptr;
  EnviromentManager* enviroment = nullptr;
  // Falling Rocks, Ancient Painter and VelocyRun, at GameIndex value minus 1.
  std::array<Manager*, 3> games{};
  Manager* museum = nullptr;
  // Each activity's own part of the scene (ImageTarget/<Activity>), at GameIndex value minus
  // 1; null: none. The session switches it on just before the activity's OpenGame and off
  // just after its EndGame, so it is inactive whenever the activity is not open.
  std::array<engine::GameObject*, 4> activityRoots{};
  // Seconds between a menu touch and the opening; also the menu's dismissal time.
  float timeToStartGame = 0.0f;

  // Seconds between the first detection of the target and the menu.
  static constexpr int FIRST_TIME_ACTIVE_MENU_DELAY = 1;

  // An activity is opening or open.
  bool isPlaying = false;
  // Process-wide: the game is paused (time scale 0).
  static inline bool& isPaused = processState.isPaused;
  // Process-wide: the open activity; None in the menu and while an activity opens.
  static inline GameIndex& activeGameIndex = processState.activeGameIndex;

  // The AR tracker found / lost the image target (wired in the scene).
  void OnTrackingFound();
  void OnTrackingLost();
  // The menu's buttons open an activity only from the menu: while one opens or is open
  // (isPlaying) they open nothing.
  void OnButtonTouched(ButtonID buttonID) override;
  using Manager::OpenGame;
  // Closes the open activity and shows the menu again on the next frame.
  void GoBackToMenu();
  // The open activity is on its way out and calls GoBackToMenu shortly (Falling Rocks'
  // back target waits for its burst): until then the screen UI's buttons take no presses,
  // so no tutorial or pause menu opens over a menu that is coming.
  void BeginLeaving() { isLeaving = true; }
  bool IsLeaving() const { return isLeaving; }
  // Pause: time scale 0. Resume: time scale 1. Bound to the screen UI's buttons.
  static void Pause();
  static void Resume();

  // For tests and the trace: the controller opened last, and whether the menu has come up.
  Manager* activeGameForTests() const { return activeGame; }
  bool isAlreadyDetectedForTests() const { return isAlreadyDetected; }

 private:
  engine::Sequence OpenGame(GameIndex index);
  engine::Sequence StartMuseum();
  engine::Sequence ActiveMenu(float delay);
  engine::Sequence WaitToAceeptWarning();
  // Shared by OpenGame and StartMuseum: dismiss the menu, wait, switch the activity's root
  // on and open `game`.
  engine::Sequence OpenActivity(Manager* game, GameIndex index);

  Manager* activeGame = nullptr;             // set when an opening starts, never cleared
  engine::GameObject* activeRoot = nullptr;  // activeGame's root, set with it
  bool isAlreadyDetected = false;
  bool isLeaving = false;  // from BeginLeaving until the next GoBackToMenu or opening
  engine::SequenceHandle waitForWarningSequence;
};

}  // namespace woolisaurs
