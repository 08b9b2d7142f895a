/*
 * Passes the pushed button's dinosaur to the manager.
 */
#include "museum/museum_button_dinosaurs.h"

#include "museum/museum_manager.h"

namespace woolisaurs {

void MuseumButtonDinosaurs::OnMuseumButtonTouchedListener(MuseumButton* button) {
  // The cast gives null for a button of another row, so that push changes nothing.
  if (dynamic_cast<MuseumButtonDinosaurs*>(button)) MuseumButton::OnMuseumButtonTouchedListener(button);
}

void MuseumButtonDinosaurs::OnTouchedAction() {
  if (museumManager) museumManager->OnDinosaurButtonClicked(dinosaur);
}

}  // namespace woolisaurs
