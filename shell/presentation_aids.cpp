#include "shell/presentation_aids.h"

#include <cstdio>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/platform/ar_tracker.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "shell/debug_manager.h"

namespace woolisaurs {

namespace {
// One coordinate with one decimal. A value that rounds to zero prints as 0.0 whatever its
// sign: "-0.0" on a debug label reads as a bug in the position, not as a tiny offset.
void AppendCoordinate(std::string& out, float value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
  const std::string_view text = buf;
  out += text == "-0.0" ? text.substr(1) : text;
}
}  // namespace

std::string PositionText(engine::Vec3 p) {
  std::string out = "(";
  AppendCoordinate(out, p.x);
  out += ", ";
  AppendCoordinate(out, p.y);
  out += ", ";
  AppendCoordinate(out, p.z);
  out += ")";
  return out;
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
