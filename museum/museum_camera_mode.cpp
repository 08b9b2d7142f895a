#include "museum/museum_camera_mode.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/gallery.h"
#include "engine/platform/screen_capture.h"
#include "shell/game_events.h"

namespace woolisaurs {

void MuseumCameraMode::OnCameraButtonClick() {
  cameraModeActive = !cameraModeActive;
  events::MuseumCameraMode::OnCameraModeMuseumStateChanged.Raise(cameraModeActive);
  if (museumButtons) museumButtons->SetActive(!cameraModeActive);
  if (menuButton) menuButton->SetActive(!cameraModeActive);
}

void MuseumCameraMode::OnTakeScreenShotClick() { StartSequence(TakeScreenshotAndSave()); }

void MuseumCameraMode::CaptureScreenshot() { StartSequence(TakeScreenshotAndSave()); }

void MuseumCameraMode::OnDisable() {
  if (cameraModeActive) OnCameraButtonClick();
}

engine::Image MuseumCameraMode::RotateForLandscape(const engine::Image& screen) {
  const int w = screen.Width();
  const int h = screen.Height();
  engine::Image turned(h, w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) turned.SetPixel(h - 1 - y, x, screen.GetPixel(x, y));
  }
  return turned;
}

std::string MuseumCameraMode::ScreenshotFileName(std::chrono::system_clock::time_point now) {
  return std::string(ALBUM_NAME) + engine::FormatLocalTime("yyyy-MM-dd_HH-mm-ss", now) + ".png";
}

engine::Sequence MuseumCameraMode::TakeScreenshotAndSave() {
  co_await engine::EndOfFrame{};
  if (!gallery || !screenCapture) co_return;

  const engine::Screen& screen = scene().screen();
  engine::Image picture = screenCapture->ReadScreen(screen.width(), screen.height());
  const engine::Input* input = scene().GetSystem<engine::Input>();
  const engine::DeviceOrientation orientation = input ? input->deviceOrientation() : engine::DeviceOrientation::Unknown;
  if (orientation == engine::DeviceOrientation::LandscapeLeft ||
      orientation == engine::DeviceOrientation::LandscapeRight) {
    picture = RotateForLandscape(picture);
  }

  const auto now = clock ? clock->Now() : std::chrono::system_clock::now();
  const engine::PermissionResult result = gallery->SaveImageToGallery(picture, ALBUM_NAME, ScreenshotFileName(now));
  engine::Log::Write("Permission result: " + std::string(engine::PermissionResultName(result)));
}

}  // namespace woolisaurs
