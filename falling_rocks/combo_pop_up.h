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
class UiRect;
}

namespace woolisaurs {

class ComboPopUp : public engine::Component {
 public:
  // --- scene-configured ---
  engine::TextLabel3D* label = nullptr;
  float seconds = 0.9f;  // from appearing to hiding
  float rise = 0.03f;    // world units it floats up over that time
  float swell = 1.6f;    // scale it starts from, shrinking to its own scale in the first fifth
  // The part of the screen the label stays inside, as the main camera sees it: clear of
  // the top row of screen buttons and the title, and of the screen's edges. A rock shot
  // down high up or near a side shows its combo as close to it as that allows. Null:
  // wherever the rock was.
  engine::UiRect* area = nullptr;

  // Starts over from where the label was placed.
  void OnEnable() override;
  void Update() override;

 private:
  void Pose(float k);
  // Moves the label, at its depth in the view, just inside `area` if it reaches out of it.
  void KeepInArea();

  engine::Vec3 start{0.0f};
  engine::Vec3 restScale{1.0f};
  bool scaleKnown = false;
  engine::Color color = engine::Color::White();
  float elapsed = 0.0f;
};

}  // namespace woolisaurs
