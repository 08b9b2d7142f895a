#pragma once
// FinishLine: sits on the finish line's trigger volume and hands every collider that
// enters it to the race series, which decides whether it is an arrival. Triggers report
// to their own object only, and the line is hidden between series while the race
// component must keep running.

#include "engine/core/component.h"

namespace woolisaurs {

class RaceManager;

class FinishLine : public engine::Component {
 public:
  RaceManager* raceManager = nullptr;  // scene-configured
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace woolisaurs
