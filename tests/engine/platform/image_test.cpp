#include "engine/platform/image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace engine {
namespace {

// Data() must have exactly the layout glReadPixels(GL_RGB, GL_UNSIGNED_BYTE) produces with
// pack alignment 1: bottom row first, 3 bytes a pixel, no row padding (here 5 * 3 = 15
// bytes, not a multiple of 4).
TEST(ImageTest, DataIsBottomUpTightlyPackedRgb) {
  Image image(5, 3);
  ASSERT_EQ(image.Data().size(), 5u * 3u * 3u);
  EXPECT_EQ(image.RowBytes(), 15u);

  std::span<uint8_t> bytes = image.Data();
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);

  EXPECT_EQ(image.GetPixel(0, 0), (Image::Rgb8{0, 1, 2}));  // first bytes: bottom left
  EXPECT_EQ(image.GetPixel(1, 0), (Image::Rgb8{3, 4, 5}));
  EXPECT_EQ(image.GetPixel(0, 1), (Image::Rgb8{15, 16, 17}));  // one row up
  EXPECT_EQ(image.GetPixel(4, 2), (Image::Rgb8{42, 43, 44}));  // last bytes: top right

  image.SetPixel(2, 1, {200, 201, 202});
  EXPECT_EQ(bytes[15 + 6], 200);
  EXPECT_EQ(bytes[15 + 7], 201);
  EXPECT_EQ(bytes[15 + 8], 202);
}

TEST(ImageTest, StartsBlackAndAllowsEmptySizes) {
  const Image image(2, 2);
  for (const uint8_t byte : image.Data()) EXPECT_EQ(byte, 0);
  EXPECT_TRUE(Image(0, 4).Data().empty());
}

TEST(ImageDeathTest, OutOfRangeAccessAsserts) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are compiled out";
#else
  Image image(4, 3);
  EXPECT_DEATH(image.GetPixel(4, 0), "out of range");
  EXPECT_DEATH(image.GetPixel(0, 3), "out of range");
  EXPECT_DEATH(image.SetPixel(-1, 0, {}), "out of range");
#endif
}

// The quarter turn against its definition, pixel by pixel, on sizes that end inside a
// tile, on a tile's edge and past it, so no tile's border loses or repeats a pixel.
TEST(ImageTest, QuarterTurnCounterClockwiseMovesEveryPixelToItsPlace) {
  for (auto [w, h] : {std::pair{1, 1}, {1, 70}, {70, 1}, {64, 64}, {65, 3}, {130, 67}, {200, 129}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Image source(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        source.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ (y * 7))});
      }
    }
    const Image turned = RotateQuarterCounterClockwise(source);
    ASSERT_EQ(turned.Width(), h);
    ASSERT_EQ(turned.Height(), w);
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) wrong += turned.GetPixel(h - 1 - y, x) == source.GetPixel(x, y) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_EQ(RotateQuarterCounterClockwise(Image(0, 5)), Image(5, 0));
}

// A screen read back is Rgba8: 4 bytes a pixel, alpha kept apart from the colour (GetPixel
// ignores it, SetPixel makes the pixel opaque).
TEST(ImageTest, RgbaPixelsTakeFourBytesAndKeepAlphaApart) {
  Image image(3, 2, ImageFormat::Rgba8);
  ASSERT_EQ(image.Data().size(), 3u * 2u * 4u);
  EXPECT_EQ(image.RowBytes(), 12u);
  EXPECT_EQ(image.GetPixel(2, 1), (Image::Rgb8{0, 0, 0}));
  image.Data()[4 * 4 + 3] = 7;  // pixel (1, 1)'s alpha
  image.SetPixel(2, 1, {10, 20, 30});
  EXPECT_EQ(image.GetPixel(2, 1), (Image::Rgb8{10, 20, 30}));
  EXPECT_EQ(image.Data()[5 * 4 + 3], 255);
  const Image rgb = ToRgb8(image);
  ASSERT_EQ(rgb.Format(), ImageFormat::Rgb8);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(rgb.GetPixel(x, y), image.GetPixel(x, y));
  }
}

// The Rgba8 turn (4 x 4 blocks in strips of 16 rows) against the definition, every byte
// of every pixel (alpha too): sizes smaller than a block, ending inside a block and a
// strip in both directions, and the phone screen in both orientations.
TEST(ImageTest, RgbaQuarterTurnMovesEveryPixelToItsPlace) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 5}, {5, 3}, {4, 4}, {17, 33}, {33, 17}, {1080, 2400}, {2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Image source(w, h, ImageFormat::Rgba8);
    std::span<uint8_t> bytes = source.Data();
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    const Image turned = RotateQuarterCounterClockwise(source);
    ASSERT_EQ(turned.Width(), h);
    ASSERT_EQ(turned.Height(), w);
    ASSERT_EQ(turned.Format(), ImageFormat::Rgba8);
    Image expected(h, w, ImageFormat::Rgba8);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t from = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        const size_t to = (static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(h - 1 - y)) * 4;
        std::memcpy(expected.Data().data() + to, bytes.data() + from, 4);
      }
    }
    EXPECT_TRUE(turned == expected);
    // Into a picture of another format or size, which is remade.
    Image into(2, 2);
    RotateQuarterCounterClockwise(source, into);
    EXPECT_TRUE(into == expected);
  }
}

}  // namespace
}  // namespace engine
