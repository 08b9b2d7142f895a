/*
 * Reads a window's pixels after making its context current, since GL acts on the current context.
 */
#include "engine/desktop/window_screen_capture.h"

#include "engine/render/gl/read_pixels.h"

namespace engine {

Image WindowScreenCapture::ReadScreen(int width, int height) {
  window_.MakeCurrent();
  return gl::ReadFramebuffer(width, height, ImageFormat::Rgba8);
}

}  // namespace engine
