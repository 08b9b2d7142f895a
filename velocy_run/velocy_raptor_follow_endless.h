#pragma once
// VelocyRaptorFollowEndless: the path follower of endless mode. Counts like the race
// follower and also counts laps; reset by the endless staging (T-Rex ready) instead of by
// the race set-up. The player's raptor has one beside its race follower, the T-Rex runs
// on one; enabling one or the other decides which mode resets which.

#include "velocy_run/velocyraptor_follow.h"

namespace woolisaurs {

class VelocyRaptorFollowEndless : public VelocyraptorFollow {
 public:
  // Laps since the last reset: each wrap of the next index from the last point to 0.
  int numLaps = 0;

  // Path points passed since the last reset, laps included.
  int CurrentDistance() const { return numPathPointsReached; }

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void OnVelocyRaptorTrexReadyListener();
};

}  // namespace woolisaurs
