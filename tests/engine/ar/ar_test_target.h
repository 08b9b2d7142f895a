#pragma once
// A busy picture to track in the engine's tests (the game's own printed target is tested
// with the game): random overlapping shapes of every tone and size, a fixed seed.

#include <cstdint>
#include <random>

#include "engine/platform/image.h"

namespace ar_testing {

inline engine::Image MakeTestTarget(int width = 900, int height = 600, std::uint32_t seed = 7) {
  engine::Image image(width, height);
  std::mt19937 rng(seed);
  auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, {235, 225, 200});
  }
  for (int i = 0; i < 420; ++i) {
    const int r = i < 40 ? uniform(40, 90) : i < 160 ? uniform(14, 40) : uniform(4, 14);
    const int cx = uniform(0, width - 1), cy = uniform(0, height - 1);
    const bool disc = (i % 2) == 0;
    const engine::Image::Rgb8 colour{static_cast<std::uint8_t>(uniform(0, 255)),
                                     static_cast<std::uint8_t>(uniform(0, 255)),
                                     static_cast<std::uint8_t>(uniform(0, 255))};
    const int rx = r, ry = disc ? r : uniform(r / 2, r * 2);
    for (int y = std::max(0, cy - ry); y <= std::min(height - 1, cy + ry); ++y) {
      for (int x = std::max(0, cx - rx); x <= std::min(width - 1, cx + rx); ++x) {
        const int dx = x - cx, dy = y - cy;
        if (!disc || dx * dx + dy * dy <= r * r) image.SetPixel(x, y, colour);
      }
    }
  }
  return image;
}

}  // namespace ar_testing
