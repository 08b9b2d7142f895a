#include "app/desktop/escape_key.h"

#include <array>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_button.h"
#include "shell/button_3d.h"

namespace woolisaurs::desktop {
namespace {

bool ClickFirst(const engine::Scene& scene, std::string_view handler) {
  for (engine::UiButton* button : engine::UiButton::FindBoundTo(scene, handler)) {
    if (button->Click()) return true;
  }
  return false;
}

Button3D* FindBackButton3D(engine::GameObject* object) {
  if (!object->activeInHierarchy()) return nullptr;
  if (auto* b = object->GetComponent<Button3D>(); b && b->isActiveAndEnabled() && b->buttonID == ButtonID::BackToMenu) {
    return b;
  }
  for (const auto& child : object->children()) {
    if (Button3D* found = FindBackButton3D(child.get())) return found;
  }
  return nullptr;
}

}  // namespace

std::string_view PressEscape(const engine::Scene& scene) {
  // In this order: the nearest way out first. Only a control the player can see and use
  // counts (FindBoundTo already skips inactive ones; greyed ones refuse the click).
  static constexpr std::array<std::string_view, 3> kWaysOut = {
      "UIManager.OnResumeButtonClick",
      "UIManager.OnPauseButtonClick",
      "GameManager.GoBackToMenu",
  };
  for (std::string_view handler : kWaysOut) {
    if (ClickFirst(scene, handler)) return handler;
  }
  // The Museum's camera mode is left by its camera control, which then leads back; the
  // shutter shows exactly while it can be.
  if (!engine::UiButton::FindBoundTo(scene, "MuseumCameraMode.OnTakeScreenShotClick").empty() &&
      ClickFirst(scene, "MuseumCameraMode.OnCameraButtonClick")) {
    return "MuseumCameraMode.OnCameraButtonClick";
  }
  // A 3D way back to the menu (the Museum's), touched as a finger would.
  for (const auto& root : scene.roots()) {
    if (Button3D* back = FindBackButton3D(root.get()); back && back->TakesTouches()) {
      back->OnTouch();
      return "BackToMenu";
    }
  }
  return {};
}

}  // namespace woolisaurs::desktop
