/*
 * Finds on-screen buttons by the handler they are bound to and clicks them as a tap would; a click
 * that a button refuses counts as not pressed, and the next match is tried.
 */
#include "app/desktop/run_keys.h"

#include <string_view>

#include "engine/ui/ui_button.h"

namespace woolisaurs::desktop {

namespace {
constexpr std::string_view kLeft = "VelocyrunVelocyraptor.OnLeftButtonClick";
constexpr std::string_view kRight = "VelocyrunVelocyraptor.OnRightButtonClick";
}  // namespace

bool RunButtonsShown(const engine::Scene& scene) { return !engine::UiButton::FindBoundTo(scene, kLeft).empty(); }

bool PressRunButton(const engine::Scene& scene, bool left) {
  for (engine::UiButton* button : engine::UiButton::FindBoundTo(scene, left ? kLeft : kRight)) {
    if (button->Click()) return true;
  }
  return false;
}

}  // namespace woolisaurs::desktop
