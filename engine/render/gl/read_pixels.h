#pragma once
// Read-back of the current framebuffer into an engine::Image.

#include "engine/platform/image.h"

namespace engine::gl {

// The bottom-left `width` x `height` pixels of the current read framebuffer (the back
// buffer of a window: read before the swap), RGB8 with the bottom row first. Reads RGBA,
// the one format OpenGL ES guarantees, and drops alpha.
Image ReadFramebuffer(int width, int height);

}  // namespace engine::gl
