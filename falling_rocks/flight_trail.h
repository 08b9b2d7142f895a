#pragma once
// FlightTrail: the streak behind a flying rock, drawn by the LineRenderer on the same
// object through the object's last few world positions, fading from the rock backwards.
// Each time the object is shown the streak starts afresh at its current place.

#include "engine/core/component.h"

namespace engine {
class LineRenderer;
}

namespace woolisaurs {

class FlightTrail : public engine::Component {
 public:
  // --- scene-configured ---
  engine::LineRenderer* line = nullptr;
  int points = 12;  // positions kept, one per frame

  void OnEnable() override;
  void Update() override;
};

}  // namespace woolisaurs
