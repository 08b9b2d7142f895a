/*
 * Accepting the warning records it process-wide, then hides any assigned pop-up.
 */
#include "shell/warning_message.h"

#include "engine/core/game_object.h"

namespace woolisaurs {

void WarningMessage::AceptMessage() {
  isMessageAccepted = true;
  if (warningPopUp) warningPopUp->SetActive(false);
}

}  // namespace woolisaurs
