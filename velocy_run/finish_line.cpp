/*
 * Passes each trigger entry on unfiltered, or drops it without a raceManager.
 */
#include "velocy_run/finish_line.h"

#include "velocy_run/race_manager.h"

namespace woolisaurs {

void FinishLine::OnTriggerEnter(engine::Collider& other) {
  if (raceManager) raceManager->OnFinishLineEnter(other);
}

}  // namespace woolisaurs
