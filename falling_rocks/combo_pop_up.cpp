#include "falling_rocks/combo_pop_up.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_rect.h"

namespace woolisaurs {

void ComboPopUp::OnEnable() {
  // Read only once: a pop-up disabled partway keeps its swollen scale, which a second read would
  // mistake for the rest scale.
  if (!scaleKnown) {
    restScale = transform()->localScale();
    scaleKnown = true;
  }
  start = transform()->position();
  if (label) color = label->color().WithAlpha(1.0f);
  elapsed = 0.0f;
  Pose(0.0f);
}

void ComboPopUp::Update() {
  const float total = std::max(seconds, 0.01f);
  elapsed += time().deltaTime;
  if (elapsed < total) {
    Pose(elapsed / total);
    return;
  }
  transform()->SetLocalScale(restScale);
  if (label) label->SetColor(color);
  gameObject()->SetActive(false);
}

// `k`: 0 as it appears, 1 as it goes.
void ComboPopUp::Pose(float k) {
  transform()->SetLocalScale(restScale * (swell + (1.0f - swell) * std::min(k * 5.0f, 1.0f)));
  // Eases out: quick at first, settling at the top.
  transform()->SetPosition(start + engine::Vec3(0.0f, rise * (1.0f - (1.0f - k) * (1.0f - k)), 0.0f));
  if (label) label->SetColor(color.WithAlpha(k < 0.5f ? 1.0f : 1.0f - (k - 0.5f) * 2.0f));
  KeepInArea();
}

void ComboPopUp::KeepInArea() {
  const engine::Camera* camera = engine::Camera::main();
  if (!area || !label || !camera) return;
  const float w = static_cast<float>(camera->screenWidth()), h = static_cast<float>(camera->screenHeight());
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  const engine::Vec3 seen = camera->WorldToScreenPoint(transform()->position());
  if (seen.z <= camera->nearClipPlane()) return;
  // The label's size on screen at its depth: a line of its letters high, and about 0.6 of
  // that per character wide (DejaVu Sans averages a little less), plus its outline.
  const float pixelsPerMetre = h / (2.0f * seen.z * std::tan(glm::radians(camera->verticalFieldOfView()) * 0.5f));
  const engine::Vec3 scale = transform()->localScale();
  const float line = label->fontSize() * pixelsPerMetre;
  const float halfHeight = 0.5f * line * scale.y + 2.0f;
  const float halfWidth = 0.5f * 0.6f * line * scale.x * static_cast<float>(label->VisibleCharacterCount()) + 2.0f;
  const engine::PixelRect box = area->ScreenRect(w, h);
  auto clampAxis = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) * 0.5f : std::clamp(v, lo, hi); };
  const engine::Vec2 inside{clampAxis(seen.x, box.position.x + halfWidth, box.position.x + box.size.x - halfWidth),
                            clampAxis(seen.y, box.position.y + halfHeight, box.position.y + box.size.y - halfHeight)};
  if (inside.x == seen.x && inside.y == seen.y) return;
  // Back into the world along the pixel's ray, at the same depth along the view.
  const engine::Ray ray = camera->ScreenPointToRay(inside);
  const engine::Vec3 forward = camera->transform()->forward();
  const engine::Vec3 eye = camera->transform()->position();
  const float along = glm::dot(ray.direction, forward);
  if (along <= 0.0f) return;
  transform()->SetPosition(eye + ray.direction * (seen.z / along));
}

}  // namespace woolisaurs
