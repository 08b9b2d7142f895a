#pragma once
// DialogueManager: the guide's speech box. Any part of the game has it say a Dialogue
// through SetDialogueText; the box comes in ("Show"), types each phrase out one character
// every 0.04 s of game time, and goes out ("Out") a while after the last phrase unless
// the dialogue is permanent. A new request interrupts the current one at once.
//
// All of the box's sequences run on the live instance, so a request can stop them all.
// The component must not sit on the box object itself: hiding the box would end them.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "shell/dialogue.h"
#include "shell/process_state.h"

namespace engine {
class Animator;
class TextLabel3D;
}  // namespace engine

namespace woolisaurs {

// A parameter that is already rich text the game built (a player's name inside a colour
// tag, its own characters escaped), inserted as it is.
struct RichTextParam {
  std::string text;
};

class DialogueManager : public engine::Component {
 public:
  // --- scene-configured ---
  engine::TextLabel3D* Text = nullptr;
  engine::GameObject* dialogueBox = nullptr;
  engine::Animator* dialogueBoxAnim = nullptr;  // triggers "Show" and "Out"
  // The guide the box speaks for, standing in the scene; optional. Hidden with the box in
  // the Museum's camera mode, and only then: she stays while the box comes and goes.
  engine::GameObject* speaker = nullptr;

  // Process-wide: the label in use and the live instance.
  static inline engine::TextLabel3D*& dialogueText = processState.dialogueText;
  static inline DialogueManager*& instance = processState.dialogueInstance;
  // The box has been shown and not yet sent out.
  static inline bool& isShowing = processState.isDialogueShowing;
  // Sees every phrase as it starts to show, parameter inserted (the trace).
  static inline std::function<void(const std::string& phrase)> sayObserver;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Has the box say `dialogue`. The parameter replaces "{0}" in the phrases; a plain
  // parameter (a name the player typed) always shows literally, never as markup or as a
  // placeholder. Without an instance in the scene nothing happens.
  static void SetDialogueText(const Dialogue& dialogue);
  static void SetDialogueText(const Dialogue& dialogue, std::string_view param);
  static void SetDialogueText(const Dialogue& dialogue, const RichTextParam& param);

  void OnCameraModeMuseumStateChangedListener(bool state);

  // The phrase with "{0}" replaced by `param` (already safe rich text): composite
  // formatting, "{{" and "}}" stand for braces; other placeholders are left as written.
  // Without a parameter "{0}" is left as written too, and the braces still pair up.
  static std::string FormatPhrase(std::string_view phrase, const std::string* param);
  // The same into `out` (its old contents replaced, its capacity kept).
  static void FormatPhraseInto(std::string_view phrase, const std::string* param, std::string& out);

 private:
  static void Request(const Dialogue& dialogue, const std::string* param);
  static engine::Sequence SetDialogue(bool hasParam);
  static void Say(const std::string& text, const std::string* param);
  static engine::Sequence RevealText();

  // The dialogue being said and its parameter, copied in by assignment so that their
  // buffers are reused from one request to the next; and the phrase being built, swapped
  // with the label's text (see Say). A steady game says its lines without allocating.
  Dialogue current_;
  std::string currentParam_;
  std::string phrase_;
};

}  // namespace woolisaurs
