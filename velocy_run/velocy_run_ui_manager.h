#pragma once
// VelocyRunUIManager: the on-screen run buttons. They appear whenever the raptors stand
// ready at the start of a race or an endless run and stay after it ends; only the way
// back to the start menu hides them.

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace woolisaurs {

class VelocyRunUIManager : public engine::Component {
 public:
  // --- scene-configured ---
  // The run buttons' panel is this controller's object; "Show" plays as it appears.
  engine::Animator* runButtonsAnim = nullptr;

  // Hides the panel, then subscribes.
  void OnEnable() override;

  void OnVelocyraptorsReadyListener();
  void OnVelocyraptorTrexReadyListener();
  void OnBackToMenuPressedListener();

 private:
  void Show();
  void Hide();
};

}  // namespace woolisaurs
