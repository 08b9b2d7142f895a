#pragma once
// ScreenCapture: reads what was drawn this frame back into an image, for screenshots.
// Only meaningful at the end of a frame, after the screen UI was drawn (a sequence waiting
// on EndOfFrame); earlier it returns the previous frame or whatever the backend holds.

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/platform/image.h"

namespace engine {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The pixels of the rectangle (0, 0, width, height) of the screen, origin at the lower
  // left, as an image of exactly width x height pixels (both > 0), Rgb8 or Rgba8 (a GPU
  // read-back gives Rgba8, which turns fastest).
  virtual Image ReadScreen(int width, int height) = 0;
};

// A capture that returns a picture it was given: the headless runner's stand-in for a
// rendered screen, and the test double. A picture of another size is cropped or padded
// with black at the top and right, as a real screen read of a wrong rectangle would be;
// the picture read has the format of the one given.
class FixedScreenCapture : public ScreenCapture {
 public:
  explicit FixedScreenCapture(Image picture = Image(0, 0)) : picture_(std::move(picture)) {}
  void SetPicture(Image picture) { picture_ = std::move(picture); }
  // How many times the screen was read.
  int reads() const { return reads_; }

  Image ReadScreen(int width, int height) override {
    ++reads_;
    Image out(width, height, picture_.Format());
    // Row by row, as a read-back copies them.
    const size_t bytes = static_cast<size_t>(std::min(width, picture_.Width())) * picture_.BytesPerPixel();
    for (int y = 0; bytes > 0 && y < height && y < picture_.Height(); ++y) {
      std::memcpy(out.Data().data() + static_cast<size_t>(y) * out.RowBytes(),
                  picture_.Data().data() + static_cast<size_t>(y) * picture_.RowBytes(), bytes);
    }
    return out;
  }

 private:
  Image picture_;
  int reads_ = 0;
};

}  // namespace engine
