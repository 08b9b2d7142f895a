#pragma once
// UiImage: a picture on screen, placed, sized and turned by the UiRect on its object.
// The colour tints the picture; its alpha fades it (game code animates it).

#include <string>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class UiImage : public Component {
 public:
  // The picture's name as the front end knows it ("ui/star"); empty: a plain rect of the colour.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  // Multiplies the picture's pixels; white leaves it as drawn.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // True: while its colour's alpha is above 0, the image catches touches on its rect and
  // the controls beneath it cannot be pressed. False (the default): touches pass through,
  // as they must through decoration and feedback such as a flash. See UiInputSystem.
  bool blocksTouches() const { return blocksTouches_; }
  void SetBlocksTouches(bool blocks) { blocksTouches_ = blocks; }

 private:
  std::string sprite_;
  Color color_ = Color::White();
  bool blocksTouches_ = false;
};

}  // namespace engine
