/*
 * Adds a lap count to the base follower's path-point tracking, cleared at each T-Rex-ready event.
 */
#include "velocy_run/velocy_raptor_follow_endless.h"

#include "shell/game_events.h"

namespace woolisaurs {

// The base OnEnable is not called, so no listener it sets up applies here.
void VelocyRaptorFollowEndless::OnEnable() {
  Listen(events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent,
         &VelocyRaptorFollowEndless::OnVelocyRaptorTrexReadyListener);
}

void VelocyRaptorFollowEndless::OnTriggerEnter(engine::Collider& other) {
  bool wrapped = false;
  if (ReachPathPoint(other, &wrapped) && wrapped) numLaps += 1;
}

void VelocyRaptorFollowEndless::OnVelocyRaptorTrexReadyListener() {
  numLaps = 0;
  SetStartingPosition();
}

}  // namespace woolisaurs
