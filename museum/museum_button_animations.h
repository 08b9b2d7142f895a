#pragma once
// MuseumButtonAnimations: a button of the animation row. Any other button releases it, and
// a new dinosaur puts the whole row back in its start state, since the new exhibit starts
// in its default animation.

#include <string>

#include "museum/museum_button.h"

namespace woolisaurs {

class MuseumButtonAnimations : public MuseumButton {
 public:
  // --- scene-configured ---
  std::string animationClip;  // the exhibit's animation state to play

  void OnMuseumButtonTouchedListener(MuseumButton* button) override;

 protected:
  void OnTouchedAction() override;
};

}  // namespace woolisaurs
