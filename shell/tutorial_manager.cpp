/*
 * Shows an activity's tutorial panel when the session opens it and its first-game flag is still
 * set. Awake loads the flags from the settings store and subscribes to the session's events, which
 * drive everything but the two button handlers. Opening only reads a flag; the start of the
 * activity's game clears it, so a player who leaves before starting gets the tutorial again next
 * time.
 */
#include "shell/tutorial_manager.h"

#include "engine/core/game_object.h"
#include "engine/platform/settings_store.h"
#include "shell/game_events.h"
#include "shell/game_manager.h"

namespace woolisaurs {

bool TutorialManager::ReadFlag(std::string_view key) const {
  if (!settings || !settings->HasKey(key)) return true;
  // Only the exact text "false" turns a tutorial off; "False" or "0" still reads as true.
  return settings->GetString(key, "true") != "false";
}

void TutorialManager::WriteFlag(std::string_view key, bool value, bool& field) {
  if (settings) settings->SetString(key, value ? "true" : "false");
  // Set even without a store, so the tutorial then stays off only as long as this component lives.
  field = value;
}

void TutorialManager::Awake() {
  isFirstVolcanoSession = ReadFlag(FIRST_VOLCANO_SESSION_KEY);
  isFirstAncientPainterSession = ReadFlag(FIRST_ANCIENT_PAINTER_SESSION_KEY);
  isFirstVelocyrunSession = ReadFlag(FIRST_VELOCYRUN_SESSION_KEY);
  // The map copies the panel pointers, so they must be assigned before Awake; a later change would
  // reach HIdeTutorials but not ShowTutorial.
  tutorialsByGameIndex[GameIndex::FallingRocks] = volcanoTutorial;
  tutorialsByGameIndex[GameIndex::VelocyRun] = velocyrunTutorial;
  tutorialsByGameIndex[GameIndex::AncientPainter] = ancientPainterTutorial;
  AddListeners();
}

// Subscribed for the whole life of the component, not per enable: a tutorial opens with
// its activity whatever the tutorial panels' objects show.
void TutorialManager::AddListeners() {
  ListenUntilDestroyed(events::Manager::OnGameStartedEvent, &TutorialManager::OnGameStartedListener);
  ListenUntilDestroyed(events::GameManager::OnGameOpenedEvent, &TutorialManager::OnGameOpenedListener);
  ListenUntilDestroyed(events::GameManager::OnBackToMenuEvent, &TutorialManager::OnBackToMenuListener);
}

// Closed without OnTutorialCompletedEvent: nothing of the activity is left to hear it.
void TutorialManager::OnBackToMenuListener() {
  if (isTutorialActive) HIdeTutorials();
}

void TutorialManager::OnGameOpenedListener(GameIndex gameIndex) {
  switch (gameIndex) {
    case GameIndex::FallingRocks:
      if (isFirstVolcanoSession) ShowTutorial(GameIndex::FallingRocks);
      break;
    case GameIndex::AncientPainter:
      if (isFirstAncientPainterSession) ShowTutorial(GameIndex::AncientPainter);
      break;
    case GameIndex::VelocyRun:
      if (isFirstVelocyrunSession) ShowTutorial(GameIndex::VelocyRun);
      break;
    default:
      break;
  }
}

void TutorialManager::OnGameStartedListener(GameIndex gameIndex) {
  switch (gameIndex) {
    case GameIndex::FallingRocks:
      // Testing the flag first limits the store write to the first start.
      if (isFirstVolcanoSession) WriteFlag(FIRST_VOLCANO_SESSION_KEY, false, isFirstVolcanoSession);
      break;
    case GameIndex::VelocyRun:
      if (isFirstVelocyrunSession) WriteFlag(FIRST_VELOCYRUN_SESSION_KEY, false, isFirstVelocyrunSession);
      break;
    case GameIndex::AncientPainter:
      if (isFirstAncientPainterSession) {
        WriteFlag(FIRST_ANCIENT_PAINTER_SESSION_KEY, false, isFirstAncientPainterSession);
      }
      break;
    default:
      break;
  }
}

void TutorialManager::ShowTutorial(GameIndex gameIndex) {
  auto it = tutorialsByGameIndex.find(gameIndex);
  // An index without a panel, such as Museum or None, leaves isTutorialActive untouched and raises
  // nothing.
  if (it == tutorialsByGameIndex.end() || !it->second) return;
  it->second->SetActive(true);
  isTutorialActive = true;
  events::TutorialManager::OnTutorialShowEvent.Raise();
}

void TutorialManager::HIdeTutorials() {
  // No record is kept of which panel is open, so all three are switched off.
  for (engine::GameObject* panel : {volcanoTutorial, velocyrunTutorial, ancientPainterTutorial}) {
    if (panel) panel->SetActive(false);
  }
  isTutorialActive = false;
}

void TutorialManager::OnContinueButtonPressed() {
  // Hiding comes first, so listeners to the completed event already read isTutorialActive as
  // false.
  HIdeTutorials();
  events::TutorialManager::OnTutorialCompletedEvent.Raise();
}

// Ignores the first-game flags; in the menu or during an opening the index is None and nothing
// shows.
void TutorialManager::OnTutorialButtonPressed() { ShowTutorial(GameManager::activeGameIndex); }

}  // namespace woolisaurs
