#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// How an image's pixels are laid out in its bytes.
enum class ImageFormat : uint8_t {
  Rgb8,   // 3 bytes a pixel: red, green, blue
  Rgba8,  // 4 bytes a pixel: red, green, blue, alpha (what a screen read-back gives)
};

// An 8-bit RGB picture with its origin at the lower left (y grows upwards), stored as
// bottom-up, tightly packed rows of 3 bytes a pixel (Rgb8) or 4 (Rgba8): exactly what
// glReadPixels(GL_RGB or GL_RGBA, GL_UNSIGNED_BYTE) writes with GL_PACK_ALIGNMENT 1.
// Alpha, where stored, is carried along but not part of the picture: GetPixel ignores it,
// SetPixel makes the pixel opaque, a new image's alpha is 0, and saved pictures are RGB.
class Image {
 public:
  struct Rgb8 {
    uint8_t r, g, b;
    bool operator==(const Rgb8&) const = default;
  };

  // A black image (every byte 0); width and height in pixels, >= 0 (an empty image is
  // allowed).
  Image(int width, int height, ImageFormat format = ImageFormat::Rgb8);

  // Width in pixels.
  int Width() const { return width; }
  // Height in pixels.
  int Height() const { return height; }
  ImageFormat Format() const { return format; }
  // 3 for Rgb8, 4 for Rgba8.
  size_t BytesPerPixel() const { return format == ImageFormat::Rgba8 ? 4 : 3; }

  // The pixel at column x, row y counted from the bottom; both must be in range.
  Rgb8 GetPixel(int x, int y) const {
    const size_t i = Offset(x, y);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Sets the pixel at column x, row y counted from the bottom; both must be in range.
  void SetPixel(int x, int y, Rgb8 color) {
    const size_t i = Offset(x, y);
    pixels[i] = color.r;
    pixels[i + 1] = color.g;
    pixels[i + 2] = color.b;
    if (format == ImageFormat::Rgba8) pixels[i + 3] = 255;
  }

  // All pixels, bottom row first, Width() * BytesPerPixel() bytes a row with no padding.
  std::span<uint8_t> Data() { return pixels; }
  // All pixels, bottom row first, Width() * BytesPerPixel() bytes a row with no padding.
  std::span<const uint8_t> Data() const { return pixels; }
  // Bytes in one row: Width() * BytesPerPixel().
  size_t RowBytes() const { return static_cast<size_t>(width) * BytesPerPixel(); }

  bool operator==(const Image&) const = default;

 private:
  size_t Offset(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height && "Image pixel out of range");
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * BytesPerPixel();
  }

  int width;
  int height;
  ImageFormat format;
  std::vector<uint8_t> pixels;
};

// The picture a quarter turn counter-clockwise: a W x H image becomes H x W of the same
// format, source pixel (x, y) landing at (H - 1 - y, x), so the top row becomes the left
// column. Copies in cache-sized strips of rows, several pixels a memory access, so that
// neither the rows read nor the columns written walk the whole picture pixel by pixel;
// Rgba8 pictures (a screen read back) move as 4 x 4 blocks of 32-bit pixels, the fastest.
Image RotateQuarterCounterClockwise(const Image& source);
// The same into `into`, which is remade only when it is not of the turned size and format.
void RotateQuarterCounterClockwise(const Image& source, Image& into);

// The same picture with 3 bytes a pixel (alpha dropped); an Rgb8 picture is copied.
Image ToRgb8(const Image& source);

}  // namespace engine
