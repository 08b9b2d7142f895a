#pragma once
// DesktopWindow: an SDL2 window with an OpenGL 3.3 core context, or the same without a
// screen through SDL's offscreen driver (EGL on Mesa), for tests and capture runs.
//
// Implemented features: resizable 1280x720 window by default; GL 3.3 core with a 24-bit
// depth buffer, double-buffered, vsync when available; optional multisampling; drawable
// (pixel) size distinct from window size for high-density screens; read-back of the
// current back buffer as an engine::Image; owns SDL's video subsystem for its lifetime.
//
// Destroy every GL user (the scene with its renderers) before the window: the context
// goes with it.

#include <memory>
#include <string>

#include "engine/platform/image.h"

struct SDL_Window;

namespace engine {

struct DesktopWindowOptions {
  std::string title = "Woolisaurs";
  // Window size in screen points.
  int width = 1280;
  int height = 720;
  bool resizable = true;
  // SDL's offscreen video driver: no display needed, nothing shown. Set before the first
  // window; SDL_VIDEODRIVER in the environment, when set, is left alone. False refuses a
  // window that nobody can see: when SDL ends up on its "offscreen" or "dummy" driver
  // (no display, so SDL fell back to one, or SDL_VIDEODRIVER named it) Create fails
  // instead of running a game no one sees.
  bool offscreen = false;
  // Waits for the display's refresh on Swap (ignored where unsupported).
  bool vsync = true;
  // Samples per pixel for edge smoothing; 0 or 1: none.
  int msaaSamples = 0;
};

class DesktopWindow {
 public:
  // Opens the window and makes its context current. Null if SDL, the window or a
  // GL 3.3 context cannot be had; the reason goes to `error` (or the log when null).
  static std::unique_ptr<DesktopWindow> Create(const DesktopWindowOptions& options = {}, std::string* error = nullptr);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  // Pixels of the framebuffer (what GL draws into and touches are measured in).
  int drawableWidth() const;
  int drawableHeight() const;
  // The window's size in screen points (what SDL's mouse coordinates count).
  int windowWidth() const;
  int windowHeight() const;

  void MakeCurrent();
  // Shows the frame drawn; the back buffer's contents are undefined afterwards.
  void Swap();
  // Waits until everything sent to GL so far is drawn. A benchmark stops its clock after
  // it: an off-screen surface's Swap shows nothing, so it need not wait for the drawing.
  void FinishDrawing();
  // The back buffer now (draw first, read before Swap), RGB8, bottom row first.
  Image ReadPixels() const;
  // The swap interval of 1 was granted (a driver may still not wait on the swap).
  bool vsync() const { return vsync_; }
  // The refresh rate of the display the window is on, in Hz; 0 when unknown.
  int refreshRate() const;
  // "4.5 (Core Profile) Mesa 22.3.6"-style version and renderer strings of the context.
  std::string glDescription() const;

 private:
  DesktopWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool vsync_ = false;
};

}  // namespace engine
