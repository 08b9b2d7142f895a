#include "shell/enviroment_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "shell/game_events.h"

namespace woolisaurs {

// Subscribed at start and kept while the component lives: the scenery follows the session
// even while its own object is hidden.
void EnviromentManager::Start() {
  events::GameManager::OnGameOpenedEvent.Subscribe(this, &EnviromentManager::OnGameStartListener);
  events::GameManager::OnBackToMenuEvent.Subscribe(this, &EnviromentManager::OnBackToMenuListener);
  events::MuseumCameraMode::OnCameraModeMuseumStateChanged.Subscribe(
      this, &EnviromentManager::OnCameraModeMuseumStateChangedListener);
  subscribed = true;
}

void EnviromentManager::OnDestroy() {
  if (!subscribed) return;
  events::GameManager::OnGameOpenedEvent.Unsubscribe(this, &EnviromentManager::OnGameStartListener);
  events::GameManager::OnBackToMenuEvent.Unsubscribe(this, &EnviromentManager::OnBackToMenuListener);
  events::MuseumCameraMode::OnCameraModeMuseumStateChanged.Unsubscribe(
      this, &EnviromentManager::OnCameraModeMuseumStateChangedListener);
}

void EnviromentManager::Switch(engine::Animator* next) {
  if (activeProps) activeProps->SetTrigger("Disable");
  if (next) next->SetTrigger("Enable");
  activeProps = next;
}

void EnviromentManager::Initialize() {
  if (propsMenu) propsMenu->SetTrigger("Enable");
  activeProps = propsMenu;
}

void EnviromentManager::OnGameStartListener(GameIndex gameIndex) {
  const int slot = ActivitySlot(gameIndex);
  if (slot < 0 || slot >= static_cast<int>(propsGames.size())) return;
  Switch(propsGames[static_cast<std::size_t>(slot)]);
}

void EnviromentManager::OnBackToMenuListener() { Switch(propsMenu); }

void EnviromentManager::OnCameraModeMuseumStateChangedListener(bool state) {
  if (activeProps) activeProps->gameObject()->SetActive(!state);
}

}  // namespace woolisaurs
