#pragma once
// Touch: one finger on the screen during one frame, as the Input system reports it.

#include "engine/core/math.h"

namespace engine {

// A touch's phase this frame. A touch shows exactly one phase per frame: Began on its
// first frame, then Moved or Stationary, and Ended (or Canceled) on its last.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // stable for the life of the touch
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};       // pixels, x from the left, y from the bottom
  Vec2 deltaPosition{0.0f};  // pixels moved since last frame (only when Moved)
};

}  // namespace engine
