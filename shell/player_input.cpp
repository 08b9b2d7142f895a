#include "shell/player_input.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_input_system.h"
#include "shell/game_events.h"
#include "shell/game_manager.h"
#include "shell/itoucheable.h"

namespace woolisaurs {

engine::LayerMask PlayerInput::TouchMask() { return engine::Layers::GetMask({"Input"}); }

std::optional<engine::RaycastHit> PlayerInput::TouchRaycast(engine::Scene& scene, engine::Vec2 pixel,
                                                            engine::LayerMask mask) {
  engine::Camera* camera = engine::Camera::main();
  engine::PhysicsWorld* physics = scene.GetSystem<engine::PhysicsWorld>();
  if (!camera || !physics) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(pixel);
  return physics->Raycast(ray.origin, ray.direction, kTouchDistance, mask);
}

void PlayerInput::Start() { layerMask = TouchMask(); }

void PlayerInput::Update() {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input || input->touchCount() == 0) return;
  // Only the first finger counts, and only in the frame it touched down.
  const engine::Touch& touch = input->GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return;

  // A press on the screen UI is meant for it, not for the 3D button behind it; a paused
  // game answers only its pause menu (a 3D press would also stay pressed, its release
  // waiting for game time that does not pass).
  const auto* ui = scene().GetSystem<engine::UiInputSystem>();
  const bool onUi = ui && ui->TouchBeganOnUi(touch.fingerId);
  processState.touchReachesScene = !onUi && !GameManager::isPaused;

  events::PlayerInput::OnPlayerTouchEvent.Raise();
  if (!processState.touchReachesScene) return;

  const auto hit = TouchRaycast(scene(), touch.position, layerMask);
  if (!hit || !hit->gameObject) return;
  for (const auto& c : hit->gameObject->components()) {
    if (auto* touchable = dynamic_cast<IToucheable*>(c.get())) {
      touchable->OnTouch();
      return;
    }
  }
}

}  // namespace woolisaurs
