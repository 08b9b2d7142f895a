/*
 * Checks PNG encoding and decoding against libpng used directly, so that a mistake made alike in
 * both directions cannot cancel itself out. Encoded images go through DecodeWithLibpng, while
 * EncodeWithLibpng builds greyscale, palette, 16-bit and alpha files for DecodePng to read. An
 * Image counts rows from the bottom and a PNG from the top, so the pixel comparisons flip y. The
 * remaining tests cover writing to disk, replacing a file and the reasons given on failure.
 */
#include "engine/platform/png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <png.h>

#include "tests/engine/platform/platform_test_util.h"

namespace engine {
namespace {

// Every pixel differs from every other and the channels move independently, so a vertical
// or horizontal flip, a transposition or a channel swap all change the result.
Image Gradient(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At 7 by 5 no channel wraps: x * 40 and y * 60 both reach 240, and the last pixel, number
      // 34, gives 200 - 170 = 30. Taller images do wrap: at y = 7 the green value 420 is stored as
      // 164.
      image.SetPixel(x, y,
                     {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                      static_cast<uint8_t>(200 - (x + y * width) * 5)});
    }
  }
  return image;
}

// Decodes with libpng, independently of the code under test: top-down RGB rows.
struct LibpngImage {
  // The sizes stay 0 when libpng cannot read the header, so a size assertion stops the test before
  // it indexes rgb.
  int width = 0;
  int height = 0;
  // The layout stored in the file, not the layout of rgb below.
  png_uint_32 fileFormat = 0;
  std::vector<uint8_t> rgb;
};

LibpngImage DecodeWithLibpng(const std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  LibpngImage out;
  // This step reads the header and fills in width, height and format; the pixels follow in
  // png_image_finish_read.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << "libpng cannot read it: " << image.message;
    return out;
  }
  out.fileFormat = image.format;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // Setting the format asks libpng to convert its output to RGB. It overwrites what the header
  // said, so fileFormat has to be copied first.
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
  // A row stride of 0 means rows without padding, which matches the width * height * 3 bytes
  // reserved above.
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "libpng cannot decode it: " << image.message;
  }
  png_image_free(&image);
  return out;
}

// Encodes raw pixels with libpng (top row first) in one of its simplified formats.
std::vector<uint8_t> EncodeWithLibpng(int width, int height, png_uint_32 format, const void* pixels,
                                      const void* colormap = nullptr, png_uint_32 colormapEntries = 0) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  image.colormap_entries = colormapEntries;
  png_alloc_size_t size = 0;
  // Without a buffer libpng just works out the size needed; the second call then writes into a
  // vector of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap)) {
    ADD_FAILURE() << image.message;
    return {};
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, colormap)) {
    ADD_FAILURE() << image.message;
    return {};
  }
  // The second call sets size to the bytes it really used, so the vector is trimmed to the actual
  // file.
  bytes.resize(size);
  return bytes;
}

// A row of 7 pixels takes 21 bytes, not a multiple of 4, so row padding slipping into the file
// would shift the pixels and show up.
TEST(PngTest, EncodedPixelsDecodeIdenticallyWithLibpng) {
  const Image image = Gradient(7, 5);
  const LibpngImage decoded = DecodeWithLibpng(EncodePng(image));

  ASSERT_EQ(decoded.width, 7);
  ASSERT_EQ(decoded.height, 5);
  EXPECT_EQ(decoded.fileFormat, static_cast<png_uint_32>(PNG_FORMAT_RGB)) << "stored as 8-bit RGB without alpha";
  for (int row = 0; row < 5; ++row) {
    for (int x = 0; x < 7; ++x) {
      // Three bytes a pixel from the top row down: row 1, column 2 starts at byte (7 + 2) * 3 =
      // 27.
      const size_t i = (static_cast<size_t>(row) * 7 + static_cast<size_t>(x)) * 3;
      // PNG row 0 is the top, which is the image's row y = height - 1.
      const Image::Rgb8 expected = image.GetPixel(x, 4 - row);
      EXPECT_EQ((Image::Rgb8{decoded.rgb[i], decoded.rgb[i + 1], decoded.rgb[i + 2]}), expected)
          << "PNG column " << x << ", row " << row;
    }
  }
  // Spelled out: the image's origin is the first pixel of the PNG's last row.
  const size_t bottomLeft = static_cast<size_t>(4 * 7) * 3;
  // The gradient is {0, 0, 200} at x = 0, y = 0, and the last row starts at pixel 28, which is
  // byte 84.
  EXPECT_EQ(decoded.rgb[bottomLeft + 0], 0);
  EXPECT_EQ(decoded.rgb[bottomLeft + 1], 0);
  EXPECT_EQ(decoded.rgb[bottomLeft + 2], 200);
}

