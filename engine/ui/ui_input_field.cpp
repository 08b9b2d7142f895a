/*
 * Keeps a field's text within its character limit and tells the bound handlers about edits. Both
 * setters cut through Limited before storing, and a new limit sends the current text through
 * SetText again.
 */
#include "engine/ui/ui_input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace engine {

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
  if (isActiveAndEnabled()) focused_ = true;
}

void UiInputField::EndEdit() {
  if (!isActiveAndEnabled()) return;
  focused_ = false;
  // A copy, so a handler that calls SetText cannot change what later handlers receive.
  const std::string finalText = text_;
  onEndEdit_.Invoke(finalText);
}

}  // namespace engine
