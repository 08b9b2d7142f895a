#pragma once
// Input: the touches and device orientation of the current frame, in pixels of the scene's
// Screen. A scene system: install it with scene.AddSystem(std::make_unique<Input>(source))
// and read it with scene.GetSystem<Input>().
//
// Each frame, at frame step 4 (also while paused, so menus answer touches at timeScale 0):
// 1. last frame's Ended and Canceled touches are removed; Began and Moved touches become
//    Stationary with no delta;
// 2. the source reports this frame's changes, at most one per finger.
// So a touch shows one phase per frame and is gone the frame after it ended. Touches are
// kept in the order they began.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/input/device_orientation.h"
#include "engine/input/input_source.h"
#include "engine/input/touch.h"

namespace engine {

class Input : public SceneSystem {
 public:
  // Reads from `source` (null: no touches until SetSource).
  explicit Input(std::unique_ptr<InputSource> source = nullptr);

  // Replaces the backend; current touches stay and age as usual.
  void SetSource(std::unique_ptr<InputSource> source);
  InputSource* source() const { return source_.get(); }

  // --- what the game reads ---
  // Fingers on the screen this frame, including those that ended this frame.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touch `index`, 0..touchCount()-1, in the order the touches began.
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  DeviceOrientation deviceOrientation() const { return orientation_; }

  // --- what sources (and the front end) feed ---
  // A finger touched down at `position` (pixels, y from the bottom).
  void BeginTouch(int fingerId, Vec2 position);
  // A finger moved to `position`; the touch shows Moved (or Stationary if it did not move).
  void MoveTouch(int fingerId, Vec2 position);
  // A finger lifted; the touch shows Ended this frame and is gone the next.
  void EndTouch(int fingerId);
  // The system took the touch away (a call came in); shows Canceled, then is gone.
  void CancelTouch(int fingerId);
  void SetDeviceOrientation(DeviceOrientation orientation) { orientation_ = orientation; }

  // Frame step 4: ages the touches, then asks the source for this frame's changes.
  void SampleInput() override;

 private:
  // The touch of `fingerId` that may still change this frame, or null (with a warning
  // naming `what`) when there is none or it already changed this frame.
  Touch* Changeable(int fingerId, const char* what);

  std::unique_ptr<InputSource> source_;
  std::vector<Touch> touches_;
  // Fingers that already reported a change this frame (one phase per frame).
  std::vector<int> changedThisFrame_;
  DeviceOrientation orientation_ = DeviceOrientation::Unknown;
};

}  // namespace engine
