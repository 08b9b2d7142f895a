#pragma once
// Rich text: the markup of every text label, on screen (UiText, engine/ui) and in the
// world (TextLabel3D, engine/render). It has a library of its own so that neither of those
// depends on the other.
//
// Markup (tag names are case-insensitive, no spaces inside a tag):
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>   nests; a closing tag
//                                                                returns to the colour before
//   <b> ... </b>   <i> ... </i>                                   bold, italic; nest
//   <noparse> ... </noparse>                                      everything inside is text,
//                                                                tags included
// Tags count as no characters. Anything that is not one of these tags exactly is shown
// as typed: unknown tags ("<size=3>"), a colour that does not parse, a closing tag with
// nothing open, a '<' that never closes. A tag left open runs to the end of the text.
//
// Characters are UTF-8 code points; spaces and line breaks count. The label's own alpha
// multiplies every run's, so fading a label fades its tagged words with it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine {

// A stretch of text drawn in one style. Consecutive runs always differ in style.
struct TextRun {
  std::string text;  // UTF-8, markup removed
  Color color;
  bool bold = false;
  bool italic = false;

  bool operator==(const TextRun&) const = default;
};

// The styled runs of `text` as they are shown: markup removed, cut after
// `maxVisibleCharacters` characters (negative: no limit). `baseColor` is the label's colour.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor = Color::White(),
                                   int maxVisibleCharacters = -1);

// Characters shown for `text` without a limit (markup excluded).
int VisibleCharacterCount(std::string_view text);

// The plain text shown for `text`, markup removed, cut after `maxVisibleCharacters`
// characters (negative: no limit).
std::string VisibleText(std::string_view text, int maxVisibleCharacters = -1);

// Makes a string typed by the player (a name, a word) show literally when put into
// marked-up text: wraps it in <noparse> when it holds a '<'. Safe for any input,
// including one that itself contains "</noparse>".
std::string EscapeRichText(std::string_view text);

}  // namespace engine
