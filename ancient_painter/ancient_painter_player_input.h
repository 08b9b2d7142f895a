#pragma once
// AncientPainterPlayerInput: the active player's finger on the rock. A touch that goes
// down on the rock during the painting phase starts painting (and its sound); while it
// moves over the rock each point it reaches goes to the paint manager; lifting it on the
// rock stops. Only the first finger counts, and only a touch that reaches the scene: one
// that went down on a screen control, or while paused, paints nothing.
//
// A touch that went down on the rock and is lifted off it leaves the painting on, as the
// rules have it: the next touch down on the rock paints at once.

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
}

namespace woolisaurs {

class AncientPainterManager;
class AncientPainterPaintManager;

class AncientPainterPlayerInput : public engine::Component {
 public:
  // Scene units a touch ray reaches.
  static constexpr float RAY_DISTANCE = 100.0f;

  // --- scene-configured ---
  AncientPainterPaintManager* paintManager = nullptr;
  AncientPainterManager* manager = nullptr;
  engine::AudioSource* audioSource = nullptr;  // the painting sound, looping

  engine::LayerMask layerMask = 0;  // the layer "Drawable"; set at Start
  bool isPainting = false;
  bool isTouchingTheRock = false;

  void Start() override;
  void OnEnable() override;
  // The touch-down, announced by PlayerInput with whether it reaches the scene.
  void OnPlayerTouchListener();
  // Moves and lifts of the first finger.
  void Update() override;
  // A closed activity leaves no sound running.
  void OnDisable() override;

 private:
  // The world point and normal where the first touch's ray hits the rock, if it does.
  bool RockPoint(engine::Vec3& point, engine::Vec3& normal);
  // The current touch went down where it reaches the scene.
  bool touchReachesScene = false;
};

}  // namespace woolisaurs
