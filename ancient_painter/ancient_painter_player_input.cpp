#include "ancient_painter/ancient_painter_player_input.h"

#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_paint_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "shell/game_events.h"
#include "shell/player_input.h"

namespace woolisaurs {

// Defining the layer is a no-op when the scene already has it, and keeps the mask from
// being empty (a rock that can never be hit) when it does not.
void AncientPainterPlayerInput::Start() { layerMask = engine::Layers::MaskOf(engine::Layers::Define("Drawable")); }

void AncientPainterPlayerInput::OnEnable() {
  Listen(events::PlayerInput::OnPlayerTouchEvent, &AncientPainterPlayerInput::OnPlayerTouchListener);
}

void AncientPainterPlayerInput::OnDisable() {
  isPainting = false;
  touchReachesScene = false;
  if (audioSource) audioSource->Stop();
}

bool AncientPainterPlayerInput::RockPoint(engine::Vec3& point, engine::Vec3& normal) {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input || input->touchCount() == 0) return false;
  const auto hit = PlayerInput::TouchRaycast(scene(), input->GetTouch(0).position, layerMask);
  isTouchingTheRock = hit.has_value();
  if (hit) {
    point = hit->point;
    normal = hit->normal;
  }
  return isTouchingTheRock;
}

void AncientPainterPlayerInput::OnPlayerTouchListener() {
  touchReachesScene = PlayerInput::TouchReachesScene();
  if (!touchReachesScene || !manager || !manager->StartedToPaint()) return;
  engine::Vec3 point, normal;
  if (!RockPoint(point, normal)) return;
  if (!isPainting) {
    isPainting = true;
    if (audioSource) audioSource->Play();
  }
}

void AncientPainterPlayerInput::Update() {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input || input->touchCount() == 0 || !manager || !manager->StartedToPaint()) return;
  // The touch-down is the listener's; a touch that went down on a screen control never
  // paints, even if painting was left on.
  if (!touchReachesScene) return;
  const engine::TouchPhase phase = input->GetTouch(0).phase;
  if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Stationary) return;
  engine::Vec3 point, normal;
  if (!RockPoint(point, normal)) return;
  if (phase == engine::TouchPhase::Moved) {
    if (isPainting && paintManager) paintManager->Paint(point, normal);
  } else if (isPainting) {  // Ended or Canceled
    isPainting = false;
    if (audioSource) audioSource->Stop();
  }
}

}  // namespace woolisaurs
