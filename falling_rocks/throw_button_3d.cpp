/*
 * Turns a projectile's contact into a button press: the hit calls one of the shell's managers by
 * the button's function, then DestroyButton clears isActive, so later contacts are dropped until
 * the next OnEnable makes the button whole again.
 */
#include "falling_rocks/throw_button_3d.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "shell/game_manager.h"
#include "shell/manager.h"

namespace woolisaurs {

void ThrowButton3D::OnEnable() { ResetButton(); }

void ThrowButton3D::ResetButton() {
  if (mesh) mesh->SetActive(true);
  if (particles) particles->SetActive(false);
  isActive = true;
}

void ThrowButton3D::OnCollisionEnter(const engine::Collision& collision) {
  if (!isActive || !collision.gameObject->CompareTag("Projectile")) return;
  switch (function) {
    case ButtonID::ResetGame:
      if (manager) manager->ResetGame();
      break;
    case ButtonID::StartGame:
      if (manager) manager->StartGame();
      break;
    case ButtonID::BackToMenu:
      // BeginLeaving runs at the moment of the hit, while GoBackToMenu waits for
      // DELAY_BACK_TO_MENU, so for 1.5 s the game is leaving but still here, with the burst
      // showing.
      if (gameManager) gameManager->BeginLeaving();
      Invoke("GoBackToMenu", DELAY_BACK_TO_MENU, [this] { GoBackToMenu(); });
      break;
    default:
      break;
  }
  DestroyButton();
}

void ThrowButton3D::DestroyButton() {
  isActive = false;
  if (mesh) mesh->SetActive(false);
  if (particles) particles->SetActive(true);
  // A hidden button (the play-again one while the start one is shot) bursts unheard.
  if (audioSource && audioSource->isActiveAndEnabled()) audioSource->Play();
}

void ThrowButton3D::GoBackToMenu() {
  if (gameManager) gameManager->GoBackToMenu();
}

}  // namespace woolisaurs
