/*
 * Draws a scene and its screen UI on demand into a framebuffer made for that one picture, and
 * hands the pixels back as an image. ReadScreen and Render both check the size, call Open for the
 * context and renderers, then leave the drawing to Draw. Open does its work once: a set renderer_
 * means ready, and a filled failure_ means the one attempt failed. Draw relies on a successful
 * Open, since it uses the window and both renderers unchecked.
 */
#include "engine/desktop/offscreen_render_capture.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/desktop/desktop_window.h"
#include "engine/render/gl/read_pixels.h"
#include "engine/ui/imgui/imgui_ui_renderer.h"

namespace engine {

OffscreenRenderCapture::OffscreenRenderCapture(Scene& scene, GlRendererOptions options)
    : scene_(scene), options_(options) {}

// The UI goes before the renderer because it was built on the renderer's fonts.
OffscreenRenderCapture::~OffscreenRenderCapture() {
  // The renderers free their GL objects while their context is still there.
  if (window_) window_->MakeCurrent();
  ui_.reset();
  renderer_.reset();
  window_.reset();
}

// A failed attempt is final: later calls skip the creation and report the same stored reason.
// `error` may be null.
bool OffscreenRenderCapture::Open(std::string* error) {
  if (renderer_) return true;
  if (failure_.empty()) {
    DesktopWindowOptions o;
    o.title = "Woolisaurs (off-screen)";
    // The window only carries the context; pictures are drawn into framebuffers of their own.
    o.width = 64;
    o.height = 64;
    o.resizable = false;
    o.offscreen = true;
    o.vsync = false;
    std::string why;
    window_ = DesktopWindow::Create(o, &why);
    if (window_) {
      renderer_ = std::make_unique<GlRenderer>(scene_, options_);
      ui_ = std::make_unique<ImGuiUiRenderer>(scene_, renderer_->fonts());
    } else {
      failure_ = "no off-screen GL context (" + why + ")";
    }
  }
  if (!renderer_ && error) *error = failure_;
  return renderer_ != nullptr;
}

Image OffscreenRenderCapture::Draw(int width, int height, ImageFormat format) {
  // Another context may have become current since the last picture.
  window_->MakeCurrent();
  GLuint framebuffer = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);

  // Made before the completeness check, so an incomplete framebuffer still yields a picture of the
  // asked size.
  Image picture(width, height, format);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    // Set for each picture, because successive calls may ask for different sizes.
    renderer_->SetViewportSize(width, height);
    ui_->SetScreenSize(width, height);
    renderer_->Render();
    glViewport(0, 0, width, height);
    ui_->Render();
    // Must happen while the framebuffer is still bound.
    picture = gl::ReadFramebuffer(width, height, format);
  } else {
    Log::Warn("OffscreenRenderCapture: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
              " framebuffer; the picture is black");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &depth);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &framebuffer);
  return picture;
}

Image OffscreenRenderCapture::ReadScreen(int width, int height) {
  std::string error;
  // Checked before Open, so an empty request never creates a context.
  if (width <= 0 || height <= 0) return Image(0, 0);
  if (!Open(&error)) {
    Log::WarnOnce(warned_, "OffscreenRenderCapture: pictures are black: " + error);
    return Image(width, height, ImageFormat::Rgba8);
  }
  return Draw(width, height, ImageFormat::Rgba8);
}

std::optional<Image> OffscreenRenderCapture::Render(std::string* error) {
  const int width = scene_.screen().width();
  const int height = scene_.screen().height();
  if (width <= 0 || height <= 0) {
    if (error) *error = "the screen has no size";
    return std::nullopt;
  }
  if (!Open(error)) return std::nullopt;
  return Draw(width, height, ImageFormat::Rgb8);
}

}  // namespace engine
