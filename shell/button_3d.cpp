/*
 * Passes a touch on to the manager, then plays the click and runs PressButton, which holds
 * isActive false during the pressed pose.
 */
#include "shell/button_3d.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "shell/manager.h"

namespace woolisaurs {

void Button3D::OnTouch() {
  if (!isActive) return;
  if (manager) manager->OnButtonTouched(buttonID);
  if (audioSource) audioSource->Play();
  // Without this sequence isActive is left alone, so the next touch can report again at once.
  if (isPressionable) StartSequence(PressButton());
}

engine::Sequence Button3D::PressButton() {
  if (normalButton) normalButton->SetActive(false);
  if (pressedButton) pressedButton->SetActive(true);
  isActive = false;
  co_await engine::WaitSeconds{0.3f};
  // Released whatever another part set isActive to meanwhile.
  isActive = true;
  if (normalButton) normalButton->SetActive(true);
  if (pressedButton) pressedButton->SetActive(false);
}

}  // namespace woolisaurs
