#include "engine/ui/ui_input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/outside_text.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// `text` as a keyboard could have typed it: control characters (C0, DEL, C1) and bytes
// that are not well-formed UTF-8 (a stray continuation, an invalid or overlong lead, a
// surrogate, a sequence cut off) are dropped, each whole, so a dropped character never
// leaves a tail that would join its neighbour, and the text is always valid UTF-8 to show,
// count and save.
std::string PrintableOnly(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char32_t codePoint = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Sequence(text, i, codePoint);
    if (length == 0) {
      ++i;
      continue;
    }
    if (codePoint >= 0x20 && !(codePoint >= 0x7F && codePoint < 0xA0)) out.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace

std::string UiInputField::Limited(std::string text) const {
  if (characterLimit_ > 0) text.resize(utf8::Prefix(text, characterLimit_).size());
  return text;
}

void UiInputField::SetText(std::string text) {
  text = Limited(std::move(text));
  // Also ends the recursion when a handler sets the same text again.
  if (text == text_) return;
  text_ = text;
  // Handlers get the value of this change even if one of them sets the text again.
  onValueChanged_.Invoke(text);
}

void UiInputField::SetTextWithoutNotify(std::string text) { text_ = Limited(std::move(text)); }

void UiInputField::SetCharacterLimit(int limit) {
  if (limit < 0) {
    static bool warned = false;
    Log::WarnOnce(warned, "UiInputField::SetCharacterLimit(" + std::to_string(limit) + ") on '" + gameObject()->Path() +
                              "': negative limit treated as 0 (no limit)");
    limit = 0;
  }
  characterLimit_ = limit;
  SetText(text_);
}

void UiInputField::Focus() {
  if (!isActiveAndEnabled()) return;
  focused_ = true;
  ++focusCount_;
}

void UiInputField::EndEdit() {
  if (!isActiveAndEnabled()) return;
  focused_ = false;
  // A copy, so a handler that calls SetText cannot change what later handlers receive.
  const std::string finalText = text_;
  onEndEdit_.Invoke(finalText);
}

}  // namespace engine

namespace engine {

void UiInputField::Type(std::string_view utf8) {
  if (!focused_ || !isActiveAndEnabled()) return;
  SetText(text_ + PrintableOnly(utf8));
}

void UiInputField::Backspace() {
  if (!focused_ || !isActiveAndEnabled()) return;
  const int length = utf8::Length(text_);
  if (length > 0) SetText(std::string(utf8::Prefix(text_, length - 1)));
}

void UiInputField::Submit() {
  if (!focused_ || !isActiveAndEnabled()) return;
  const std::string text = text_;
  const int focusBefore = focusCount_;
  onSubmit_.Invoke(text);
  // A submit handler may hide the field (the panel closes), which already dropped the
  // focus, or give the focus to it anew (the next name goes in the same field), which
  // starts a new edit that this Enter does not end.
  if (focusCount_ == focusBefore && focused_ && isActiveAndEnabled()) EndEdit();
}

}  // namespace engine
