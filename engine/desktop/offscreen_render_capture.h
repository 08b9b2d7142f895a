#pragma once
// OffscreenRenderCapture: the screen capture of a run that draws nothing per frame (the
// headless runner, tests). Asked for a picture, it draws the scene and its screen UI as
// they are at that moment, with the desktop's own renderers, into a framebuffer of the
// asked size in a GL context of its own on SDL's offscreen driver (EGL on Mesa's software
// rasteriser: no display, no GPU needed), and reads it back. The context is made on the
// first picture, so runs that take none never open one.
//
// Implemented features: ReadScreen at any size (a framebuffer object per size asked);
// Render at the scene's screen size (the runner's `shot`); when no context can be had,
// black pictures and one logged line saying why.

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/screen_capture.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine {

class DesktopWindow;
class ImGuiUiRenderer;
class Scene;

class OffscreenRenderCapture : public ScreenCapture {
 public:
  // Draws `scene`, which must outlive the capture.
  explicit OffscreenRenderCapture(Scene& scene, GlRendererOptions options = {});
  ~OffscreenRenderCapture() override;
  OffscreenRenderCapture(const OffscreenRenderCapture&) = delete;
  OffscreenRenderCapture& operator=(const OffscreenRenderCapture&) = delete;

  // The scene drawn now at width x height pixels, Rgba8 as the window's capture gives it;
  // black when it cannot be drawn.
  Image ReadScreen(int width, int height) override;
  // The scene drawn now at its screen's size, Rgb8; nothing, with the reason, when it
  // cannot be.
  std::optional<Image> Render(std::string* error);

 private:
  bool Open(std::string* error);
  Image Draw(int width, int height, ImageFormat format);

  Scene& scene_;
  GlRendererOptions options_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<ImGuiUiRenderer> ui_;
  std::string failure_;  // why no context could be had; empty until a try failed
  bool warned_ = false;
};

}  // namespace engine
