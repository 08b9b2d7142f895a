#include "shell/game_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "shell/enviroment_manager.h"
#include "shell/menu_manager.h"
#include "shell/warning_message.h"

namespace woolisaurs {

void GameManager::OnTrackingFound() {
  if (!WarningMessage::isMessageAccepted) {
    // One wait at most: a second one would be out of reach of the loss that stops the
    // handle, and would bring the menu up for a target no longer seen.
    if (!IsSequenceRunning(waitForWarningSequence)) waitForWarningSequence = StartSequence(WaitToAceeptWarning());
    return;
  }
  if (isPlaying || isAlreadyDetected) return;
  StartSequence(ActiveMenu(static_cast<float>(FIRST_TIME_ACTIVE_MENU_DELAY)));
  if (enviroment) enviroment->Initialize();
  isAlreadyDetected = true;
}

void GameManager::OnTrackingLost() {
  engine::Log::Write("tracking lost");
  if (IsSequenceRunning(waitForWarningSequence)) StopSequence(waitForWarningSequence);
  waitForWarningSequence = {};
}

engine::Sequence GameManager::WaitToAceeptWarning() {
  while (!WarningMessage::isMessageAccepted) co_await engine::EndOfFrame{};
  OnTrackingFound();
  waitForWarningSequence = {};
}

engine::Sequence GameManager::ActiveMenu(float delay) {
  co_await engine::WaitSeconds{delay};
  if (menu) menu->ActiveMenu();
}

void GameManager::OnButtonTouched(ButtonID buttonID) {
  // One opening at a time: a menu button pressed while an activity opens or is open would
  // open a second activity whose predecessor's EndGame never runs. The menu's buttons
  // cannot be relied on for this, since a pressed button takes touches again 0.3 s later.
  const bool opensActivity = buttonID == ButtonID::MenuGame1 || buttonID == ButtonID::MenuGame2 ||
                             buttonID == ButtonID::MenuGame3 || buttonID == ButtonID::MenuMuseum;
  if (opensActivity && isPlaying) return;
  switch (buttonID) {
    case ButtonID::MenuGame1:
      StartSequence(OpenGame(GameIndex::FallingRocks));
      break;
    case ButtonID::MenuGame2:
      StartSequence(OpenGame(GameIndex::AncientPainter));
      break;
    case ButtonID::MenuGame3:
      StartSequence(OpenGame(GameIndex::VelocyRun));
      break;
    case ButtonID::MenuMuseum:
      StartSequence(StartMuseum());
      break;
    case ButtonID::BackToMenu:
      GoBackToMenu();
      break;
    default:
      break;  // functions of other controllers
  }
}

engine::Sequence GameManager::OpenGame(GameIndex index) {
  return OpenActivity(games[static_cast<std::size_t>(ActivitySlot(index))], index);
}

engine::Sequence GameManager::StartMuseum() { return OpenActivity(museum, GameIndex::Museum); }

engine::Sequence GameManager::OpenActivity(Manager* game, GameIndex index) {
  isPlaying = true;
  isLeaving = false;
  activeGame = game;
  activeRoot = activityRoots[static_cast<std::size_t>(ActivitySlot(index))];
  if (menu) menu->DismissMenu(timeToStartGame);
  co_await engine::WaitSeconds{timeToStartGame};
  // The controller may sit on its root: it is live when OpenGame runs.
  if (activeRoot) activeRoot->SetActive(true);
  if (game) game->OpenGame();
  events::GameManager::OnGameOpenedEvent.Raise(index);
  activeGameIndex = index;
}

void GameManager::GoBackToMenu() {
  events::GameManager::OnBackToMenuEvent.Raise();
  if (activeGame) activeGame->EndGame();
  // After EndGame, which may still need the activity's objects live to wind them down.
  if (activeRoot) activeRoot->SetActive(false);
  isPlaying = false;
  if (engine::Scene* s = engine::Scene::Active()) s->time().timeScale = 1.0f;
  StartSequence(ActiveMenu(0.0f));
  isPaused = false;
  activeGameIndex = GameIndex::None;
  isLeaving = false;
}

void GameManager::Pause() {
  isPaused = true;
  if (engine::Scene* s = engine::Scene::Active()) s->time().timeScale = 0.0f;
}

void GameManager::Resume() {
  isPaused = false;
  if (engine::Scene* s = engine::Scene::Active()) s->time().timeScale = 1.0f;
}

}  // namespace woolisaurs
