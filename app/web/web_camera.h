#pragma once
// WebCameraAr: the browser's real AR, the desktop's CameraAr over the page's camera. Each
// new picture of the camera is handed to the tracking Worker when it is free; its reply
// brings the picture behind the scene together with its pose, so the scene sits on the
// paper it was measured on, and the image target's found and lost reach the game's
// tracker as they change. While nothing is found, pictures the Worker has no time for are
// shown at once, so the view stays live through a slow search. The game's focus mode goes
// to the camera, and a page hidden and shown again (the game sent to the background and
// back) is the AR service paused and resumed.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ar/camera_frame.h"
#include "engine/platform/ar_tracker.h"
#include "engine/web/tracking_worker.h"

namespace engine {
class Camera;
class GlRenderer;
}  // namespace engine

namespace woolisaurs::web {

class WebCameraAr {
 public:
  // `tracker` must outlive this; `horizontalFov` in degrees (a phone's back camera is
  // about 65). `workerScript`: the tracking Worker's program, beside the page.
  explicit WebCameraAr(engine::ArTracker& tracker, float horizontalFov = 65.0f,
                       const char* workerScript = "camera-worker.js");
  ~WebCameraAr();

  // Once per frame before it runs, `seconds` of the page's clock. False while the page has
  // no camera (refused, none, or its stream ended) or cannot track it: the caller plays
  // without one.
  bool Update(engine::Camera& camera, engine::GlRenderer& renderer, double seconds);

 private:
  void ShowPicture(engine::GlRenderer& renderer, const std::vector<std::uint8_t>& rgba, int width, int height);
  void Report(bool found);
  // The camera is gone: the Worker stopped, the picture off, the target lost, the view
  // given back as it was before the camera took it.
  void Stop(engine::Camera& camera, engine::GlRenderer& renderer);

  engine::ArTracker& tracker_;
  float horizontalFov_;
  const char* workerScript_;
  // Made with the first picture, so a page that never gets a camera loads no tracker.
  std::optional<engine::web::TrackingWorker> worker_;
  bool failed_ = false;
  // The newest picture read, and the one in the Worker (swapped, so neither reallocates).
  std::vector<std::uint8_t> rgba_;
  std::vector<std::uint8_t> sent_;
  int width_ = 0;
  int height_ = 0;
  int sentWidth_ = 0;
  int sentHeight_ = 0;
  // Pictures are numbered as read, so an answer never shows a picture older than the one
  // already on screen but to line up a found target.
  std::uint64_t readNumber_ = 0;
  std::uint64_t sentNumber_ = 0;
  std::uint64_t shownNumber_ = 0;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  bool started_ = false;
  bool reportedFound_ = false;
  // The scene camera as it was when the camera's pictures began to drive it.
  struct SavedView {
    engine::Vec3 position;
    engine::Quat rotation;
    float fieldOfView;
    float minHorizontalFieldOfView;
  };
  std::optional<SavedView> savedView_;
  // The focus mode last passed to the camera (none: pass it again).
  std::optional<engine::FocusMode> focusSent_;
  unsigned hiddenSeen_ = 0;
};

}  // namespace woolisaurs::web
