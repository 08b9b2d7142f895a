/*
 * Walks outside text one UTF-8 sequence at a time to check it, escape it or cut it for a message.
 * Utf8Sequence is the one decoder: the others step by the length it returns and take 0 to mean a
 * bad byte. The walks that carry on past a bad byte advance by one, so they still reach the end.
 * Previews cut first and escape afterwards, so the limit counts source characters and the result
 * can be longer.
 */
#include "engine/platform/outside_text.h"

#include <cstdint>
#include <cstdio>

namespace engine {

// codePoint may hold a half-built value when 0 is returned, so callers look at the length first.
std::size_t Utf8Sequence(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t extra = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // Leads 0xC0 and 0xC1 are not accepted, since they could only begin overlong forms of values
    // below 0x80.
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
  // A sequence cut off by the end of text is invalid. The subtraction cannot wrap because i is
  // below the size.
  if (text.size() - i <= extra) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  // Catches overlong forms the lead byte does not reveal: E0 80 80 decodes to 0, below the 0x800
  // that three bytes must reach.
  const char32_t smallest = extra == 1 ? 0x80u : extra == 2 ? 0x800u : 0x10000u;
  if (codePoint < smallest || codePoint > 0x10FFFFu || (codePoint >= 0xD800u && codePoint <= 0xDFFFu)) {
    return 0;
  }
  return extra + 1;
}

bool IsValidUtf8(std::string_view text) {
  char32_t codePoint = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Sequence(text, i, codePoint);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string PrintableText(std::string_view text, bool escapeQuotes) {
  std::string out;
  out.reserve(text.size());
  char32_t codePoint = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Sequence(text, i, codePoint);
    const bool control = length != 0 && (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0));
    if (length == 0 || control) {
      // A control character can take two bytes, and each is escaped: U+0085 is C2 85 and becomes
      // \xC2\x85.
      for (std::size_t k = 0; k < (length == 0 ? 1 : length); ++k) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i + k]));
        out += hex;
      }
      i += length == 0 ? 1 : length;
      continue;
    }
    if (escapeQuotes && (codePoint == '"' || codePoint == '\\')) out += '\\';
    out.append(text, i, length);
    i += length;
  }
  return out;
}

namespace {

// The byte length of the first maxCharacters characters of text; an invalid byte counts as
// one character, so a cut never splits a valid sequence.
std::size_t PrefixBytes(std::string_view text, int maxCharacters) {
  std::size_t i = 0;
  char32_t codePoint = 0;
  for (int n = 0; n < maxCharacters && i < text.size(); ++n) {
    const std::size_t length = Utf8Sequence(text, i, codePoint);
    i += length == 0 ? 1 : length;
  }
  return i;
}

std::string Preview(std::string_view text, int maxCharacters, bool escapeQuotes) {
  // A negative limit counts as 0, which leaves just "..." for text that is not empty.
  const std::size_t cut = PrefixBytes(text, maxCharacters < 0 ? 0 : maxCharacters);
  std::string out = PrintableText(text.substr(0, cut), escapeQuotes);
  if (cut < text.size()) out += "...";
  return out;
}

}  // namespace

std::string QuotedPreview(std::string_view text, int maxCharacters) {
  std::string out = "\"";
  out += Preview(text, maxCharacters, true);
  out += '"';
  return out;
}

std::string PrintablePreview(std::string_view text, int maxCharacters) { return Preview(text, maxCharacters, false); }

}  // namespace engine
