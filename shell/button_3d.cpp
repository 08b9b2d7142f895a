#include "shell/button_3d.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "shell/manager.h"

namespace woolisaurs {

bool Button3D::TakesTouches() const { return isActive && !isLocked && isActiveAndEnabled(); }

void Button3D::LockAll(engine::GameObject* root, bool locked) {
  if (!root) return;
  for (Button3D* b : root->GetComponentsInChildren<Button3D>(true)) b->isLocked = locked;
}

void Button3D::OnEnable() { isLocked = false; }

void Button3D::OnTouch() {
  if (!TakesTouches()) return;
  if (manager) manager->OnButtonTouched(buttonID);
  // A press that hid the button (its menu closed at once: play again) leaves nothing to
  // click or to show pressed.
  if (!isActiveAndEnabled()) return;
  if (audioSource) audioSource->Play();
  if (isPressionable) StartSequence(PressButton());
}

engine::Sequence Button3D::PressButton() {
  if (normalButton) normalButton->SetActive(false);
  if (pressedButton) pressedButton->SetActive(true);
  isActive = false;
  // Released after 0.3 s of game time whatever another part set isActive to meanwhile, or
  // at once if the press is cut short (the button hidden mid-press).
  engine::Finally release([this] { Release(); });
  co_await engine::WaitSeconds{0.3f};
}

void Button3D::Release() {
  isActive = true;
  if (normalButton) normalButton->SetActive(true);
  if (pressedButton) pressedButton->SetActive(false);
}

}  // namespace woolisaurs
