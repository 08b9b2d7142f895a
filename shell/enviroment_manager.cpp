/*
 * Switches scenery sets through animator triggers as activities open and the menu returns. Those
 * two listeners pick a set and Switch moves activeProps to it; the camera listener then hides or
 * shows whichever set that pointer names. Initialize selects the menu's set without disabling
 * another.
 */
#include "shell/enviroment_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "shell/game_events.h"

namespace woolisaurs {

// Subscribed at start and kept while the component lives: the scenery follows the session
// even while its own object is hidden.
void EnviromentManager::Start() {
  ListenUntilDestroyed(events::GameManager::OnGameOpenedEvent, &EnviromentManager::OnGameStartListener);
  ListenUntilDestroyed(events::GameManager::OnBackToMenuEvent, &EnviromentManager::OnBackToMenuListener);
  ListenUntilDestroyed(events::MuseumCameraMode::OnCameraModeMuseumStateChanged,
                       &EnviromentManager::OnCameraModeMuseumStateChangedListener);
}

void EnviromentManager::Switch(engine::Animator* next) {
  if (activeProps) activeProps->SetTrigger("Disable");
  if (next) next->SetTrigger("Enable");
  // A null set is stored too: the old props are disabled and camera changes then touch nothing.
  activeProps = next;
}

void EnviromentManager::Initialize() {
  if (propsMenu) propsMenu->SetTrigger("Enable");
  activeProps = propsMenu;
}

void EnviromentManager::OnGameStartListener(GameIndex gameIndex) {
  const int slot = ActivitySlot(gameIndex);
  // An index without a slot leaves the current scenery as it is.
  if (slot < 0 || slot >= static_cast<int>(propsGames.size())) return;
  Switch(propsGames[static_cast<std::size_t>(slot)]);
}

void EnviromentManager::OnBackToMenuListener() { Switch(propsMenu); }

void EnviromentManager::OnCameraModeMuseumStateChangedListener(bool state) {
  if (activeProps) activeProps->gameObject()->SetActive(!state);
}

}  // namespace woolisaurs