// A screenshot arrives as Rgba8 (with whatever alpha the framebuffer held) and is saved as
// the same RGB file its Rgb8 copy makes.
TEST(PngTest, RgbaImagesAreWrittenAsRgbWithoutTheirAlpha) {
  const Image rgb = Gradient(7, 5);
  Image rgba(7, 5, ImageFormat::Rgba8);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) rgba.SetPixel(x, y, rgb.GetPixel(x, y));
  }
  // SetPixel leaves the pixels opaque, so the alpha bytes at 3, 7, 11 and so on are varied
  // afterwards. Equal files below then show that alpha has no influence.
  for (size_t i = 3; i < rgba.Data().size(); i += 4) rgba.Data()[i] = static_cast<uint8_t>(i);
  const std::vector<uint8_t> png = EncodePng(rgba);
  EXPECT_EQ(png, EncodePng(rgb));
  EXPECT_EQ(DecodeWithLibpng(png).fileFormat, static_cast<png_uint_32>(PNG_FORMAT_RGB));
}

TEST(PngTest, WriteAndReadRoundTripReplacingAtomically) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(WritePng(Gradient(3, 8), file, &error)) << error;
  // Another size than the first image, so the file read back must come entirely from the second
  // write.
  const Image second = Gradient(7, 5);
  ASSERT_TRUE(WritePng(second, file, &error)) << error;

  const std::optional<Image> read = ReadPng(file, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, second);
  EXPECT_EQ(test::ListTree(dir.Path()), std::vector<std::string>{"shot.png"}) << "no temporary file may be left behind";
}

TEST(PngTest, DecodesOtherPngLayoutsToRgb) {
  // 3x2, top row first as libpng wants it.
  const uint8_t grey[] = {0, 100, 255, 30, 60, 90};
  // The alpha values include 0, 1 and 128, yet the expected colours are the stored ones: alpha is
  // dropped, not used to blend with a background.
  const uint8_t rgba[] = {10, 20, 30, 0, 40, 50, 60, 128, 70, 80, 90, 255, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 1};
  // Both bytes of a sample are equal, so taking the high byte and scaling to 8 bits agree: 0x1111
  // becomes 0x11. The expected values also carry no gamma conversion, although libpng treats this
  // input as linear light.
  const uint16_t deep[] = {0x0000, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777, 0x8888,
                           0x9999, 0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD, 0xEEEE, 0xFFFF, 0x0F0F, 0xF0F0};
  const uint8_t palette[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  const uint8_t indices[] = {0, 1, 2, 2, 1, 0};

  struct Case {
    const char* name;
    std::vector<uint8_t> png;
    std::vector<Image::Rgb8> expectedTopDown;
  };
  const std::vector<Case> cases{
      {"Grey",
       EncodeWithLibpng(3, 2, PNG_FORMAT_GRAY, grey),
       {{0, 0, 0}, {100, 100, 100}, {255, 255, 255}, {30, 30, 30}, {60, 60, 60}, {90, 90, 90}}},
      {"RgbaDropsAlpha",
       EncodeWithLibpng(3, 2, PNG_FORMAT_RGBA, rgba),
       {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
      {"SixteenBit",
       EncodeWithLibpng(3, 2, PNG_FORMAT_LINEAR_RGB, deep),
       {{0x00, 0x11, 0x22},
        {0x33, 0x44, 0x55},
        {0x66, 0x77, 0x88},
        {0x99, 0xAA, 0xBB},
        {0xCC, 0xDD, 0xEE},
        {0xFF, 0x0F, 0xF0}}},
      {"Palette",
       EncodeWithLibpng(3, 2, PNG_FORMAT_RGB_COLORMAP, indices, palette, 3),
       {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<Image> image = DecodePng(c.png, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->Width(), 3);
    ASSERT_EQ(image->Height(), 2);
    for (int i = 0; i < 6; ++i) {
      // Turns a top-down index into bottom-up coordinates: i = 4 is column 1 and y = 1 - 1 = 0,
      // the bottom row.
      EXPECT_EQ(image->GetPixel(i % 3, 1 - i / 3), c.expectedTopDown[static_cast<size_t>(i)]) << "top-down pixel " << i;
    }
  }
}

TEST(PngTest, BrokenInputFailsWithAReason) {
  const std::vector<uint8_t> good = EncodePng(Gradient(7, 5));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Truncated and SignatureOnly begin like a real PNG, so a check of the first 8 bytes alone is
  // not enough to refuse them.
  const std::vector<Case> cases{
      {"Empty", {}},
      {"NotAPng", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"Truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"SignatureOnly", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, &error));
    EXPECT_FALSE(error.empty());

    // Without an error string the reason goes to the log instead.
    test::CerrCapture log;
    EXPECT_FALSE(DecodePng(c.bytes));
    EXPECT_EQ(log.Lines(), 1) << log.Text();
  }
}

TEST(PngTest, WriteFailuresReportTheFile) {
  test::TempDir dir;
  test::WriteText(dir / "blocker", "a file, not a folder");
  // A path below a regular file cannot be opened by anyone, root included, so the failure does not
  // depend on who runs the test.
  const std::filesystem::path impossible = dir / "blocker" / "shot.png";

  std::string error;
  EXPECT_FALSE(WritePng(Gradient(2, 2), impossible, &error));
  EXPECT_NE(error.find(impossible.string()), std::string::npos) << error;

  error.clear();
  // PNG has no images of zero width or height, so this must fail with a reason and leave no file.
  EXPECT_FALSE(WritePng(Image(0, 0), dir / "empty.png", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

}  // namespace
}  // namespace engine
