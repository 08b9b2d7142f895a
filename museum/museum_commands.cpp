/*
 * Provides a scenario command that taps a museum button the way a finger would. It finds the
 * button by name, projects its middle to a screen pixel, then checks what could stop the touch:
 * the screen's edges, the UI and finally other colliders. A failed check throws a ScriptError
 * saying why, so the driver taps only once the touch raycast has hit that very button.
 */
#include "museum/museum_commands.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_input_system.h"
#include "museum/museum_button.h"
#include "shell/player_input.h"

namespace woolisaurs {
namespace {

using script::ScriptError;

void TapMuseumButton(script::Driver& driver, std::string_view name) {
  MuseumButton* found = nullptr;
  bool hidden = false;
  driver.scene().ForEachObject([&](engine::GameObject* o) {
    // Objects may share a name: those without a MuseumButton are passed over and the first enabled
    // one wins. A disabled match is only remembered, to tell "not shown" from "no such button" in
    // the error.
    if (found || o->name() != name) return;
    auto* b = o->GetComponent<MuseumButton>();
    if (!b) return;
    if (b->isActiveAndEnabled()) {
      found = b;
    } else {
      hidden = true;
    }
  });
  if (!found) {
    throw ScriptError(hidden ? "the museum button " + std::string(name) + " is not shown"
                             : "no museum button " + std::string(name) +
                                   " (dinosaurs: TRex, Branchiosaurus, Pteranodon, Stegosaurus, Triceratops, "
                                   "Velociraptor; animations by their state's name)");
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw ScriptError("no main camera");
  // The middle of its touch volume, where a player puts a finger.
  const std::string path = found->gameObject()->Path();
  engine::Vec3 point = found->transform()->position();
  if (auto* box = found->gameObject()->GetComponent<engine::BoxCollider>()) {
    // The collider's centre is in the object's own space and has to be brought into the world
    // before projecting. A button without a box is aimed at by its origin.
    point = found->transform()->TransformPoint(box->center());
  }
  const engine::Vec3 p = camera->WorldToScreenPoint(point);
  const engine::Vec2 pixel{p.x, p.y};
  // The depth is tested too, because a point behind the camera can still project to x and y within
  // the screen.
  if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(camera->screenWidth()) ||
      p.y > static_cast<float>(camera->screenHeight())) {
    throw ScriptError(path + " is off screen");
  }
  // The UI is tested apart from the raycast below, which looks for colliders.
  if (const auto* ui = driver.scene().GetSystem<engine::UiInputSystem>()) {
    if (const engine::UiHit hit = ui->HitTest(pixel)) throw ScriptError(path + " is covered by " + hit.owner()->Path());
  }
  const auto touched = PlayerInput::TouchRaycast(driver.scene(), pixel, PlayerInput::TouchMask());
  if (!touched || !touched->gameObject) {
    throw ScriptError(path + " is out of the touch's reach (no collider of it on the Input layer under the finger)");
  }
  if (touched->gameObject != found->gameObject())
    throw ScriptError(path + " is covered by " + touched->gameObject->Path());
  driver.Tap(pixel);
}

}  // namespace

std::vector<script::Command> MuseumCommands() {
  return {
      {"tap-museum", "tap-museum NAME", 1, 1, 2,
       [](script::Driver& d, script::Args args, std::string_view) { TapMuseumButton(d, args[0]); }},
  };
}

}  // namespace woolisaurs
