#pragma once
// WarningMessage: the start-up warning pop-up. The session waits for it to be accepted
// before it brings up the menu.

#include "engine/core/component.h"
#include "shell/process_state.h"

namespace woolisaurs {

class WarningMessage : public engine::Component {
 public:
  // Set once when the player accepts; never reset during the run.
  static inline bool& isMessageAccepted = processState.isMessageAccepted;
  // The pop-up itself, active when the scene starts; scene-configured.
  engine::GameObject* warningPopUp = nullptr;

  // Bound to the pop-up's accept control.
  void AceptMessage();
};

}  // namespace woolisaurs
