/*
 * Plays one pop-up per enabling: OnEnable captures the start position and colour, Update poses the
 * label by the share of time elapsed, and the end restores scale and colour before hiding.
 */
#include "falling_rocks/combo_pop_up.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/text_label_3d.h"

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
  // With swell 1.6, k = 0.1 gives 1.6 - 0.6 * 0.5 = 1.3 times the rest scale.
  transform()->SetLocalScale(restScale * (swell + (1.0f - swell) * std::min(k * 5.0f, 1.0f)));
  // Eases out: quick at first, settling at the top.
  transform()->SetPosition(start + engine::Vec3(0.0f, rise * (1.0f - (1.0f - k) * (1.0f - k)), 0.0f));
  if (label) label->SetColor(color.WithAlpha(k < 0.5f ? 1.0f : 1.0f - (k - 0.5f) * 2.0f));
}

}  // namespace woolisaurs
