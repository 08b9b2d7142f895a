#pragma once
// MuseumCameraMode: the Museum's camera mode and its screenshots. In camera mode the 3D
// buttons and the way back to the menu hide (and, through the channel, the props and the
// guide's box), leaving the exhibit alone in the view for a picture.
//
// A picture is read at the end of the frame in which the shutter was pressed, after the
// screen UI was drawn: the museum's canvas hides its controls and shows the logo in that
// same frame, so the picture holds the logo and none of the controls. The copy and the
// turn happen in that frame; the gallery may encode and write it on another thread, and
// "Permission result: <answer>" is logged once it has answered.

#include <chrono>
#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/platform/gallery.h"
#include "engine/platform/image.h"

namespace engine {
class GameObject;
class ScreenCapture;
class WallClock;
}  // namespace engine

namespace woolisaurs {

class MuseumCameraMode : public engine::Component {
 public:
  // The gallery album, and the first part of every picture's name.
  static constexpr const char* ALBUM_NAME = "Woolisaurs";

  // --- scene-configured ---
  engine::GameObject* museumButtons = nullptr;  // both rows of 3D buttons
  engine::GameObject* menuButton = nullptr;     // the control that leaves the museum
  // The platform's services; without any of them the shutter saves nothing.
  engine::Gallery* gallery = nullptr;
  engine::ScreenCapture* screenCapture = nullptr;
  const engine::WallClock* clock = nullptr;

  bool cameraModeActive = false;

  // Toggles camera mode and announces it.
  void OnCameraButtonClick();
  // Both take a picture at the end of this frame.
  void OnTakeScreenShotClick();
  void CaptureScreenshot();

  // Leaving the museum in camera mode (the pause menu's way out) leaves camera mode, so the
  // props, the guide and the buttons are back for the menu and the next visit.
  void OnDisable() override;

  // The picture of a device held on its side: a quarter turn counter-clockwise, the same
  // for both sides; the screen's top row becomes the left column.
  static engine::Image RotateForLandscape(const engine::Image& screen);
  // "Woolisaurs" + local time as yyyy-MM-dd_HH-mm-ss + ".png".
  static std::string ScreenshotFileName(std::chrono::system_clock::time_point now);

 private:
  engine::Sequence TakeScreenshotAndSave();
  static void LogPermissionResult(engine::PermissionResult result);
};

}  // namespace woolisaurs
