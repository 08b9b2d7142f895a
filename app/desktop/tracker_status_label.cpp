#include "app/desktop/tracker_status_label.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "world/scene_kit.h"

namespace woolisaurs::desktop {

engine::UiText* AddTrackerStatusLabel(engine::Scene& scene) {
  engine::GameObject* canvas = scene.Find("Canvas");
  if (!canvas) return nullptr;
  engine::GameObject* o = kit::Make(scene, "TrackerStatus", canvas);
  // The bottom strip's right half, 16 units in from the corner and at most 380 across;
  // its left half is the debug label's.
  engine::UiRect* rect = kit::Stretch(o, {0.5f, 0.0f}, {1.0f, 0.0f}, {-24.0f, kit::kBottomStrip - 12.0f}, {380.0f, 0.0f});
  rect->SetPivot({1.0f, 0.0f});
  rect->SetPosition({-16.0f, 6.0f});
  // A dark plate so it reads over the table and the bright target; touches pass through.
  o->AddComponent<engine::UiPanel>()->SetBackground(engine::Color::FromBytes(20, 16, 28, 190));
  auto* text = o->AddComponent<engine::UiText>();
  text->SetFontSize(16.0f);
  text->SetAlignment(engine::TextAlignment::Right);
  text->SetColor(engine::Color::FromBytes(240, 236, 220));
  return text;
}

void ShowTrackerStatus(engine::UiText& label, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  // Padding from the plate's right edge.
  label.SetText(text + " ");
}

}  // namespace woolisaurs::desktop
