#pragma once
// MuseumDinosaur: one exhibit. It speaks its line every time it is shown (enabled), so
// choosing the dinosaur already on show hides and shows it to have it speak again.

#include <string_view>

#include "engine/core/component.h"
#include "shell/dialogue.h"

namespace engine {
class Animator;
}

namespace woolisaurs {

class MuseumDinosaur : public engine::Component {
 public:
  // --- scene-configured ---
  engine::Animator* anim = nullptr;  // the model's controller, one state per animation button
  Dialogue onShowDialogue;

  // Switches the model at once (no cross-fade) to the state named animation.
  void showAnimation(std::string_view animation);

  void OnEnable() override;
};

}  // namespace woolisaurs
