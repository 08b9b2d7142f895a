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

 private:
  std::optional<Color> background_;
};

}  // namespace engine
