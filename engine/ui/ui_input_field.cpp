#include "engine/ui/ui_input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// `text` without its control characters: bytes below 0x20 and DEL, and U+0080..U+009F
// (0xC2 0x80..0x9F). Continuation bytes that follow nothing kept are dropped too, so a
// dropped character never leaves a stray tail that would join the character before it.
std::string PrintableOnly(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool keeping = false;  // the last lead byte seen was kept
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (utf8::IsContinuation(text[i])) {
      if (keeping) out += text[i];
      continue;
    }
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    keeping = byte >= 0x20 && byte != 0x7F && !c1;
    if (keeping) out += text[i];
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
