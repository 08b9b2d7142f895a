#pragma once
// Color: an RGBA colour as authored (0..1 per channel, not premultiplied, no gamma
// conversion), shared by the screen UI, text markup and the renderers.
//
// Header only: the parsers are small and have no state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  // From 8-bit channels (0..255), as colour pickers and hex codes give them.
  static constexpr Color FromBytes(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }

  // The same colour with another alpha (fades animate this).
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr bool operator==(const Color&) const = default;
};

// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; the '#' is required).
// Anything else gives nullopt.
inline std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::uint8_t channel[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    const int hi = nibble(hex[1 + i * 2]);
    const int lo = nibble(hex[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color::FromBytes(channel[0], channel[1], channel[2], channel[3]);
}

// A colour by its lower-case name, with the web's values ("green" is #008000, "lime" is
// #00FF00): the names text markup accepts in <color=name>. Unknown names give nullopt.
inline std::optional<Color> ParseColorName(std::string_view name) {
  struct Named {
    std::string_view name;
    std::uint8_t r, g, b;
  };
  static constexpr Named kNames[] = {
      {"black", 0x00, 0x00, 0x00},    {"white", 0xFF, 0xFF, 0xFF},     {"red", 0xFF, 0x00, 0x00},
      {"green", 0x00, 0x80, 0x00},    {"blue", 0x00, 0x00, 0xFF},      {"yellow", 0xFF, 0xFF, 0x00},
      {"cyan", 0x00, 0xFF, 0xFF},     {"aqua", 0x00, 0xFF, 0xFF},      {"magenta", 0xFF, 0x00, 0xFF},
      {"fuchsia", 0xFF, 0x00, 0xFF},  {"lime", 0x00, 0xFF, 0x00},      {"orange", 0xFF, 0xA5, 0x00},
      {"purple", 0x80, 0x00, 0x80},   {"brown", 0xA5, 0x2A, 0x2A},     {"grey", 0x80, 0x80, 0x80},
      {"gray", 0x80, 0x80, 0x80},     {"silver", 0xC0, 0xC0, 0xC0},    {"maroon", 0x80, 0x00, 0x00},
      {"navy", 0x00, 0x00, 0x80},     {"olive", 0x80, 0x80, 0x00},     {"teal", 0x00, 0x80, 0x80},
      {"darkblue", 0x00, 0x00, 0x8B}, {"lightblue", 0xAD, 0xD8, 0xE6},
  };
  for (const Named& n : kNames) {
    if (n.name == name) return Color::FromBytes(n.r, n.g, n.b);
  }
  return std::nullopt;
}

// "#RRGGBBAA" with upper-case digits, each channel clamped to 0..1 and rounded; for traces
// and test messages.
inline std::string ToHexString(Color c) {
  auto byte = [](float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<unsigned>(clamped * 255.0f + 0.5f);
  };
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (float v : {c.r, c.g, c.b, c.a}) {
    const unsigned b = byte(v);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

}  // namespace engine
