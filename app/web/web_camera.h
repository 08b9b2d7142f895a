#pragma once
// WebCameraAr: the browser's real AR, the desktop's CameraAr over the page's camera. Each
// frame, a new picture of the camera (if any) is tracked on the spot (the page has no
// threads), drawn behind the scene, and the scene camera goes to the measured pose with
// the field of view that lines it up with the picture; the image target's found and lost
// reach the game's tracker as they change.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ar/image_target_tracker.h"
#include "engine/platform/ar_tracker.h"
#include "engine/platform/image.h"

namespace engine {
class Camera;
class GlRenderer;
}  // namespace engine

namespace woolisaurs::web {

class WebCameraAr {
 public:
  // `tracker` must outlive this; `horizontalFov` in degrees (a phone's back camera is
  // about 65).
  explicit WebCameraAr(engine::ArTracker& tracker, float horizontalFov = 65.0f);
  ~WebCameraAr();

  // Once per frame before it runs, `seconds` of the page's clock. False while the page has
  // no camera (refused, none, or its stream ended): the caller plays without one.
  bool Update(engine::Camera& camera, engine::GlRenderer& renderer, double seconds);

 private:
  engine::ArTracker& tracker_;
  float horizontalFov_;
  std::vector<std::uint8_t> rgba_;
  std::optional<engine::ImageTargetTracker> imageTracker_;
  int trackedWidth_ = 0;
  int trackedHeight_ = 0;
  bool started_ = false;
  bool reportedFound_ = false;
};

}  // namespace woolisaurs::web
