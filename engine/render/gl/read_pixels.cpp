/*
 * Reads pixels back through one RGBA buffer, converting afterwards only when another format is
 * asked for.
 */
#include "engine/render/gl/read_pixels.h"

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

Image ReadFramebuffer(int width, int height, ImageFormat format) {
  if (width <= 0 || height <= 0) return Image(0, 0, format);
  Image rgba(width, height, ImageFormat::Rgba8);
  // Makes GL write rows without padding; at alignment 8, a 3-pixel row would take 16 bytes, not
  // 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.Data().data());
  return format == ImageFormat::Rgba8 ? rgba : ToRgb8(rgba);
}

}  // namespace engine::gl
