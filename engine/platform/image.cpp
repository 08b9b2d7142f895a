#include "engine/platform/image.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

Image::Image(int width, int height, ImageFormat format) : width(width), height(height), format(format) {
  assert(width >= 0 && height >= 0 && "Image size must not be negative");
  // All zeros, alpha too: one clear of fresh pages, as a picture is mostly made to be
  // overwritten (a read-back, a turn).
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(), 0);
}

namespace {

// One 4 x 4 block of 32-bit pixels turned: `top` points at the block's first pixel in the
// upper of its four source rows, `dst` at the block's first pixel in the first of its four
// destination rows. Destination row j takes source column j, the upper source row first.
template <bool kStream>
inline void TurnBlock(const uint8_t* top, size_t inRow, uint8_t* dst, size_t outRow) {
#if defined(__SSE2__)
  const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
  const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top - inRow));
  const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top - 2 * inRow));
  const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top - 3 * inRow));
  const __m128i a = _mm_unpacklo_epi32(r0, r1);  // r0[0] r1[0] r0[1] r1[1]
  const __m128i b = _mm_unpackhi_epi32(r0, r1);  // r0[2] r1[2] r0[3] r1[3]
  const __m128i c = _mm_unpacklo_epi32(r2, r3);
  const __m128i d = _mm_unpackhi_epi32(r2, r3);
  const __m128i t[4] = {_mm_unpacklo_epi64(a, c), _mm_unpackhi_epi64(a, c), _mm_unpacklo_epi64(b, d),
                        _mm_unpackhi_epi64(b, d)};
  for (int j = 0; j < 4; ++j) {
    auto* to = reinterpret_cast<__m128i*>(dst + static_cast<size_t>(j) * outRow);
    if constexpr (kStream) {
      _mm_stream_si128(to, t[j]);
    } else {
      _mm_storeu_si128(to, t[j]);
    }
  }
#else
  uint32_t block[4][4];
  for (int i = 0; i < 4; ++i) std::memcpy(block[i], top - static_cast<size_t>(i) * inRow, 16);
  for (int j = 0; j < 4; ++j) {
    const uint32_t column[4] = {block[0][j], block[1][j], block[2][j], block[3][j]};
    std::memcpy(dst + static_cast<size_t>(j) * outRow, column, 16);
  }
#endif
}

// The quarter turn of 4-byte pixels. Source rows are taken in groups of four from the top,
// so that group k fills destination columns 4k to 4k + 3; the rows left below the last
// group (h % 4 of them) and the columns right of the last block (w % 4) move one pixel at
// a time. Groups run in strips of 16 rows across the whole width: 16 forward streams the
// prefetcher follows, while each destination row gets 64 bytes (a cache line) a strip.
// `firstStrip` (a multiple of 4, or 0 for a whole strip) sizes the first strip, so that the
// later ones start on a cache line of the destination.
template <bool kStream>
void TurnRgbaStrips(const uint8_t* in, int w, int h, uint8_t* out, int firstStrip) {
  constexpr int kStrip = 16;
  const size_t inRow = static_cast<size_t>(w) * 4;
  const size_t outRow = static_cast<size_t>(h) * 4;
  const int loose = h % 4;
  const int blockColumns = w - w % 4;
  auto movePixel = [&](int x, int y) {
    std::memcpy(out + static_cast<size_t>(x) * outRow + static_cast<size_t>(h - 1 - y) * 4,
                in + static_cast<size_t>(y) * inRow + static_cast<size_t>(x) * 4, 4);
  };
  int strip = firstStrip > 0 ? firstStrip : kStrip;
  for (int top = h; top > loose; top -= strip, strip = kStrip) {
    const int bottom = std::max(top - strip, loose);
    for (int x = 0; x < blockColumns; x += 4) {
      for (int y = top - 1; y >= bottom; y -= 4) {
        TurnBlock<kStream>(in + static_cast<size_t>(y) * inRow + static_cast<size_t>(x) * 4, inRow,
                           out + static_cast<size_t>(x) * outRow + static_cast<size_t>(h - 1 - y) * 4, outRow);
      }
    }
    for (int x = blockColumns; x < w; ++x) {
      for (int y = top - 1; y >= bottom; --y) movePixel(x, y);
    }
  }
  for (int x = 0; x < w; ++x) {
    for (int y = loose - 1; y >= 0; --y) movePixel(x, y);
  }
}

// A picture beyond the caches (a phone's screen is 8 MiB) is written with streaming
// stores: each strip fills whole 64-byte lines of every destination row, which then go
// to memory without first being read from it. That needs 16-byte aligned stores and rows
// of whole lines (h % 16 == 0), all starting at the same place in a line, which the first
// strip's size makes up for; a picture the caches hold is better left in them.
void TurnRgba(const uint8_t* in, int w, int h, uint8_t* out) {
#if defined(__SSE2__)
  constexpr size_t kStreamBytes = size_t{4} << 20;
  const auto lineOffset = static_cast<int>(reinterpret_cast<uintptr_t>(out) % 64);
  if (h % 16 == 0 && lineOffset % 16 == 0 && static_cast<size_t>(w) * static_cast<size_t>(h) * 4 >= kStreamBytes) {
    TurnRgbaStrips<true>(in, w, h, out, (64 - lineOffset) % 64 / 4);
    _mm_sfence();  // the streamed lines are seen by whoever takes the picture next
    return;
  }
#endif
  TurnRgbaStrips<false>(in, w, h, out, 0);
}

}  // namespace

Image RotateQuarterCounterClockwise(const Image& source) {
  Image turned(0, 0);
  RotateQuarterCounterClockwise(source, turned);
  return turned;
}

void RotateQuarterCounterClockwise(const Image& source, Image& into) {
  const int w = source.Width();
  const int h = source.Height();
  if (into.Width() != h || into.Height() != w || into.Format() != source.Format()) {
    into = Image(h, w, source.Format());
  }
  if (source.Format() == ImageFormat::Rgba8) {
    TurnRgba(source.Data().data(), w, h, into.Data().data());
    return;
  }
  // 3-byte pixels. The source is read in strips of 16 rows across its whole width: 16 streams that each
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

Image ToRgb8(const Image& source) {
  if (source.Format() == ImageFormat::Rgb8) return source;
  Image rgb(source.Width(), source.Height());
  const uint8_t* in = source.Data().data();
  uint8_t* out = rgb.Data().data();
  const size_t count = static_cast<size_t>(source.Width()) * static_cast<size_t>(source.Height());
  for (size_t i = 0; i < count; ++i) std::memcpy(out + i * 3, in + i * 4, 3);
  return rgb;
}

}  // namespace engine
