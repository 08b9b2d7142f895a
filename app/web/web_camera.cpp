#include "app/web/web_camera.h"

#include <emscripten.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/web/browser.h"

namespace woolisaurs::web {

namespace {

// clang-format off
EM_JS(void, wool_target_found, (int found), { Module.woolTargetFound = !!found; });
// clang-format on

// The camera's RGBA picture, top row first, as an engine picture: RGBA too (uploaded as
// it is), bottom row first.
std::shared_ptr<engine::Image> PictureOf(const std::vector<std::uint8_t>& rgba, int width, int height) {
  auto picture = std::make_shared<engine::Image>(width, height, engine::ImageFormat::Rgba8);
  std::span<std::uint8_t> out = picture->Data();
  const std::size_t row = picture->RowBytes();
  for (int y = 0; y < height; ++y) {
    std::memcpy(out.data() + static_cast<std::size_t>(height - 1 - y) * row,
                rgba.data() + static_cast<std::size_t>(y) * row, row);
  }
  return picture;
}

}  // namespace

WebCameraAr::WebCameraAr(engine::ArTracker& tracker, float horizontalFov, const char* workerScript)
    : tracker_(tracker),
      horizontalFov_(horizontalFov),
      workerScript_(workerScript),
      hiddenSeen_(engine::web::PageHiddenCount()) {}

WebCameraAr::~WebCameraAr() = default;

void WebCameraAr::ShowPicture(engine::GlRenderer& renderer, const std::vector<std::uint8_t>& rgba, int width,
                              int height) {
  renderer.SetBackgroundImage(PictureOf(rgba, width, height));
  shownWidth_ = width;
  shownHeight_ = height;
}

void WebCameraAr::Report(bool found) {
  if (found == reportedFound_) return;
  reportedFound_ = found;
  // For the page (and its tests): whether the camera sees the printed target now.
  wool_target_found(found ? 1 : 0);
  if (found) {
    tracker_.ReportTargetFound();
  } else {
    tracker_.ReportTargetLost();
  }
}

void WebCameraAr::Stop(engine::Camera& camera, engine::GlRenderer& renderer) {
  // The view the game had before the camera took it: its pose and lens.
  if (savedView_) {
    camera.transform()->SetPosition(savedView_->position);
    camera.transform()->SetRotation(savedView_->rotation);
    camera.SetFieldOfView(savedView_->fieldOfView);
    camera.SetMinHorizontalFieldOfView(savedView_->minHorizontalFieldOfView);
    savedView_.reset();
  }
  started_ = false;
  worker_.reset();
  shownNumber_ = sentNumber_ = readNumber_;
  shownWidth_ = shownHeight_ = 0;
  renderer.SetBackgroundImage(nullptr);
  Report(false);
}

bool WebCameraAr::Update(engine::Camera& camera, engine::GlRenderer& renderer, double seconds) {
  if (failed_) return false;
  // The page was hidden since the last frame (the game sent to the background): the AR
  // service was paused meanwhile and resumes now, and the camera is asked for its focus
  // again (a phone's camera may have dropped it).
  if (const unsigned hidden = engine::web::PageHiddenCount(); hidden != hiddenSeen_) {
    hiddenSeen_ = hidden;
    if (started_) {
      tracker_.ReportServicePaused(true);
      tracker_.ReportServicePaused(false);
      focusSent_.reset();
    }
  }
  // The reply first: it frees the Worker for this frame's picture.
  if (worker_) {
    if (std::optional<engine::TrackReply> reply = worker_->TakeReply()) {
      if (!reply->problem.empty()) {
        engine::Log::Warn("Camera: " + reply->problem + "; playing without the camera's tracking");
        failed_ = true;
        Stop(camera, renderer);
        return false;
      }
      const engine::TrackResult& result = reply->result;
      // A found target is drawn over the very picture it was measured on.
      if (result.found || sentNumber_ > shownNumber_) {
        ShowPicture(renderer, sent_, sentWidth_, sentHeight_);
        shownNumber_ = sentNumber_;
      }
      // Before the first sighting the camera stays where it was; while the target is
      // unseen it keeps the last pose.
      if (result.found || result.seen) {
        camera.transform()->SetPosition(result.pose.position);
        camera.transform()->SetRotation(result.pose.rotation);
      }
      Report(result.found);
    }
  }

  // While the target is found and the Worker busy, the page need not even copy a picture
  // out of the video: the next one read is the one the Worker gets.
  const bool workerFree = !worker_ || worker_->ready();
  if (workerFree || !reportedFound_) {
    const engine::web::CameraRead read = engine::web::ReadCameraPicture(rgba_, width_, height_);
    if (read == engine::web::CameraRead::NoCamera) {
      // The stream ended (the player revoked it, the tab lost it): the view goes back.
      if (started_) Stop(camera, renderer);
      return false;
    }
    if (!started_) {
      started_ = true;
      savedView_ = SavedView{camera.transform()->position(), camera.transform()->rotation(), camera.fieldOfView(),
                             camera.minHorizontalFieldOfView()};
      tracker_.ReportServiceStarted();
    }
    if (read == engine::web::CameraRead::NewPicture) {
      ++readNumber_;
      if (!worker_) worker_.emplace(workerScript_);
      const engine::CameraFrame frame{width_, height_, engine::PixelFormat::Rgba8, rgba_.data(),
                                      static_cast<std::size_t>(width_) * 4};
      if (worker_->Track(frame, engine::CameraIntrinsics::FromHorizontalFov(width_, height_, horizontalFov_), seconds)) {
        std::swap(rgba_, sent_);
        sentWidth_ = width_;
        sentHeight_ = height_;
        sentNumber_ = readNumber_;
      } else if (!reportedFound_) {
        ShowPicture(renderer, rgba_, width_, height_);
        shownNumber_ = readNumber_;
      }
    }
  }
  if (!started_) return true;
  if (focusSent_ != tracker_.focusMode()) {
    focusSent_ = tracker_.focusMode();
    engine::web::RequestCameraAutoFocus(*focusSent_ == engine::FocusMode::ContinuousAuto);
  }
  if (shownWidth_ > 0) {
    camera.SetMinHorizontalFieldOfView(0.0f);
    camera.SetFieldOfView(engine::FillViewVerticalFov(
        engine::CameraIntrinsics::FromHorizontalFov(shownWidth_, shownHeight_, horizontalFov_), shownWidth_,
        shownHeight_, camera.screenWidth(), camera.screenHeight()));
  }
  return true;
}

}  // namespace woolisaurs::web
