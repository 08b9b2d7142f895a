/*
 * Sizes the zeroed pixel buffer in size_t, because width * height * 3 can exceed int.
 */
#include "engine/platform/image.h"

namespace engine {

Image::Image(int width, int height) : width(width), height(height) {
  assert(width >= 0 && height >= 0 && "Image size must not be negative");
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
}

}  // namespace engine
