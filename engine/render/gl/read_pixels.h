#pragma once
// Read-back of the current framebuffer into an engine::Image.

#include "engine/platform/image.h"

namespace engine::gl {

// The bottom-left `width` x `height` pixels of the current read framebuffer (the back
// buffer of a window: read before the swap), bottom row first, in `format`. Reads RGBA,
// the one format OpenGL ES guarantees, straight into the picture; for Rgb8 alpha is then
// dropped, a pass over the picture that a screenshot's frame does without.
Image ReadFramebuffer(int width, int height, ImageFormat format = ImageFormat::Rgb8);

}  // namespace engine::gl
