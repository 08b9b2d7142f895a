#pragma once
// VelocyRunManager: the VelocyRun activity's controller. It receives the activity's 3D
// buttons, picks the mode (the race series or the endless chase), forwards resets and
// ends to the component of that mode, and announces the next-race and back-to-start-menu
// presses on its own channels. Everything else in the activity reacts to channels and
// never calls it.
//
// isInRaceMode changes only with the two start buttons: it keeps its value in the start
// menu and after EndGame, so a reset touched before any start acts as in race mode.
//
// One mode at a time: a start button touched while a run of either mode is on does
// nothing, so the back button always ends the mode that runs and neither mode is left
// half started beside the other.

#include "shell/manager.h"

namespace woolisaurs {

class RaceManager;
class VelocyRunEndlessManager;

class VelocyRunManager : public Manager {
 public:
  VelocyRunManager() { gameIndex = GameIndex::VelocyRun; }

  // --- scene-configured ---
  RaceManager* raceManager = nullptr;
  VelocyRunEndlessManager* endlessManager = nullptr;

  // The mode of the current or last run: true after the start button, false after the
  // alternative-mode button.
  bool isInRaceMode = true;
  // A run of either mode is on: from a start button until the back button or EndGame.
  bool isRunning = false;

  // ResetGame, StartGame, BackToMenu, NextRace and AlternativeMode; others are ignored.
  void OnButtonTouched(ButtonID buttonID) override;
  // Shows the activity (its own object); its components present the start menu when enabled.
  void OpenGame() override;
  // Raises Manager.OnGameStartedEvent; called by the two start buttons only.
  void StartGame() override;
  // A new series from race 1, or a new endless run, by the current mode.
  void ResetGame() override;
  // Ends both modes whatever isInRaceMode holds, then hides the activity.
  void EndGame() override;

  // The activity's back button: back to its start menu; the activity stays open. The
  // channel's listeners see the run as it was before the current mode is ended.
  void CloseMiniGame();
  // The next-race button: only raises VelocyRunManager.OnNextRacePressedEvent.
  void NextRace();

 private:
  void StartRaceGame();
  void StartEndlessGame();
};

}  // namespace woolisaurs
