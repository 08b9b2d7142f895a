#include "engine/render/gl/read_pixels.h"

#include "engine/render/gl/gl_api.h"

#include <cstdint>
#include <vector>

namespace engine::gl {

Image ReadFramebuffer(int width, int height) {
  if (width <= 0 || height <= 0) return Image(0, 0);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgba(count * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  Image image(width, height);
  std::span<std::uint8_t> out = image.Data();
  for (std::size_t i = 0; i < count; ++i) {
    out[i * 3] = rgba[i * 4];
    out[i * 3 + 1] = rgba[i * 4 + 1];
    out[i * 3 + 2] = rgba[i * 4 + 2];
  }
  return image;
}

}  // namespace engine::gl
