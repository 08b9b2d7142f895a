#include "shell/presentation_aids.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/platform/ar_tracker.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "shell/debug_manager.h"

namespace woolisaurs {

std::string PositionText(engine::Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

void Masked::OnEnable() {
  for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    r->SetRenderQueue(kMaskedQueue + extraLayers);
  }
}

void MaskedSkinned::Start() {
  for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    r->SetRenderQueue(Masked::kMaskedQueue);
  }
}

void CameraFocusController::Start() {
  if (!tracker) return;
  startedSubscription = tracker->OnServiceStarted([this] { OnArServiceStarted(); });
  pausedSubscription = tracker->OnServicePaused([this](bool paused) { OnPaused(paused); });
  // A service that started before the scene's first frame told nobody: catch up now.
  if (tracker->serviceStarted()) OnArServiceStarted();
}

void CameraFocusController::OnArServiceStarted() {
  tracker->SetFocusMode(engine::FocusMode::ContinuousAuto);
  tracker->SetCameraMode(engine::CameraMode::Default);
}

void CameraFocusController::OnPaused(bool paused) {
  if (!paused) tracker->SetFocusMode(engine::FocusMode::ContinuousAuto);
}

void LookCamera::Start() {
  if (engine::Camera* main = engine::Camera::main()) camera = main->transform();
}

void LookCamera::Update() {
  if (camera) transform()->LookAt(camera->position(), engine::kUp);
}

void FreezedDinoPos::Update() { DebugManager::SetTextValue(PositionText(transform()->position())); }

void ShowPosition::Update() {
  DebugManager::SetTextValue("Pos: " + PositionText(transform()->position()) +
                             " , local: " + PositionText(transform()->localPosition()));
}

}  // namespace woolisaurs
