// Build step: draws the printed target at the size the simulated table's card shows it and
// writes it as a PNG, so the window shows the card without opening the camera module.
// Usage: print_card FILE

#include <cstdio>

#include "app/camera/target_image.h"
#include "engine/platform/file_io.h"
#include "engine/platform/png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: print_card FILE\n", stderr);
    return 2;
  }
  const engine::Image picture = woolisaurs::desktop::PrintedTargetImage(woolisaurs::desktop::kCardPixelsPerMetre);
  std::string error;
  // Stored, not compressed: the window reads it at every start, and inflating takes
  // longer than reading the whole file.
  engine::PngEncodeOptions options;
  options.compressionLevel = 0;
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
