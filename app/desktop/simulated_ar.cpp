/*
 * Keeps a simulated device on a sphere around a point just above the table's origin and turns what
 * its camera sees into found and lost reports for the tracker. Orbit, Zoom, SetPose and SetCloseUp
 * only store values; Update, run once a frame, applies them to the camera, asks Sees for a verdict
 * and passes on a change once it has settled. SetFocused reports a pause or resume itself, but
 * only after the first Update has reported the service started.
 */
#include "app/desktop/simulated_ar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/ar_tracker.h"
#include "engine/render/camera.h"

namespace woolisaurs::desktop {

namespace {
// The camera aims a little above the target so the standing diorama fills the view.
constexpr engine::Vec3 kLookAt{0.0f, 0.03f, 0.0f};
}  // namespace

SimulatedAr::SimulatedAr(engine::ArTracker& tracker, engine::Vec2 targetSize)
    : tracker_(tracker), targetSize_(targetSize) {}

void SimulatedAr::Orbit(float yawDegrees, float elevationDegrees) {
  // Adding 360 before the remainder keeps a backward drag of up to a full turn positive: yaw 10
  // dragged by -30 becomes 340, not -20.
  pose_.yaw = std::fmod(pose_.yaw + yawDegrees + 360.0f, 360.0f);
  // Stopping short of 90 keeps a horizontal part in the camera's offset; straight overhead the yaw
  // would no longer show in it.
  pose_.elevation = std::clamp(pose_.elevation + elevationDegrees, 5.0f, 85.0f);
}

void SimulatedAr::Zoom(float factor) { pose_.distance = std::clamp(pose_.distance * factor, 0.2f, 2.0f); }

void SimulatedAr::SetPose(DevicePose pose) {
  pose_ = pose;
  // A zero orbit and a zoom by 1 run the new pose through the usual limits, so yaw 360 becomes 0
  // and elevation 90 becomes 85.
  Orbit(0.0f, 0.0f);
  Zoom(1.0f);
}

engine::Vec3 SimulatedAr::CameraPosition() const {
  const float yaw = glm::radians(pose_.yaw);
  const float up = glm::radians(pose_.elevation);
  // A unit vector from the look-at point to the device. The default pose (yaw 0, elevation 37,
  // 0.38 m) puts the camera at about (0, 0.26, -0.30).
  const engine::Vec3 offset{-std::sin(yaw) * std::cos(up), std::sin(up), -std::cos(yaw) * std::cos(up)};
  return kLookAt + offset * pose_.distance;
}

engine::Quat SimulatedAr::CameraRotation() const { return engine::LookRotation(kLookAt - CameraPosition()); }

// The values stay in force until the next call, and weight 0 switches the close-up off. It may
// come as near as 0.05 m, closer than Zoom allows.
void SimulatedAr::SetCloseUp(engine::Vec3 lookAt, float distance, float weight) {
  closeUpLookAt_ = lookAt;
  closeUpDistance_ = std::clamp(distance, 0.05f, 2.0f);
  closeUpWeight_ = std::clamp(weight, 0.0f, 1.0f);
}

void SimulatedAr::CycleMode() {
  mode_ = mode_ == Mode::Automatic     ? Mode::ForcedFound
          : mode_ == Mode::ForcedFound ? Mode::ForcedLost
                                       : Mode::Automatic;
  if (console_) {
    console_(mode_ == Mode::Automatic     ? "simulated tracker: mode automatic"
             : mode_ == Mode::ForcedFound ? "simulated tracker: mode always found"
                                          : "simulated tracker: mode always lost");
  }
}

std::vector<std::string> SimulatedAr::StatusLines() const {
  const char* mode = mode_ == Mode::Automatic     ? "Rastreo (T): automático"
                     : mode_ == Mode::ForcedFound ? "Rastreo (T): siempre encontrada"
                                                  : "Rastreo (T): siempre perdida";
  std::string state = reportedFound_ ? "Imagen: encontrada" : "Imagen: perdida";
  if (!focused_) state += " (ventana sin foco)";
  return {mode, state};
}

void SimulatedAr::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // Before the first Update only the flag is kept, since the service has not been reported as
  // started.
  if (started_) tracker_.ReportServicePaused(!focused);
}

bool SimulatedAr::Sees(const engine::Camera& camera) const {
  const engine::Vec3 eye = camera.transform()->position();
  // The printed face looks up; the camera must look down at it, not skim along it.
  const engine::Vec3 toEye = glm::normalize(eye);
  // The angle is taken from the target's centre, not from the raised look-at point: at 0.38 m,
  // elevation 15 is about 70.7 degrees off the normal and fails, 16 is about 69.8 and passes. The
  // clamp keeps rounding just above 1 from making acos return NaN.
  if (toEye.y <= 0.0f || glm::degrees(std::acos(std::clamp(toEye.y, -1.0f, 1.0f))) > kMaxViewAngle) return false;
  const float hx = targetSize_.x * 0.5f, hz = targetSize_.y * 0.5f;
  const std::array<engine::Vec3, 4> corners = {{{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}}};
  const auto w = static_cast<float>(camera.screenWidth()), h = static_cast<float>(camera.screenHeight());
  for (const engine::Vec3& c : corners) {
    const engine::Vec3 p = camera.WorldToScreenPoint(c);
    // Depth is tested too, because a point behind the camera can still project to coordinates
    // inside the screen.
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > w || p.y > h) return false;
  }
  return true;
}

void SimulatedAr::Update(engine::Camera& camera, float realSeconds, bool moveCamera) {
  if (!started_) {
    started_ = true;
    tracker_.ReportServiceStarted();
  }
  if (moveCamera) {
    // Undoes the close-up drawn last frame, so that Sees below judges the device pose.
    camera.transform()->SetPosition(CameraPosition());
    camera.transform()->SetRotation(CameraRotation());
  }
  bool seen = mode_ == Mode::ForcedFound || (mode_ == Mode::Automatic && Sees(camera));
  if (!focused_) seen = false;  // a paused service tracks nothing
  // Judged at the device pose above; only what is drawn comes closer.
  if (moveCamera && closeUpWeight_ > 0.0f) {
    // Only the look-at point and the distance are blended, while the direction stays the device's.
    // Halfway from 0.38 m to a close-up at 0.10 m the camera stands 0.24 m away.
    const engine::Vec3 back = glm::normalize(CameraPosition() - kLookAt);
    const engine::Vec3 lookAt = glm::mix(kLookAt, closeUpLookAt_, closeUpWeight_);
    const float distance = glm::mix(pose_.distance, closeUpDistance_, closeUpWeight_);
    camera.transform()->SetPosition(lookAt + back * distance);
    camera.transform()->SetRotation(engine::LookRotation(-back));
  }
  if (seen == reportedFound_) {
    // One agreeing frame restarts the count, so brief flickers never add up to a report.
    disagreeSeconds_ = 0.0f;
    return;
  }
  // The small tolerance in the test below absorbs float rounding, so fifteen frames of 1/60 s
  // count as the full 0.25 s.
  disagreeSeconds_ += realSeconds;
  // Forcing acts at once: it is the player's own key.
  if (disagreeSeconds_ + 1e-6f < kSettleSeconds && mode_ == Mode::Automatic) return;
  disagreeSeconds_ = 0.0f;
  reportedFound_ = seen;
  if (console_) console_(seen ? "simulated tracker: tracking found" : "simulated tracker: tracking lost");
  if (seen) {
    tracker_.ReportTargetFound();
  } else {
    tracker_.ReportTargetLost();
  }
}

}  // namespace woolisaurs::desktop
