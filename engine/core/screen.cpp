/*
 * Changes the scene's pixel size as a pair: a request such as 0x600 is refused whole, so the last
 * valid size stays in force.
 */
#include "engine/core/screen.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    static bool warned = false;
    Log::WarnOnce(warned, "Screen::SetSize(" + std::to_string(width) + ", " + std::to_string(height) +
                              ") ignored: both sides must be positive pixels");
    return;
  }
  width_ = width;
  height_ = height;
}

}  // namespace engine
