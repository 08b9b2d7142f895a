#pragma once
// Where a finger can press now: every 3D button (the Museum's rows included) and every
// screen button in sight, as pixels, each with how often a random player presses it. The
// random presser of the child-hands test and the soak share it.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "game/game_world.h"
#include "museum/museum_button.h"
#include "shell/button_3d.h"

namespace testing_support {

struct TouchTarget {
  engine::Vec2 pixel;
  double weight;  // the ways out are pressed now and then, the run buttons often
  const engine::GameObject* object;
};

inline double TouchWeightOf(const engine::GameObject* o) {
  const std::string path = o->Path();
  if (path.ends_with("PauseMenu/MenuButton") || path.ends_with("BackButton")) return 0.05;
  if (path.find("RunButtons") != std::string::npos) return 4.0;
  return 1.0;
}

inline std::vector<TouchTarget> TouchTargets(woolisaurs::GameWorld& world) {
  std::vector<TouchTarget> out;
  const float w = static_cast<float>(world.scene().screen().width());
  const float h = static_cast<float>(world.scene().screen().height());
  std::vector<engine::GameObject*> stack;
  for (const auto& root : world.scene().roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (const auto& child : o->children()) stack.push_back(child.get());
    if (o->GetComponent<woolisaurs::Button3D>() || o->GetComponent<woolisaurs::MuseumButton>()) {
      const engine::Vec3 s =
          engine::Camera::main()->WorldToScreenPoint(o->transform()->position() + engine::Vec3(0.0f, 0.02f, 0.0f));
      if (s.z > 0.0f && s.x >= 0.0f && s.y >= 0.0f && s.x <= w && s.y <= h) {
        out.push_back({{s.x, s.y}, TouchWeightOf(o), o});
      }
    } else if (o->GetComponent<engine::UiButton>()) {
      if (const auto* rect = o->GetComponent<engine::UiRect>()) {
        engine::Vec2 centre{0.0f};
        for (const engine::Vec2& c : rect->ScreenRect(w, h).Corners()) centre += c * 0.25f;
        out.push_back({centre, TouchWeightOf(o), o});
      }
    }
  }
  return out;
}

}  // namespace testing_support
