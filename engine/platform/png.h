#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/image.h"

namespace engine {

// Each function here reports failure through error when given; with error null the reason
// is logged instead, so a failure is never silent.

// How a PNG is compressed; the defaults are the library's.
struct PngEncodeOptions {
  // zlib's level: 0 (stored) to 9 (smallest, slowest); -1 is zlib's own default (6).
  int compressionLevel = -1;
};

// The image as an 8-bit RGB PNG (no alpha, also from an Rgba8 image), top row first as PNG
// requires. Empty on failure; an image with no pixels cannot be a PNG.
std::vector<uint8_t> EncodePng(const Image& image, std::string* error = nullptr);
std::vector<uint8_t> EncodePng(const Image& image, const PngEncodeOptions& options, std::string* error = nullptr);

// Writes the image as a PNG, replacing file atomically (temp file + rename), so a crash
// never leaves a truncated picture. The folder must exist. False on failure.
bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

// Decodes any PNG libspng accepts (palette, grey, alpha, 16-bit, interlaced) to RGB8 with
// the lower-left origin; alpha is dropped. Rejects images over 512 MiB decoded.
std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);

// Reads and decodes a PNG file; see DecodePng.
std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace engine
