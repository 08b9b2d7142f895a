#include "shell/flash_feedback.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

namespace woolisaurs {

void FlashFeedback::OnEnable() { StartSequence(Fade()); }

engine::Sequence FlashFeedback::Fade() {
  if (!image) co_return;
  float t = 0.0f;
  while (t < seconds) {
    image->SetColor(engine::Color{color.r, color.g, color.b, color.a * (1.0f - t / seconds)});
    co_await engine::NextFrame{};
    t += time().deltaTime;
  }
  image->SetColor(engine::Color{color.r, color.g, color.b, 0.0f});
  // Faded out, the flash is gone: it draws nothing and lies over nothing until the next
  // flash activates it again.
  gameObject()->SetActive(false);
}

}  // namespace woolisaurs
