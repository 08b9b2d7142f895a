/*
 * Formats a time by breaking it down into local calendar fields and then scanning a pattern whose
 * tokens those fields replace; the default clock source is the system clock.
 */
#include "engine/platform/clock.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

void AppendPadded(std::string& out, long value, int width) {
  // Room for a 64-bit long: at most 20 characters with its sign, plus the terminator.
  std::array<char, 24> digits{};
  const int length = std::snprintf(digits.data(), digits.size(), "%0*ld", width, value);
  out.append(digits.data(), static_cast<size_t>(length));
}

}  // namespace

std::string FormatLocalTime(std::string_view pattern, const std::tm& time) {
  struct Token {
    std::string_view text;
    long value;
  };
  // std::tm counts years from 1900 and months from 0, so 124 and 4 print as 2024 and 05. No token
  // is a prefix of another, so their order does not matter.
  const std::array<Token, 6> tokens{{
      {"yyyy", 1900L + time.tm_year},
      {"MM", time.tm_mon + 1L},
      {"dd", time.tm_mday},
      {"HH", time.tm_hour},
      {"mm", time.tm_min},
      {"ss", time.tm_sec},
  }};

  std::string out;
  out.reserve(pattern.size() + 8);
  size_t i = 0;
  while (i < pattern.size()) {
    const std::string_view rest = pattern.substr(i);
    bool matched = false;
    for (const Token& token : tokens) {
      if (rest.starts_with(token.text)) {
        AppendPadded(out, token.value, static_cast<int>(token.text.size()));
        i += token.text.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += pattern[i++];
  }
  return out;
}

std::string FormatLocalTime(std::string_view pattern, std::chrono::system_clock::time_point t) {
  // Floor also goes down before the epoch, so -0.5 s becomes -1 s, not 0.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(t);
  const std::time_t raw = std::chrono::system_clock::to_time_t(seconds);
  std::tm local{};
  localtime_r(&raw, &local);
  return FormatLocalTime(pattern, local);
}

WallClock::~WallClock() = default;

std::chrono::system_clock::time_point WallClock::Now() const { return std::chrono::system_clock::now(); }

}  // namespace engine
