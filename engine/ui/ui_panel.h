#pragma once
// UiPanel: a group of screen UI, shown and hidden as one with SetActive on its object.
// It may draw a coloured background over its UiRect; without one it only groups.

#include <optional>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class UiPanel : public Component {
 public:
  // The background colour, or nullopt when the panel draws nothing itself (the default).
  std::optional<Color> background() const { return background_; }
  void SetBackground(std::optional<Color> color) { background_ = color; }
  // True: while its background shows, the panel catches touches on its rect, so the
  // controls beneath it cannot be pressed (a pop-up, a pause menu). False (the default):
  // touches pass through it. See UiInputSystem.
  bool blocksTouches() const { return blocksTouches_; }
  void SetBlocksTouches(bool blocks) { blocksTouches_ = blocks; }

 private:
  std::optional<Color> background_;
  bool blocksTouches_ = false;
};

}  // namespace engine
