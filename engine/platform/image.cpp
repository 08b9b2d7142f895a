#include "engine/platform/image.h"

#include <algorithm>
#include <cstring>

namespace engine {

Image::Image(int width, int height) : width(width), height(height) {
  assert(width >= 0 && height >= 0 && "Image size must not be negative");
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
}

Image RotateQuarterCounterClockwise(const Image& source) {
  Image turned(0, 0);
  RotateQuarterCounterClockwise(source, turned);
  return turned;
}

void RotateQuarterCounterClockwise(const Image& source, Image& into) {
  const int w = source.Width();
  const int h = source.Height();
  if (into.Width() != h || into.Height() != w) into = Image(h, w);
  // The source is read in strips of 16 rows across its whole width: 16 streams that each
  // run forward, which the memory prefetcher follows, while each destination row gets 16
  // pixels (48 bytes) a strip, its rows staying in the second-level cache between strips.
  // Square tiles ran twice as slow from memory: their 64 rows of 192 bytes defeat it.
  constexpr int kStrip = 16;
  const uint8_t* in = source.Data().data();
  uint8_t* out = into.Data().data();
  const size_t inRow = source.RowBytes();
  const size_t outRow = into.RowBytes();
  // Destination row x holds source column x; within it, source row y sits at column
  // h - 1 - y. Pixels move 4 bytes a load and two a store (8 bytes, 6 of them theirs): the
  // bytes beyond land on the columns to their right, which are written afterwards because
  // columns are filled left to right (source rows and strips top-down). Column h - 1 (source
  // row 0), the last of its row, and the last source pixel, the last of the picture, move
  // as 3 bytes.
  for (int y1 = h; y1 > 0; y1 -= kStrip) {
    const int y0 = std::max(y1 - kStrip, 0);
    for (int x = 0; x < w; ++x) {
      uint8_t* dst = out + static_cast<size_t>(x) * outRow + static_cast<size_t>(h - y1) * 3;
      const uint8_t* src = in + static_cast<size_t>(y1 - 1) * inRow + static_cast<size_t>(x) * 3;
      int y = y1 - 1;
      if (x == w - 1 && y1 == h) {
        std::memcpy(dst, src, 3);
        dst += 3;
        src -= inRow;
        --y;
      }
      const int wide = std::max(y0, 1);
      for (; y - 1 >= wide; y -= 2) {
        uint32_t upper, lower;
        std::memcpy(&upper, src, 4);
        std::memcpy(&lower, src - inRow, 4);
        const uint64_t pair = (static_cast<uint64_t>(upper) & 0xFFFFFFu) | (static_cast<uint64_t>(lower) << 24);
        std::memcpy(dst, &pair, 8);
        dst += 6;
        src -= 2 * inRow;
      }
      for (; y >= wide; --y) {
        uint32_t pixel;
        std::memcpy(&pixel, src, 4);
        std::memcpy(dst, &pixel, 4);
        dst += 3;
        src -= inRow;
      }
      if (y == 0 && y0 == 0) std::memcpy(dst, src, 3);
    }
  }
}

}  // namespace engine
