// WebCanvas: the page's canvas with a WebGL 2 context (details in the header).
// Implemented features: a resizable SDL window at the device's pixel ratio, OpenGL ES 3.0
// (WebGL 2), read-back.

#include "engine/web/web_canvas.h"

#include <SDL.h>

#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/read_pixels.h"

namespace engine {

std::unique_ptr<WebCanvas> WebCanvas::Create(std::string* error) {
  // The page's CSS gives the canvas its size; SDL's resizable window follows the browser
  // window, and ALLOW_HIGHDPI makes the drawable devicePixelRatio times larger.
  return Open(1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error);
}

std::unique_ptr<WebCanvas> WebCanvas::CreateFixed(int width, int height, std::string* error) {
  // With no high-DPI flag a drawable pixel is a window point, so the drawable and window sizes
  // agree.
  return Open(width, height, 0, error);
}

std::unique_ptr<WebCanvas> WebCanvas::Open(int width, int height, unsigned windowFlags, std::string* error) {
  // Must run straight after the failed SDL call, since a later one could replace the text
  // SDL_GetError gives. A null `error` just drops the message.
  auto fail = [error](const std::string& message) {
    if (error) *error = message + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video failed to start");
  // Made only once SDL video has started, because the destructor quits that subsystem. From here
  // on, an early return destroys `c`, which undoes whatever was already created.
  std::unique_ptr<WebCanvas> c(new WebCanvas());
  // SDL reads these attributes when it creates the window and context, so they are set first; the
  // reset clears values left by earlier code.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | windowFlags;
  c->window_ = SDL_CreateWindow("Woolisaurs", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
  if (!c->window_) return fail("no canvas window");
  c->context_ = SDL_GL_CreateContext(c->window_);
  if (!c->context_) return fail("no WebGL 2 context");
  SDL_GL_MakeCurrent(c->window_, static_cast<SDL_GLContext>(c->context_));
  return c;
}

// Also runs on a canvas that Open left half made, hence the null checks. The context goes before
// its window, and the video subsystem last.
WebCanvas::~WebCanvas() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asked of SDL on each call, not cached, so WebFrameLoop::UpdateSizes sees a resize on the next
// frame.
int WebCanvas::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int WebCanvas::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

// At a pixel ratio of 2, a 2560 pixel wide drawable gives 1280 here; ShowPageTextBox divides the
// two to get its 0.5 scale.
int WebCanvas::windowWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int WebCanvas::windowHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

// glGetString gives null on an error, which would be invalid in a std::string, so "?" stands in.
std::string WebCanvas::glDescription() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

Image WebCanvas::ReadPixels() const { return gl::ReadFramebuffer(drawableWidth(), drawableHeight()); }

Image CanvasScreenCapture::ReadScreen(int width, int height) { return gl::ReadFramebuffer(width, height); }

}  // namespace engine
