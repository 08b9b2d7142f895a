/*
 * Switches camera mode through a single toggle, which raises the channel event and hides or
 * restores the 3D buttons, and saves screenshots through a sequence. Both shutter entry points
 * start that same sequence: it waits for the end of the frame, copies the screen, turns the copy
 * if the device is on its side and hands it to the gallery. From then on it polls once a frame
 * until the gallery's answer can be logged.
 */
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
  // The click handler is a toggle, so without this check closing the museum outside camera mode
  // would switch camera mode on.
  if (cameraModeActive) OnCameraButtonClick();
}

engine::Image MuseumCameraMode::RotateForLandscape(const engine::Image& screen) {
  // The quarter turn swaps the sides: a screen read at 1080 by 1920 comes out 1920 by 1080.
  return engine::RotateQuarterCounterClockwise(screen);
}

std::string MuseumCameraMode::ScreenshotFileName(std::chrono::system_clock::time_point now) {
  // The stamp stops at seconds, so two pictures taken within one second get the same name.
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

  // Unlike the gallery and the screen capture, the clock may be null: the system clock then dates
  // the picture.
  const auto now = clock ? clock->Now() : std::chrono::system_clock::now();
  // The pixels are this frame's; encoding and writing may go on while the game plays, and
  // the answer is logged when it comes.
  const engine::PendingSave save =
      gallery->StartSaveImageToGallery(std::move(picture), ALBUM_NAME, ScreenshotFileName(now));
  bool logged = false;
  // Closing the museum before the answer came still logs it, waiting for the last bytes.
  engine::Finally logOnLeaving([&save, &logged] {
    if (!logged) LogPermissionResult(save.Wait());
  });
  while (!save.Ready()) co_await engine::NextFrame{};
  // Set before the ordinary log, so the guard does not log the same answer again as the sequence
  // ends.
  logged = true;
  LogPermissionResult(save.Wait());
}

void MuseumCameraMode::LogPermissionResult(engine::PermissionResult result) {
  engine::Log::Write(std::string("Permission result: ").append(engine::PermissionResultName(result)));
}

}  // namespace woolisaurs
