/*
 * Turns button touches into calls on one of two mode components. A start sets isRunning and
 * isInRaceMode before it reaches its component, and later reset and back touches go by
 * isInRaceMode. Either component pointer may be null; its calls are then skipped, but flags and
 * events still change.
 */
#include "velocy_run/velocy_run_manager.h"

#include "engine/core/game_object.h"
#include "shell/game_events.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/velocy_run_endless_manager.h"

namespace woolisaurs {

void VelocyRunManager::OnButtonTouched(ButtonID buttonID) {
  switch (buttonID) {
    case ButtonID::ResetGame:
      ResetGame();
      break;
    case ButtonID::StartGame:
      StartRaceGame();
      break;
    case ButtonID::BackToMenu:
      CloseMiniGame();
      break;
    case ButtonID::NextRace:
      NextRace();
      break;
    case ButtonID::AlternativeMode:
      StartEndlessGame();
      break;
    default:
      break;
  }
}

void VelocyRunManager::OpenGame() { gameObject()->SetActive(true); }

void VelocyRunManager::StartGame() { Manager::StartGame(); }

void VelocyRunManager::ResetGame() {
  if (isInRaceMode) {
    if (raceManager) raceManager->ResetRace();
  } else if (endlessManager) {
    endlessManager->ResetEndlessGame();
  }
}

void VelocyRunManager::EndGame() {
  isRunning = false;
  if (raceManager) raceManager->EndGame();
  if (endlessManager) endlessManager->EndGame();
  // Comes last, so both modes end while the object is still active.
  gameObject()->SetActive(false);
}

void VelocyRunManager::CloseMiniGame() {
  // Cleared before the event, so a listener already reads false here although the mode's component
  // has yet to end.
  isRunning = false;
  events::VelocyRunManager::OnBackToMenuPressedEvent.Raise();
  if (isInRaceMode) {
    if (raceManager) raceManager->EndGame();
  } else if (endlessManager) {
    endlessManager->EndGame();
  }
}

void VelocyRunManager::NextRace() { events::VelocyRunManager::OnNextRacePressedEvent.Raise(); }

void VelocyRunManager::StartRaceGame() {
  if (isRunning) return;
  isRunning = true;
  isInRaceMode = true;
  if (raceManager) raceManager->StartRaceGame();
  // Follows the component's start, so listeners to the started event find both flags set.
  StartGame();
}

void VelocyRunManager::StartEndlessGame() {
  if (isRunning) return;
  isRunning = true;
  isInRaceMode = false;
  if (endlessManager) endlessManager->StartEndlessGame();
  StartGame();
}

}  // namespace woolisaurs
