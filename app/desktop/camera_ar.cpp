/*
 * Carries the newest result of a background camera feed into the game once per frame: the picture,
 * the field of view, the pose and the found or lost reports. Update takes one snapshot and works
 * from it throughout the frame. The flags it keeps turn a lasting state into single reports, and
 * Release reads them to put back the view and the tracker.
 */
#include "app/desktop/camera_ar.h"

#include "engine/core/game_object.h"
#include "engine/platform/ar_tracker.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"

namespace woolisaurs::desktop {

// options_ is declared before tracking_, so it is already filled when StartTracking reads it; the
// parameter itself has been moved from by then.
CameraAr::CameraAr(const CameraModule& module, engine::ArTracker& tracker, CameraArOptions options)
    : tracker_(tracker),
      options_(std::move(options)),
      tracking_(module.StartTracking(options_.source, options_.horizontalFov, options_.lockstep)) {}

CameraAr::~CameraAr() = default;

bool CameraAr::Update(engine::Camera& camera, engine::GlRenderer& renderer, double seconds) {
  if (!tracking_) return false;
  tracking_->AdvanceTo(seconds);
  const engine::CameraFeed::Snapshot s = tracking_->Latest();
  using State = engine::CameraFeed::State;
  if (s.state == State::Failed || s.state == State::Ended) {
    endedNormally_ = s.state == State::Ended;
    stopMessage_ = endedNormally_ ? "the video '" + options_.source + "' ended" : s.problem;
    return false;
  }
  // No picture to show yet: the source still counts as alive, and the scene is left alone.
  if (s.state != State::Running || !s.picture) return true;
  if (!started_) {
    started_ = true;
    tracker_.ReportServiceStarted();
  }
  // Saved once, ahead of the first overwrite below; saving on a later frame would record the
  // feed's own angle.
  if (!cameraTaken_) {
    cameraTaken_ = true;
    savedFov_ = camera.fieldOfView();
    savedMinHorizontalFov_ = camera.minHorizontalFieldOfView();
  }
  // An empty optional differs from every mode, so the first frame to get here sends one.
  if (focusSent_ != tracker_.focusMode()) {
    focusSent_ = tracker_.focusMode();
    tracking_->RequestAutoFocus(*focusSent_ == engine::FocusMode::ContinuousAuto);
  }
  if (s.frames != shownFrame_) {
    shownFrame_ = s.frames;
    renderer.SetBackgroundImage(s.picture);
  }
  camera.SetMinHorizontalFieldOfView(0.0f);
  camera.SetFieldOfView(engine::FillViewVerticalFov(s.intrinsics, s.picture->Width(), s.picture->Height(),
                                                    camera.screenWidth(), camera.screenHeight()));
  // Before the first sighting the camera stays where it was; while the target is unseen
  // it keeps the last pose.
  if (s.result.found || s.result.seen) {
    camera.transform()->SetPosition(s.result.pose.position);
    camera.transform()->SetRotation(s.result.pose.rotation);
  }
  // Only changes are reported: found, found, lost over three frames gives one found and one lost.
  if (s.result.found != reportedFound_) {
    reportedFound_ = s.result.found;
    if (reportedFound_) {
      tracker_.ReportTargetFound();
    } else {
      tracker_.ReportTargetLost();
    }
  }
  return true;
}

void CameraAr::Release(engine::Camera& camera, engine::GlRenderer& renderer) {
  renderer.SetBackgroundImage(nullptr);
  if (cameraTaken_) {
    camera.SetFieldOfView(savedFov_);
    camera.SetMinHorizontalFieldOfView(savedMinHorizontalFov_);
    cameraTaken_ = false;
  }
  if (reportedFound_) {
    reportedFound_ = false;
    tracker_.ReportTargetLost();
  }
  // From here on Update returns false at its first check.
  tracking_.reset();
}

void CameraAr::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (started_) tracker_.ReportServicePaused(!focused);
}

std::vector<std::string> CameraAr::StatusLines() const {
  std::string state = reportedFound_ ? "Imagen: encontrada" : "Imagen: perdida";
  if (!started_) state = "Imagen: abriendo la cámara…";
  return {"Cámara: " + options_.source, state};
}

}  // namespace woolisaurs::desktop
