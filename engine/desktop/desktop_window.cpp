// DesktopWindow: SDL2 window and OpenGL 3.3 core context (details in the header).
// Implemented features: resizable or offscreen window, depth buffer, vsync, optional
// multisampling, drawable size for high-density screens, back-buffer read-back.

#include "engine/desktop/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/desktop/runtime_environment.h"
#include "engine/render/gl/read_pixels.h"

namespace engine {

namespace {

// The reason goes to one place only: a caller that passes `error` gets the text and nothing is
// logged, so it must show the message itself.
void Report(std::string* error, const std::string& message) {
  if (error) {
    *error = message;
  } else {
    Log::Warn(message);
  }
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Create(const DesktopWindowOptions& options, std::string* error) {
  PrepareDesktopEnvironment();
  // Has to run before SDL_InitSubSystem, which picks the video driver from this variable.
  if (options.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Report(error, std::string("DesktopWindow: SDL video failed to start: ") + SDL_GetError());
    return nullptr;
  }
  // Made only once the video subsystem has started, because the destructor always calls
  // SDL_QuitSubSystem. From here on, each early return lets the destructor undo whatever was built
  // so far.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  if (!options.offscreen) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") {
      Report(error, "DesktopWindow: no display to show a window on (SDL video driver '" + name + "')");
      return nullptr;  // the destructor releases the video subsystem
    }
  }

  // SDL reads these attributes when it creates the window and context, so they come first. The
  // reset drops values left by an earlier window, such as its multisampling.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  if (options.msaaSamples > 1) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.msaaSamples);
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    Report(error, std::string("DesktopWindow: no window: ") + SDL_GetError());
    return nullptr;  // the destructor releases the video subsystem
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Report(error, std::string("DesktopWindow: no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // epoxy_gl_version gives ten times the major version plus the minor, so 3.3 is 33, and 31 is
  // reported as "3.1". It asks the current context, hence the SDL_GL_MakeCurrent before it.
  if (epoxy_gl_version() < 33) {
    Report(error, "DesktopWindow: the context offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                      std::to_string(epoxy_gl_version() % 10) + "; 3.3 is needed");
    return nullptr;
  }
  // The swap interval belongs to the current context. `vsync_` is true only if vsync was wanted
  // and SDL accepted it; otherwise the interval is set to 0 explicitly rather than left at the
  // driver's default.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  return w;
}

// Either handle may be null after a failed Create. The context goes before its window, and the
// video subsystem last.
DesktopWindow::~DesktopWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asked of SDL on each call rather than cached, so the frame loop's UpdateSizes sees a resize on
// the next frame.
int DesktopWindow::drawableWidth() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopWindow::drawableHeight() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int DesktopWindow::windowWidth() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int DesktopWindow::windowHeight() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

// FramePacer takes the 0 of a failed query as unknown and uses kFallbackHz for the display period.
int DesktopWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void DesktopWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::FinishDrawing() { glFinish(); }

// Does not make the context current itself; RunFrame has done so before it reads.
Image DesktopWindow::ReadPixels() const { return gl::ReadFramebuffer(drawableWidth(), drawableHeight()); }

std::string DesktopWindow::glDescription() const {
  // glGetString returns null on an error, and building a std::string from null is undefined, hence
  // the "?".
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace engine
