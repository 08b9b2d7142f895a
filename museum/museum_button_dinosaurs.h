#pragma once
// MuseumButtonDinosaurs: a button of the dinosaur row. Only another dinosaur button
// releases it; the animation buttons never do.

#include "museum/dinosaur.h"
#include "museum/museum_button.h"

namespace woolisaurs {

class MuseumButtonDinosaurs : public MuseumButton {
 public:
  // --- scene-configured ---
  Dinosaur dinosaur = Dinosaur::Trex;

  void OnMuseumButtonTouchedListener(MuseumButton* button) override;

 protected:
  void OnTouchedAction() override;
};

}  // namespace woolisaurs
