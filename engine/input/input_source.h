#pragma once
// InputSource: a backend that feeds the Input system: the desktop window (mouse as one
// finger, keys for the orientation), the phone's touch screen, or ScriptedInput for the
// headless runner and tests.

namespace engine {

class Input;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Runs once per frame at frame step 4, even while the game is paused, after Input has
  // aged last frame's touches. Reports this frame's changes through Input's feed calls
  // (BeginTouch, MoveTouch, EndTouch, CancelTouch; at most one per finger) and may set the
  // orientation and screen size. May not touch the scene.
  virtual void Sample(Input& input) = 0;
};

}  // namespace engine
