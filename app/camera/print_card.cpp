// Build step: draws the printed target at the size the simulated table's card shows it and
// writes it as a PNG, so the window shows the card without opening the camera module.
// Usage: print_card FILE [PIXELS_ACROSS]
//   FILE alone: the window's card, 1536 pixels across, stored uncompressed (the window
//   reads it at every start, and inflating takes longer than reading the whole file).
//   PIXELS_ACROSS (16 to 4096): that many pixels across, compressed: the browser's card,
//   downloaded.

#include <charconv>
#include <cstdio>
#include <cstring>

#include "app/camera/target_image.h"
#include "engine/platform/file_io.h"
#include "engine/platform/png.h"

int main(int argc, char** argv) {
  int across = 0;
  if (argc == 3) {
    const char* end = argv[2] + std::strlen(argv[2]);
    const auto [at, error] = std::from_chars(argv[2], end, across);
    if (error != std::errc() || at != end || across < 16 || across > 4096) {
      std::fprintf(stderr, "print_card: PIXELS_ACROSS must be a whole number from 16 to 4096, not '%s'\n", argv[2]);
      return 2;
    }
  } else if (argc != 2) {
    std::fputs("usage: print_card FILE [PIXELS_ACROSS]\n", stderr);
    return 2;
  }
  using woolisaurs::desktop::kCardPixelsPerMetre;
  using woolisaurs::desktop::kPrintedTargetSize;
  const engine::Image picture = woolisaurs::desktop::PrintedTargetImage(
      across > 0 ? static_cast<float>(across) / kPrintedTargetSize.x : kCardPixelsPerMetre);
  std::string error;
  engine::PngEncodeOptions options;
  if (across == 0) options.compressionLevel = 0;
  const std::vector<std::uint8_t> bytes = engine::EncodePng(picture, options, &error);
  if (!bytes.empty()) {
    if (const std::error_code written = engine::WriteFileAtomic(argv[1], bytes)) error = written.message();
  }
  if (!error.empty()) {
    std::fprintf(stderr, "print_card: cannot write %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
