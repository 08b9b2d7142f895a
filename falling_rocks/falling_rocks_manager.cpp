#include "falling_rocks/falling_rocks_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/projectile.h"
#include "falling_rocks/throw_button_3d.h"
#include "shell/dialogue_manager.h"
#include "shell/game_events.h"
#include "shell/game_manager.h"
#include "shell/player_input.h"
#include "shell/tutorial_manager.h"

namespace woolisaurs {

namespace {
void Show(ThrowButton3D* button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}
void Speak(const Dialogue& dialogue) { DialogueManager::SetDialogueText(dialogue); }
}  // namespace

void FallingRocksManager::OnEnable() {
  Listen(events::PlayerInput::OnPlayerTouchEvent, &FallingRocksManager::OnPlayerTouchedListener);
  Listen(events::Projectile::OnProjectileDestroyedEvent, &FallingRocksManager::OnProjectileDestroyedListener);
}

// --- lifecycle --------------------------------------------------------------------------

void FallingRocksManager::OpenGame() {
  gameObject()->SetActive(true);
  if (auto* physics = scene().GetSystem<engine::PhysicsWorld>()) physics->SetGravity({0.0f, gravityValue, 0.0f});
  isReloading = false;
  isPlaying = false;
  if (gameOverText) gameOverText->SetActive(false);
  StartSequence(Show3DButtonsSequence(false));
}

engine::Sequence FallingRocksManager::Show3DButtonsSequence(bool showReset) {
  Show(resetButton, false);
  Show(backToMenuButton, false);
  Show(startGameButton, false);
  co_await engine::WaitSeconds{DELAY_DISPLAY_BUTTONS};
  ThrowButton3D* shown = resetButton;
  if (!showReset) {
    if (TutorialManager::isTutorialActive) {
      // Held once however often the buttons are shown under an open tutorial, and ended
      // with the activity, so a closed activity does not speak when that tutorial closes.
      ListenOnce(events::TutorialManager::OnTutorialCompletedEvent, &FallingRocksManager::OnTutorialCompletedListener);
    } else {
      Speak(dialogueOnOpen);
    }
    shown = startGameButton;
  }
  Show(shown, true);
  Show(backToMenuButton, true);
}

void FallingRocksManager::OnTutorialCompletedListener() { Speak(dialogueOnOpen); }

void FallingRocksManager::StartGame() {
  for (ThrowButton3D* b : {startGameButton, backToMenuButton, resetButton}) {
    if (b) b->DestroyButton();
  }
  StartSequence(StartGameSequence());
  Speak(dialogueOnStart);
  Manager::StartGame();
}

engine::Sequence FallingRocksManager::StartGameSequence() {
  co_await engine::WaitSeconds{delayToStartGame};
  isReloading = false;
  isPlaying = true;
  if (volcano) volcano->StartSpawning();
  Show(startGameButton, false);
  Show(backToMenuButton, false);
  Show(resetButton, false);
}

void FallingRocksManager::ResetGame() {
  StartGame();
  if (gameOverText) gameOverText->SetActive(false);
}

void FallingRocksManager::EndGame() {
  DestroyActiveProjectiles();
  DestroyEndingProjectiles();
  gameObject()->SetActive(false);
}

void FallingRocksManager::GameOver() {
  isPlaying = false;
  events::FallingRocksManager::OnGameOverEvent.Raise();
  if (volcano) volcano->StopSpawing();
  StartSequence(Show3DButtonsSequence(true));
  if (gameOverText) gameOverText->SetActive(true);
  Speak(dialogueOnGameOver);
  DestroyActiveProjectiles();
}

// --- shooting ---------------------------------------------------------------------------

bool FallingRocksManager::TakesShots() const {
  return isActiveAndEnabled() && !GameManager::isPaused && !TutorialManager::isTutorialActive;
}

void FallingRocksManager::OnPlayerTouchedListener() {
  // PlayerInput announces every new first touch, also one that lands on a screen control;
  // that press is meant for the control (pause, tutorial), not a shot that could miss and
  // break the combo.
  if (!PlayerInput::TouchReachesScene()) return;
  ShootProjectile();
}

void FallingRocksManager::ShootProjectile() {
  if (!TakesShots() || isReloading) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !projectile) return;
  const engine::Transform* eye = camera->transform();
  engine::GameObject* copy = TakeProjectile(eye->position(), eye->rotation());
  Projectile* shot = copy->GetComponent<Projectile>();
  // The copy's forward is the camera's viewing direction.
  if (shot) shot->Launch(copy->transform()->forward());
  if (projectilesParent) copy->transform()->SetParent(projectilesParent->transform(), true);
  // Shots destroyed by others never report: forget them here, so the list stays as long as
  // the shots in flight.
  std::erase_if(activeProjectiles, [](const engine::WeakRef<Projectile>& p) { return !p.IsAlive(); });
  if (shot) activeProjectiles.emplace_back(shot);
  StartSequence(Reload());
}

engine::GameObject* FallingRocksManager::TakeProjectile(engine::Vec3 position, engine::Quat rotation) {
  if (spareProjectiles.empty()) {
    engine::GameObject* copy = scene().Instantiate(projectile, position, rotation, nullptr);
    if (auto* shot = copy->GetComponent<Projectile>()) shot->SetPool(this);
    return copy;
  }
  // The same steps as a new copy's: placed as a root, then brought to life.
  Projectile* shot = spareProjectiles.back();
  spareProjectiles.pop_back();
  shot->ResetForLaunch();
  engine::GameObject* copy = shot->gameObject();
  copy->transform()->SetPositionAndRotation(position, rotation);
  copy->SetActive(true);
  return copy;
}

void FallingRocksManager::ReturnProjectile(Projectile* shot) {
  engine::GameObject* o = shot->gameObject();
  if (!o->activeSelf() && std::find(spareProjectiles.begin(), spareProjectiles.end(), shot) != spareProjectiles.end()) {
    return;  // already back
  }
  // Ends its sequences and delayed calls and takes it out of the physics world.
  o->SetActive(false);
  o->transform()->SetParent(nullptr, false);
  const auto it = std::find(activeProjectiles.begin(), activeProjectiles.end(), shot);
  if (it != activeProjectiles.end()) activeProjectiles.erase(it);
  spareProjectiles.push_back(shot);
}

engine::Sequence FallingRocksManager::Reload() {
  isReloading = true;
  co_await engine::WaitSeconds{reloadTime};
  isReloading = false;
}

void FallingRocksManager::OnProjectileDestroyedListener(Projectile* projec, bool /*didPoints*/) {
  const auto it = std::find(activeProjectiles.begin(), activeProjectiles.end(), projec);
  if (it != activeProjectiles.end()) activeProjectiles.erase(it);
}

void FallingRocksManager::DestroyEndingProjectiles() {
  if (!projectilesParent) return;
  // Collected first: returning a shot takes it out of the list being walked.
  removing.clear();
  for (const auto& child : projectilesParent->children()) {
    auto* shot = child->GetComponent<Projectile>();
    if (shot && shot->isEnding() && !child->isDestroyed()) removing.push_back(shot);
  }
  for (Projectile* shot : removing) shot->Remove();
}

void FallingRocksManager::DestroyActiveProjectiles() {
  removing.clear();
  for (const engine::WeakRef<Projectile>& p : activeProjectiles) {
    if (Projectile* shot = p.Get(); shot && !shot->gameObject()->isDestroyed()) removing.push_back(shot);
  }
  for (Projectile* shot : removing) shot->Remove();
}

}  // namespace woolisaurs
