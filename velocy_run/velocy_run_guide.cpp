/*
 * Gives the guide its lines when the player finishes a race or is caught by the T-Rex, with the
 * time filled in.
 */
#include "velocy_run/velocy_run_guide.h"

#include "shell/dialogue_manager.h"
#include "shell/game_events.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/seconds_text.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocyraptor.h"

namespace woolisaurs {

void VelocyRunGuide::OnEnable() {
  Listen(events::RaceManager::OnRaceSettedEvent, &VelocyRunGuide::OnRaceSettedListener);
  Listen(events::RaceManager::OnVelocyraptorFInishEvent, &VelocyRunGuide::OnVelocyraptorFinishRaceListener);
  Listen(events::VelocyRunEndlessManager::OnEndlessGameEnd, &VelocyRunGuide::OnEndlessGameEnd);
}

// Kept because the finish event does not carry the race number.
void VelocyRunGuide::OnRaceSettedListener(int number) { raceNumber = number; }

void VelocyRunGuide::OnVelocyraptorFinishRaceListener(Velocyraptor* racer, int place, float time) {
  // Places below 1 must go before the cast: 0 - 1 would become a huge index.
  if (!racer || racer->velocyraptorID != 1 || place < 1) return;
  const auto index = static_cast<std::size_t>(place - 1);
  const Dialogue* said = nullptr;
  // Winning the last race takes the champion's line instead of the one for place 1.
  if (place == 1 && raceNumber >= RaceManager::NUM_RACES) {
    said = &dialogueOnChampion;
  } else if (index < dialoguesOnPlace.size()) {
    said = &dialoguesOnPlace[index];
  }
  if (said) DialogueManager::SetDialogueText(*said, SecondsText(time, 2));
}

void VelocyRunGuide::OnEndlessGameEnd() {
  // The time is still that of the run just ended.
  if (!endless) return;
  DialogueManager::SetDialogueText(dialogueOnCaught, SecondsText(endless->timeSurvived, 1));
}

}  // namespace woolisaurs
