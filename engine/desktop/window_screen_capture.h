#pragma once
// WindowScreenCapture: the screen capture of a desktop window: reads the back buffer of
// its GL context, where the frame's 3D view and screen UI have just been drawn, as an
// Rgba8 picture (no pass to drop alpha within the frame). Valid at
// the end of a frame (frame step 8, where EndOfFrame sequences resume), before the swap.

#include "engine/desktop/desktop_window.h"
#include "engine/platform/screen_capture.h"

namespace engine {

class WindowScreenCapture : public ScreenCapture {
 public:
  // The window must outlive the capture.
  explicit WindowScreenCapture(DesktopWindow& window) : window_(window) {}
  Image ReadScreen(int width, int height) override;

 private:
  DesktopWindow& window_;
};

}  // namespace engine
