#pragma once
// Text that came from outside the program (a file, a command line, a script, the player)
// as a message may show it. A terminal obeys control characters (colours, cursor moves, a
// forged second line) and a megabyte of one value buries the message, so every message
// about outside input shows it through these: printable only, and at most a few dozen
// characters of it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many characters of an outside value a message shows.
inline constexpr int kPreviewCharacters = 40;

// text with invalid UTF-8 bytes and control characters (C0, DEL, C1) written as \xNN;
// with escapeQuotes, '"' and '\' are preceded by '\' so the text can sit between quotes.
std::string PrintableText(std::string_view text, bool escapeQuotes = true);

// The first maxCharacters characters of text ("..." appended when it is longer), printable,
// between double quotes: "abc", "a very long na...".
std::string QuotedPreview(std::string_view text, int maxCharacters = kPreviewCharacters);

// PrintableText of text cut to maxCharacters characters, "..." marking the cut; no quotes.
std::string PrintablePreview(std::string_view text, int maxCharacters = kPreviewCharacters);

// Length of the strict UTF-8 sequence at text[i] and its code point, or 0 if it is not one:
// no overlong forms, no surrogates, nothing above U+10FFFF. i must be < text.size().
std::size_t Utf8Sequence(std::string_view text, std::size_t i, char32_t& codePoint);

// True when text is strict UTF-8 (see Utf8Sequence).
bool IsValidUtf8(std::string_view text);

}  // namespace engine
