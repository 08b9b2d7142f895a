#pragma once
// Small components that make the augmented scene look right or help while developing it.
// None holds game state.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/ar_tracker.h"

namespace engine {
class Transform;
}  // namespace engine

namespace woolisaurs {

// Text of a position: "(x, y, z)", one decimal each, point as separator: (0.0, 1.5, -2.3).
std::string PositionText(engine::Vec3 p);

// Draws the model's renderers after the diorama's masking surface (queue 3002 + extraLayers),
// so the mask hides the parts behind it. A model built of parts carries a renderer per part:
// all renderers of the object and its children are the model's materials.
class Masked : public engine::Component {
 public:
  int extraLayers = 0;  // scene-configured
  static constexpr int kMaskedQueue = 3002;
  void OnEnable() override;
};

// The same for skinned models, set once at start at 3002.
class MaskedSkinned : public engine::Component {
 public:
  void Start() override;
};

// Keeps the AR camera in continuous auto-focus, also after the service resumes. A service
// that started before this listened (before the scene's first frame) is caught up at start.
class CameraFocusController : public engine::Component {
 public:
  engine::ArTracker* tracker = nullptr;  // scene-configured
  void Start() override;
  void OnArServiceStarted();
  void OnPaused(bool paused);

 private:
  // Ended with the component.
  engine::ArTracker::Subscription startedSubscription;
  engine::ArTracker::Subscription pausedSubscription;
};

// Turns its object so that its forward axis points at the main camera, world up kept up.
class LookCamera : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Transform* camera = nullptr;
};

// Writes its object's world position into the debug label every frame.
class FreezedDinoPos : public engine::Component {
 public:
  void Update() override;
};

// Writes "Pos: (world) , local: (local)" into the debug label every frame.
class ShowPosition : public engine::Component {
 public:
  void Update() override;
};

}  // namespace woolisaurs
