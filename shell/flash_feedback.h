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
  // --- scene-configured: set from the content file, no tuned value here ---
  engine::UiImage* image = nullptr;
  engine::Vec4 color{0.0f};
  float seconds = 0.0f;

  void OnEnable() override;

 private:
  engine::Sequence Fade();
};

}  // namespace woolisaurs
