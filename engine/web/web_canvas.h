#pragma once
// WebCanvas: the page's <canvas id="canvas"> as the game's screen: an SDL window on
// SDL's Emscripten video driver with an OpenGL ES 3.0 context, which the browser gives as
// WebGL 2.
//
// Implemented features:
// - the canvas fills the page's window and follows its resizes (SDL's resizable window
//   on Emscripten), at the device's pixel ratio (drawable pixels = CSS pixels x ratio);
// - depth buffer, no multisampling (WebGL's antialias flag is what a phone would pay for
//   on every frame);
// - read-back of the frame drawn so far (for screenshots, before the browser presents it).

#include <memory>
#include <string>

#include "engine/platform/image.h"
#include "engine/platform/screen_capture.h"

struct SDL_Window;

namespace engine {

class WebCanvas {
 public:
  // The canvas with its context current; null and `error` set when the browser gives no
  // WebGL 2.
  static std::unique_ptr<WebCanvas> Create(std::string* error);
  // A canvas of exactly width x height drawable pixels that keeps its size (no resizes,
  // no pixel ratio): a scenario's screen, so its layout and taps are the native run's.
  static std::unique_ptr<WebCanvas> CreateFixed(int width, int height, std::string* error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // The canvas's size in drawable pixels and in CSS pixels (window points).
  int drawableWidth() const;
  int drawableHeight() const;
  int windowWidth() const;
  int windowHeight() const;
  // "OpenGL ES 3.0 (WebGL 2.0 ...) on <renderer>".
  std::string glDescription() const;
  // The frame drawn so far, bottom row first (RGB8).
  Image ReadPixels() const;

 private:
  WebCanvas() = default;
  static std::unique_ptr<WebCanvas> Open(int width, int height, unsigned windowFlags, std::string* error);
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

// The screen capture of the canvas: reads what the frame has drawn, valid at the end of a
// frame (where EndOfFrame sequences resume) while the browser has not yet presented it.
// The page has one context, always current: the capture needs no handle on the canvas.
class CanvasScreenCapture : public ScreenCapture {
 public:
  Image ReadScreen(int width, int height) override;
};

}  // namespace engine
