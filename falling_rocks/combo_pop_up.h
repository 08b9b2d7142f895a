#pragma once
// ComboPopUp: how the combo label appears and goes. Each time its object is shown the
// label swells in, floats up from where it was placed while it fades, and hides itself.
// Game time: a paused game holds it where it is. Driven by Update rather than a sequence,
// so that popping up allocates nothing.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class TextLabel3D;
}

namespace woolisaurs {

class ComboPopUp : public engine::Component {
 public:
  // --- scene-configured ---
  engine::TextLabel3D* label = nullptr;
  float seconds = 0.9f;  // from appearing to hiding
  float rise = 0.03f;    // world units it floats up over that time
  float swell = 1.6f;    // scale it starts from, shrinking to its own scale in the first fifth

  // Starts over from where the label was placed.
  void OnEnable() override;
  void Update() override;

 private:
  void Pose(float k);

  engine::Vec3 start{0.0f};
  engine::Vec3 restScale{1.0f};
  bool scaleKnown = false;
  engine::Color color = engine::Color::White();
  float elapsed = 0.0f;
};

}  // namespace woolisaurs
