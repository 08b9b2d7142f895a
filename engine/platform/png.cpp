/*
 * Converts between the bottom-up Image and top-down PNG data with libspng, in memory and in files.
 * Encoding feeds rows from the image's last to its first as 3-byte pixels; decoding fills a new
 * Rgb8 image and then flips it in place. The file functions wrap the memory ones, collecting the
 * inner reason in a local string so that it is reported once, with the path added. Failures go
 * through Report and come back as an empty or false result.
 */
#include "engine/platform/png.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <spng.h>

#include "engine/platform/file_io.h"
#include "engine/platform/platform_log.h"

namespace engine {
namespace {

// Decoding beyond this is refused rather than risk exhausting memory on a hostile file;
// an 8K RGB frame is about 100 MiB.
constexpr size_t kMaxDecodedBytes = size_t{512} << 20;

// Ties the context to a unique_ptr, so the many early returns below need no cleanup of their own.
struct SpngContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextFree>;

// For memory that libspng allocated with malloc and handed over; delete would be the wrong way to
// release it.
struct CFree {
  void operator()(void* memory) const { std::free(memory); }
};

// Hands the reason to the caller, or logs it when the caller did not ask for it.
void Report(std::string* error, std::string message) {
  if (error) {
    *error = std::move(message);
  } else {
    detail::LogLine(message);
  }
}

std::string SpngMessage(std::string_view what, int code) { return std::string(what) + ": " + spng_strerror(code); }

}  // namespace

// Default options carry level -1, so no compression level is set on the context.
std::vector<uint8_t> EncodePng(const Image& image, std::string* error) { return EncodePng(image, {}, error); }

std::vector<uint8_t> EncodePng(const Image& image, const PngEncodeOptions& options, std::string* error) {
  if (image.Width() == 0 || image.Height() == 0) {
    Report(error, "PNG encode: image has no pixels");
    return {};
  }
  SpngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!context) {
    Report(error, "PNG encode: out of memory");
    return {};
  }
  // Must be set before encoding starts: it makes libspng collect the output in its own buffer,
  // which spng_get_png_buffer hands over at the end.
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  // A negative level leaves the option untouched, and one above 9 is lowered to 9, so 12 acts as
  // 9.
  if (options.compressionLevel >= 0) {
    spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, std::min(options.compressionLevel, 9));
  }

  // Zeroed fields select the standard compression and filter methods and no interlacing, so rows
  // can be passed in plain top-to-bottom order.
  spng_ihdr header{};
  header.width = static_cast<uint32_t>(image.Width());
  header.height = static_cast<uint32_t>(image.Height());
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  if (int rc = spng_set_ihdr(context.get(), &header)) {
    Report(error, SpngMessage("PNG encode", rc));
    return {};
  }

  // Row by row, because PNG stores the top row first and the image keeps the bottom first.
  if (int rc =
          spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE)) {
    Report(error, SpngMessage("PNG encode", rc));
    return {};
  }
  // No pixels have been encoded yet: the progressive flag only prepared the context for row calls,
  // and the finalize flag makes the last row also complete the PNG.
  const std::span<const uint8_t> pixels = image.Data();
  const size_t rowBytes = image.RowBytes();
  // An Rgba8 image's rows lose their alpha on the way, one row at a time (the encoder's
  // worker pays it, not the frame that took the picture).
  const bool dropAlpha = image.Format() == ImageFormat::Rgba8;
  // Stays empty for Rgb8, whose rows go to the encoder directly. It is declared outside the loop
  // so one allocation serves all rows.
  std::vector<uint8_t> rgbRow(dropAlpha ? static_cast<size_t>(image.Width()) * 3 : 0);
  for (int y = image.Height() - 1; y >= 0; --y) {
    const uint8_t* row = pixels.data() + static_cast<size_t>(y) * rowBytes;
    if (dropAlpha) {
      // Pixel 2, for example, moves from bytes 8-10 to bytes 6-8, and its alpha in byte 11 is
      // skipped.
      for (size_t x = 0; x < static_cast<size_t>(image.Width()); ++x) std::memcpy(&rgbRow[x * 3], row + x * 4, 3);
      row = rgbRow.data();
    }
    const int rc = spng_encode_row(context.get(), row, static_cast<size_t>(image.Width()) * 3);
    // libspng answers the final row with SPNG_EOI instead of 0, so that code means success at y ==
    // 0 and an error on an earlier row.
    if (rc != 0 && !(rc == SPNG_EOI && y == 0)) {
      Report(error, SpngMessage("PNG encode", rc));
      return {};
    }
  }

  size_t length = 0;
  int rc = 0;
  // Ownership of the buffer passes to the caller here, so it needs its own deleter; freeing the
  // context does not release it.
  std::unique_ptr<void, CFree> buffer(spng_get_png_buffer(context.get(), &length, &rc));
  if (!buffer) {
    Report(error, SpngMessage("PNG encode", rc));
    return {};
  }
  const auto* begin = static_cast<const uint8_t*>(buffer.get());
  return std::vector<uint8_t>(begin, begin + length);
}

bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error) {
  std::string reason;
  const std::vector<uint8_t> bytes = EncodePng(image, &reason);
  // An empty vector can only mean failure, since a finished PNG has at least its signature and
  // header.
  if (bytes.empty()) {
    Report(error, "cannot write " + file.string() + ": " + reason);
    return false;
  }
  if (std::error_code ec = WriteFileAtomic(file, bytes)) {
    Report(error, "cannot write " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

// The header and the decoded size are checked before the image is allocated, so a small file that
// claims huge dimensions costs no large allocation.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  SpngContext context(spng_ctx_new(0));
  if (!context) {
    Report(error, "PNG decode: out of memory");
    return std::nullopt;
  }
  // The context reads from the caller's bytes during decoding, so they must stay in place until it
  // is done.
  if (int rc = spng_set_png_buffer(context.get(), bytes.data(), bytes.size())) {
    Report(error, SpngMessage("PNG decode", rc));
    return std::nullopt;
  }
  spng_ihdr header{};
  if (int rc = spng_get_ihdr(context.get(), &header)) {
    Report(error, SpngMessage("PNG decode", rc));
    return std::nullopt;
  }
  size_t decodedBytes = 0;
  if (int rc = spng_decoded_image_size(context.get(), SPNG_FMT_RGB8, &decodedBytes)) {
    Report(error, SpngMessage("PNG decode", rc));
    return std::nullopt;
  }
  // The INT_MAX tests keep the casts to int below from overflowing. The byte limit stops, for
  // example, 20000 x 10000 pixels: 600,000,000 bytes against a limit of 536,870,912.
  if (header.width > INT_MAX || header.height > INT_MAX || decodedBytes > kMaxDecodedBytes) {
    Report(error, "PNG decode: image of " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                      " pixels is too large");
    return std::nullopt;
  }

  Image image(static_cast<int>(header.width), static_cast<int>(header.height));
  const std::span<uint8_t> pixels = image.Data();
  // The decoder writes straight into the image, so both must agree on width * height * 3 bytes
  // with no row padding.
  if (decodedBytes != pixels.size()) {
    Report(error, "PNG decode: unexpected decoded size");
    return std::nullopt;
  }
  if (int rc = spng_decode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_RGB8, 0)) {
    Report(error, SpngMessage("PNG decode", rc));
    return std::nullopt;
  }
  // PNG rows arrive top first; the image keeps the bottom row first.
  const size_t rowBytes = image.RowBytes();
  // Swaps rows pairwise towards the middle: with 5 rows, 0 and 4 then 1 and 3 trade places, and
  // row 2 stays put.
  for (int top = 0, bottom = image.Height() - 1; top < bottom; ++top, --bottom) {
    uint8_t* topRow = pixels.data() + static_cast<size_t>(top) * rowBytes;
    std::swap_ranges(topRow, topRow + rowBytes, pixels.data() + static_cast<size_t>(bottom) * rowBytes);
  }
  return image;
}

std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error) {
  std::vector<uint8_t> bytes;
  if (std::error_code ec = ReadFileBytes(file, bytes)) {
    Report(error, "cannot read " + file.string() + ": " + ec.message());
    return std::nullopt;
  }
  std::string reason;
  // Passing the local reason keeps DecodePng from logging by itself, so the message appears once
  // and names the file.
  std::optional<Image> image = DecodePng(bytes, &reason);
  if (!image) Report(error, file.string() + ": " + reason);
  return image;
}

}  // namespace engine
