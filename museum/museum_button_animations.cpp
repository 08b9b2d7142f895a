/*
 * Turns a push into a clip request to the manager.
 */
#include "museum/museum_button_animations.h"

#include "museum/museum_button_dinosaurs.h"
#include "museum/museum_manager.h"

namespace woolisaurs {

void MuseumButtonAnimations::OnMuseumButtonTouchedListener(MuseumButton* button) {
  MuseumButton::OnMuseumButtonTouchedListener(button);
  // Must follow the base call, which releases this button: reversed, a startPushed button would
  // end up released.
  if (dynamic_cast<MuseumButtonDinosaurs*>(button)) ResetButton();
}

void MuseumButtonAnimations::OnTouchedAction() {
  if (museumManager) museumManager->OnAnimationButtonClicked(animationClip);
}

}  // namespace woolisaurs
