#pragma once
// UiInputField: a one-line text box the player types into (a name for the gallery, a
// word). A tap on it focuses it and a tap elsewhere ends its edit (UiInputSystem); every
// front end (the window's keyboard, a script's `type` and `key`) edits the focused field
// through Type, Backspace and Submit, so the editing rules below hold for all of them:
// - the caret is always at the end of the text (a name is typed, not edited in the middle);
// - control characters (C0, DEL, C1) in typed or pasted text are dropped, so a pasted
//   newline or tab never reaches a label;
// - the text holds at most characterLimit characters (UTF-8 code points, not bytes):
//   what is typed past the limit is dropped;
// - Backspace removes one character, however many bytes it takes ("ñ" is two);
// - Enter (Submit) confirms: onSubmit, then the edit ends (onEndEdit), unless a confirm
//   handler focused the field again (the next player's name goes into the same field):
//   then a new edit has begun, and it goes on.
//
// The text is outside input: it is shown literally, never as markup, and whoever builds
// rich text or a format from it escapes it first (EscapeRichText).

#include <string>
#include <string_view>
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
  // Runs with the text when the player confirms it (Enter, Submit), before onEndEdit.
  // This is the binding for "the name is entered": a tap elsewhere ends the edit without it.
  UiHandlerList<const std::string&>& onSubmit() { return onSubmit_; }
  // Runs with the final text when editing ends (EndEdit), by Enter or by a tap elsewhere.
  UiHandlerList<const std::string&>& onEndEdit() { return onEndEdit_; }

  // True while keystrokes go to this field.
  bool isFocused() const { return focused_; }
  // Gives the field the keystrokes (a tap on it). Ignored while the field is inactive.
  void Focus();
  // Ends editing: drops the focus and runs onEndEdit with the text. Ignored while the
  // field is inactive.
  void EndEdit();

  // Keystrokes, ignored unless the field is focused and active. Type appends UTF-8 text at
  // the caret (control characters dropped, cut at the limit); Backspace removes the last
  // character; both run onValueChanged when the text changes. Submit confirms (Enter):
  // onSubmit, then EndEdit.
  void Type(std::string_view utf8);
  void Backspace();
  void Submit();

  // Hiding the field drops the focus without ending the edit.
  void OnDisable() override { focused_ = false; }

 private:
  std::string Limited(std::string text) const;

  std::string text_;
  std::string placeholder_;
  int characterLimit_ = 0;
  bool focused_ = false;
  int focusCount_ = 0;  // Focus calls so far: tells Submit whether a handler focused anew
  UiHandlerList<const std::string&> onValueChanged_;
  UiHandlerList<const std::string&> onSubmit_;
  UiHandlerList<const std::string&> onEndEdit_;
};

}  // namespace engine
