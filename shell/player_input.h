#pragma once
// PlayerInput: turns the first finger's touch-down into a call on the touchable object
// under it. Runs every frame, also while the game is paused.

#include "engine/core/component.h"
#include "engine/core/layers.h"

namespace woolisaurs {

class PlayerInput : public engine::Component {
 public:
  // Touch rays reach this far, in scene units.
  static constexpr float kTouchDistance = 100.0f;

  void Start() override;
  // Raises PlayerInput.OnPlayerTouchEvent for a new first touch, then calls OnTouch on the
  // IToucheable the touch ray hits first on the "Input" layer.
  void Update() override;

 private:
  engine::LayerMask layerMask = 0;
};

}  // namespace woolisaurs
