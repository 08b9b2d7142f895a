#pragma once
// UiInputField: a one-line text box the player types into (a name for the gallery, a
// word). A tap on it focuses it and a tap elsewhere ends its edit (UiInputSystem); the
// front end sends keystrokes to the focused field through SetText and ends editing with
// EndEdit on Enter.
//
// The text is shown literally, never as markup. Its length is limited in characters
// (UTF-8 code points), not bytes.

#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/ui/ui_handler_list.h"

namespace engine {

class UiInputField : public Component {
 public:
  const std::string& text() const { return text_; }
  // Replaces the text, cut to characterLimit; runs onValueChanged if it changed.
  void SetText(std::string text);
  // Replaces the text, cut to characterLimit, without running any handler (for code
  // that restores a saved value).
  void SetTextWithoutNotify(std::string text);

  // Shown greyed out while the text is empty ("Escribe tu nombre...").
  const std::string& placeholder() const { return placeholder_; }
  void SetPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }

  // Most characters the text may hold; 0: no limit. Lowering it cuts the current text
  // (and runs onValueChanged if that changed it). Negative values are treated as 0.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  // Runs with the new text after every change made through SetText.
  UiHandlerList<const std::string&>& onValueChanged() { return onValueChanged_; }
  // Runs with the final text when editing ends (EndEdit).
  UiHandlerList<const std::string&>& onEndEdit() { return onEndEdit_; }

  // True while keystrokes go to this field.
  bool isFocused() const { return focused_; }
  // Gives the field the keystrokes (a tap on it). Ignored while the field is inactive.
  void Focus();
  // Ends editing: drops the focus and runs onEndEdit with the text. Ignored while the
  // field is inactive.
  void EndEdit();

  // Hiding the field drops the focus without ending the edit.
  void OnDisable() override { focused_ = false; }

 private:
  std::string Limited(std::string text) const;

  std::string text_;
  std::string placeholder_;
  int characterLimit_ = 0;
  bool focused_ = false;
  UiHandlerList<const std::string&> onValueChanged_;
  UiHandlerList<const std::string&> onEndEdit_;
};

}  // namespace engine
