#include "app/desktop/escape_key.h"

#include <array>

#include "engine/ui/ui_button.h"

namespace woolisaurs::desktop {

std::string_view PressEscape(const engine::Scene& scene) {
  // In this order: the nearest way out first. Only a control the player can see and use
  // counts (FindBoundTo already skips inactive ones; greyed ones refuse the click).
  static constexpr std::array<std::string_view, 3> kWaysOut = {
      "UIManager.OnResumeButtonClick",
      "UIManager.OnPauseButtonClick",
      "GameManager.GoBackToMenu",
  };
  for (std::string_view handler : kWaysOut) {
    for (engine::UiButton* button : engine::UiButton::FindBoundTo(scene, handler)) {
      if (button->Click()) return handler;
    }
  }
  return {};
}

}  // namespace woolisaurs::desktop
