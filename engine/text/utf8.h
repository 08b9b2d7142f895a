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

}  // namespace engine::utf8
