#pragma once
// FlashFeedback: a full-screen image that flashes each time its object becomes active: its
// colour's alpha falls from the configured value to 0 over `seconds` of game time, and
// then the object makes itself inactive. It never catches touches (its image does not
// block), so controls under it keep working while it fades.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace engine {
class UiImage;
}

namespace woolisaurs {

class FlashFeedback : public engine::Component {
 public:
  engine::UiImage* image = nullptr;  // scene-configured
  engine::Vec4 color{1.0f, 0.2f, 0.2f, 0.6f};
  float seconds = 0.3f;

  void OnEnable() override;

 private:
  engine::Sequence Fade();
};

}  // namespace woolisaurs
