#pragma once
// UTF-8 helpers for everything that counts characters the way a player sees them: one
// code point is one character, whatever its byte length ("ñ" is two bytes, one character).
//
// Malformed input is not rejected: every byte that is not a continuation byte (10xxxxxx)
// starts a character, and continuation bytes stay with the character before them, so a
// cut never splits an encoded character.

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// True for the bytes that continue a multi-byte character.
inline bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

// Number of characters (code points) in `text`.
inline int Length(std::string_view text) {
  int count = 0;
  for (char c : text) {
    if (!IsContinuation(c)) ++count;
  }
  return count;
}

// The first `count` characters of `text` (all of it if it is shorter; none if count <= 0).
inline std::string_view Prefix(std::string_view text, int count) {
  if (count <= 0) return text.substr(0, 0);
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

// Length of the well-formed UTF-8 sequence at text[i] (i < text.size()) and its code point,
// or 0 where none starts: a stray or invalid byte, an overlong form, a surrogate, a value
// above U+10FFFF, or a sequence cut off by the end of text.
inline std::size_t WellFormedLength(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() - i <= extra) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    if (!IsContinuation(text[i + k])) return 0;
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
  }
  const char32_t smallest = extra == 1 ? 0x80u : extra == 2 ? 0x800u : 0x10000u;
  if (codePoint < smallest || codePoint > 0x10FFFFu || (codePoint >= 0xD800u && codePoint <= 0xDFFFu)) return 0;
  return extra + 1;
}

}  // namespace engine::utf8
