#pragma once
// PlayerInput: turns the first finger's touch-down into a call on the touchable object
// under it. Runs every frame, also while the game is paused.
//
// Every touch takes one path and one decision: the screen UI's hit test comes first. A
// first touch that went down on a screen control or a blocking pop-up (the warning, a
// tutorial, the pause menu), and any touch while the game is paused, is still announced
// on PlayerInput.OnPlayerTouchEvent but reaches nothing in the 3D scene; its listeners
// read TouchReachesScene() to tell the two apart.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"
#include "shell/process_state.h"

namespace engine {
class Scene;
}

namespace woolisaurs {

class PlayerInput : public engine::Component {
 public:
  // Touch rays reach this far, in scene units.
  static constexpr float kTouchDistance = 100.0f;

  // Process-wide: the touch being announced is the 3D scene's. Valid inside
  // OnPlayerTouchEvent's raise (and until the next touch-down).
  static bool TouchReachesScene() { return processState.touchReachesScene; }
  // The layers a touch can hit: the one named "Input".
  static engine::LayerMask TouchMask();
  // What a touch at `pixel` (x from the left, y from the bottom) reaches now: the nearest
  // collider on the layers of `mask` along the main camera's ray, within kTouchDistance.
  // None without a main camera or physics. The scenario runner asks it too, so that what
  // it taps is what a finger there would touch.
  static std::optional<engine::RaycastHit> TouchRaycast(engine::Scene& scene, engine::Vec2 pixel,
                                                        engine::LayerMask mask);

  void Start() override;
  // Raises PlayerInput.OnPlayerTouchEvent for a new first touch, then, if the touch is the
  // scene's, calls OnTouch on the IToucheable the touch ray hits first on the "Input" layer.
  void Update() override;

 private:
  engine::LayerMask layerMask = 0;
};

}  // namespace woolisaurs
