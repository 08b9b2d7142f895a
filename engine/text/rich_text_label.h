#pragma once
// RichTextLabel: what every text label holds, on screen (UiText) or in the scene
// (TextLabel3D): the text with its rich-text markup (see rich_text.h), a base colour, a
// size, an alignment and a visible-character limit for typewriter effects. Put
// player-typed strings through EscapeRichText before building marked-up text from them.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_alignment.h"

namespace engine {

class RichTextLabel : public Component {
 public:
  // The text with its markup, UTF-8.
  const std::string& text() const { return text_; }
  void SetText(std::string text) {
    text_ = std::move(text);
    visibleCount_ = -1;
  }
  // Exchanges the text with `text`: a label whose text changes often (a typewriter's
  // phrases) is given a buffer built in place and hands back its old one to build the next
  // in, so neither allocates once both have grown to the longest text.
  void SwapText(std::string& text) {
    text_.swap(text);
    visibleCount_ = -1;
  }
  // Colour of text outside <color> tags; its alpha fades the whole label.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Line height, in the units of the kind of label (see UiText, TextLabel3D).
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // How many characters are shown, markup excluded (typewriter effects step it); negative:
  // all of them.
  int maxVisibleCharacters() const { return maxVisibleCharacters_; }
  void SetMaxVisibleCharacters(int count) { maxVisibleCharacters_ = count; }

  // Characters of the whole text, markup excluded and ignoring the limit; a typewriter is
  // done once maxVisibleCharacters reaches it.
  // Counted once per text: labels that fit themselves to it ask every frame.
  int VisibleCharacterCount() const {
    if (visibleCount_ < 0) visibleCount_ = engine::VisibleCharacterCount(text_);
    return visibleCount_;
  }
  // The styled runs as shown now (limit applied): what the front end draws.
  std::vector<TextRun> Runs() const { return ParseRichText(text_, color_, maxVisibleCharacters_); }
  // The plain text shown now (limit applied); for traces and tests.
  std::string DisplayedText() const { return VisibleText(text_, maxVisibleCharacters_); }

 protected:
  RichTextLabel(float fontSize, TextAlignment alignment) : fontSize_(fontSize), alignment_(alignment) {}

 private:
  std::string text_;
  Color color_ = Color::White();
  float fontSize_;
  TextAlignment alignment_;
  int maxVisibleCharacters_ = -1;
  mutable int visibleCount_ = -1;  // of text_; -1 until asked
};

}  // namespace engine
