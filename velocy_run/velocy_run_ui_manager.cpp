#include "velocy_run/velocy_run_ui_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "shell/game_events.h"

namespace woolisaurs {

void VelocyRunUIManager::OnEnable() {
  Hide();
  Listen(events::VelocyraptorPositions::OnVelocyraptorsReadyEvent, &VelocyRunUIManager::OnVelocyraptorsReadyListener);
  Listen(events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent,
         &VelocyRunUIManager::OnVelocyraptorTrexReadyListener);
  Listen(events::RaceManager::OnRaceSettedEvent, &VelocyRunUIManager::OnRaceSettedListener);
  Listen(events::RaceManager::OnRaceEndEvent, &VelocyRunUIManager::OnRaceEndListener);
  Listen(events::VelocyRunEndlessManager::OnEndlessGameEnd, &VelocyRunUIManager::OnEndlessGameEnd);
  Listen(events::VelocyRunManager::OnBackToMenuPressedEvent, &VelocyRunUIManager::OnBackToMenuPressedListener);
}

void VelocyRunUIManager::OnVelocyraptorsReadyListener() { Show(); }
void VelocyRunUIManager::OnVelocyraptorTrexReadyListener() { Show(); }
void VelocyRunUIManager::OnRaceSettedListener(int /*raceNumber*/) { Show(); }
void VelocyRunUIManager::OnRaceEndListener(bool, bool, const std::vector<int>&) { Hide(); }
void VelocyRunUIManager::OnEndlessGameEnd() { Hide(); }
void VelocyRunUIManager::OnBackToMenuPressedListener() { Hide(); }

void VelocyRunUIManager::Show() {
  if (!runButtonsAnim || runButtonsAnim->gameObject()->activeSelf()) return;
  runButtonsAnim->gameObject()->SetActive(true);
  runButtonsAnim->SetTrigger("Show");
  // While shown, the pause and the tutorial may hide the activity's panel from outside:
  // the buttons come back where they were, not below the edge for the rest of the race.
  runButtonsAnim->SetKeepStateOnDisable(true);
}

void VelocyRunUIManager::Hide() {
  if (!runButtonsAnim) return;
  // Hidden by the activity itself: the next showing comes up from below the edge again.
  runButtonsAnim->SetKeepStateOnDisable(false);
  runButtonsAnim->gameObject()->SetActive(false);
}

}  // namespace woolisaurs
