#include "engine/platform/image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int width, int height) : width(width), height(height) {
  assert(width >= 0 && height >= 0 && "Image size must not be negative");
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
}

Image RotateQuarterCounterClockwise(const Image& source) {
  const int w = source.Width();
  const int h = source.Height();
  Image turned(h, w);
  // 64 x 64 pixels of 3 bytes: 12 KiB read and 12 KiB written per tile, within a 32 KiB
  // first-level cache, each source row of a tile 192 contiguous bytes.
  constexpr int kTile = 64;
  const uint8_t* in = source.Data().data();
  uint8_t* out = turned.Data().data();
  const size_t inRow = source.RowBytes();
  const size_t outRow = turned.RowBytes();
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(y0 + kTile, h);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(x0 + kTile, w);
      // Destination row x holds source column x; within it, source row y sits at column
      // h - 1 - y, so one source row of the tile fills one destination column.
      for (int x = x0; x < x1; ++x) {
        uint8_t* dst = out + static_cast<size_t>(x) * outRow;
        const uint8_t* src = in + static_cast<size_t>(x) * 3;
        for (int y = y0; y < y1; ++y) {
          std::memcpy(dst + static_cast<size_t>(h - 1 - y) * 3, src + static_cast<size_t>(y) * inRow, 3);
        }
      }
    }
  }
  return turned;
}

}  // namespace engine
