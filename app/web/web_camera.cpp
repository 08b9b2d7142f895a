#include "app/web/web_camera.h"

#include <memory>

#include "app/camera/target_image.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/web/browser.h"

namespace woolisaurs::web {

namespace {

using desktop::kPrintedTargetSize;

// As the desktop's: the target described from a picture drawn at twice the tracker's 800
// pixels across and shrunk, its fine detail smoothed as a camera would see it.
constexpr float kDescribePixelsPerMetre = 1600.0f / kPrintedTargetSize.x;

// The camera's RGBA picture, top row first, as an engine picture: RGB, bottom row first.
std::shared_ptr<engine::Image> PictureOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
  auto picture = std::make_shared<engine::Image>(width, height);
  std::span<std::uint8_t> out = picture->Data();
  const auto w = static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    std::uint8_t* to = out.data() + static_cast<std::size_t>(height - 1 - y) * w * 3;
    for (std::size_t x = 0; x < w; ++x) {
      to[x * 3] = from[x * 4];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  return picture;
}

}  // namespace

WebCameraAr::WebCameraAr(engine::ArTracker& tracker, float horizontalFov)
    : tracker_(tracker), horizontalFov_(horizontalFov) {}

WebCameraAr::~WebCameraAr() = default;

bool WebCameraAr::Update(engine::Camera& camera, engine::GlRenderer& renderer, double seconds) {
  int width = 0;
  int height = 0;
  const engine::web::CameraRead read = engine::web::ReadCameraPicture(rgba_, width, height);
  if (read == engine::web::CameraRead::NoCamera) {
    if (started_) {
      // The stream ended (the player revoked it, the tab lost it): the view goes back.
      started_ = false;
      renderer.SetBackgroundImage(nullptr);
      if (reportedFound_) {
        reportedFound_ = false;
        tracker_.ReportTargetLost();
      }
    }
    return false;
  }
  if (!started_) {
    started_ = true;
    tracker_.ReportServiceStarted();
  }
  if (read == engine::web::CameraRead::NoNewPicture) return true;
  if (!imageTracker_ || width != trackedWidth_ || height != trackedHeight_) {
    trackedWidth_ = width;
    trackedHeight_ = height;
    imageTracker_.emplace(desktop::PrintedTargetImage(kDescribePixelsPerMetre), kPrintedTargetSize,
                          engine::CameraIntrinsics::FromHorizontalFov(width, height, horizontalFov_));
  }
  const engine::CameraFrame frame{width, height, engine::PixelFormat::Rgba8, rgba_.data(),
                                  static_cast<std::size_t>(width) * 4};
  const engine::TrackResult result = imageTracker_->Process(frame, seconds);
  renderer.SetBackgroundImage(PictureOf(rgba_, width, height));
  camera.SetMinHorizontalFieldOfView(0.0f);
  camera.SetFieldOfView(engine::FillViewVerticalFov(imageTracker_->intrinsics(), width, height, camera.screenWidth(),
                                                    camera.screenHeight()));
  if (result.found || result.seen) {
    camera.transform()->SetPosition(result.pose.position);
    camera.transform()->SetRotation(result.pose.rotation);
  }
  if (result.found != reportedFound_) {
    reportedFound_ = result.found;
    if (reportedFound_) {
      tracker_.ReportTargetFound();
    } else {
      tracker_.ReportTargetLost();
    }
  }
  return true;
}

}  // namespace woolisaurs::web
