/*
 * Speaks one dialogue at a time through static calls that act on the live instance. A request
 * stops whatever is running, copies the dialogue and its parameter into that instance and starts a
 * sequence that brings the box in if needed. That sequence then formats each phrase, hands it to
 * the label and starts a second sequence to uncover its characters. Awake must have run before a
 * request can have an effect.
 */
#include "shell/dialogue_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/text_label_3d.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "shell/game_events.h"

namespace woolisaurs {

void DialogueManager::Awake() {
  dialogueText = Text;
  instance = this;
  if (dialogueBox) dialogueBox->SetActive(false);
}

void DialogueManager::OnEnable() {
  Listen(events::MuseumCameraMode::OnCameraModeMuseumStateChanged,
         &DialogueManager::OnCameraModeMuseumStateChangedListener);
}

void DialogueManager::OnDestroy() {
  // A manager that woke later has already taken over the statics, so an older one being destroyed
  // must leave them alone.
  if (instance == this) {
    instance = nullptr;
    dialogueText = nullptr;
    isShowing = false;
  }
}

void DialogueManager::SetDialogueText(const Dialogue& dialogue) { Request(dialogue, nullptr); }

void DialogueManager::SetDialogueText(const Dialogue& dialogue, std::string_view param) {
  const std::string safe = engine::EscapeRichText(param);
  // The pointer to the local string is enough because Request copies the text before it returns.
  Request(dialogue, &safe);
}

void DialogueManager::SetDialogueText(const Dialogue& dialogue, const RichTextParam& param) {
  Request(dialogue, &param.text);
}

void DialogueManager::Request(const Dialogue& dialogue, const std::string* param) {
  // A request made while the manager is disabled is dropped, not queued.
  if (!instance || !instance->isActiveAndEnabled()) return;
  instance->StopAllSequences();
  instance->current_ = dialogue;
  // With no parameter the previous one stays stored, but SetDialogue then passes null and it is
  // never inserted.
  if (param) instance->currentParam_ = *param;
  instance->StartSequence(SetDialogue(param != nullptr));
}

engine::Sequence DialogueManager::SetDialogue(bool hasParam) {
  // Held by the instance this runs on: a later request stops this sequence before it
  // replaces them.
  DialogueManager* self = instance;
  const Dialogue& dialogue = self->current_;
  const std::string& param = self->currentParam_;
  if (dialogueText) {
    instance->phrase_.clear();
    dialogueText->SwapText(instance->phrase_);  // emptied, both buffers kept
  }
  // A request that interrupts a visible box skips the entrance and its 0.7 s wait.
  if (!isShowing) {
    isShowing = true;
    if (instance->dialogueBox) instance->dialogueBox->SetActive(true);
    if (instance->dialogueBoxAnim) instance->dialogueBoxAnim->SetTrigger("Show");
    co_await engine::WaitSeconds{0.7f};
  }
  const int count = static_cast<int>(dialogue.phrases.size());
  for (int i = 0; i < count; ++i) {
    const int pick = dialogue.random ? engine::Random::Range(0, count) : i;
    Say(dialogue.phrases[static_cast<std::size_t>(pick)], hasParam ? &param : nullptr);
    // Pauses go by position, even when the phrase was picked at random. With three phrases and
    // pauses {2, 3}, phrases start at 0, 2 and 5 s, and with timeToHide 4 the box goes out at 9 s.
    if (i < static_cast<int>(dialogue.timeBetweenPhrases.size())) {
      co_await engine::WaitSeconds{dialogue.timeBetweenPhrases[static_cast<std::size_t>(i)]};
    }
  }
  // isShowing stays true here, so the next request reuses the box without "Show".
  if (dialogue.permanent) co_return;
  co_await engine::WaitSeconds{dialogue.timeToHide};
  if (instance->dialogueBoxAnim) instance->dialogueBoxAnim->SetTrigger("Out");
  isShowing = false;
}

std::string DialogueManager::FormatPhrase(std::string_view phrase, const std::string* param) {
  std::string out;
  FormatPhraseInto(phrase, param, out);
  return out;
}

void DialogueManager::FormatPhraseInto(std::string_view phrase, const std::string* param, std::string& out) {
  out.clear();
  out.reserve(phrase.size() + (param ? param->size() : 0));
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    const char c = phrase[i];
    // Doubled braces are tested before the placeholder: with the parameter "Ana", "{{0}} {0}"
    // becomes "{0} Ana".
    if (c == '{' && i + 1 < phrase.size() && phrase[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < phrase.size() && phrase[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (param && phrase.substr(i, 3) == "{0}") {
      out += *param;  // inserted once: never scanned for placeholders again
      i += 2;
    } else {
      out += c;
    }
  }
}

void DialogueManager::Say(const std::string& text, const std::string* param) {
  std::string& shown = instance->phrase_;
  // Room for any of the guide's lines with a name in it, so neither buffer grows again
  // after its first line.
  constexpr std::size_t kLineCapacity = 256;
  shown.reserve(kLineCapacity);
  FormatPhraseInto(text, param, shown);
  // The observer must run before the swap, while `shown` still holds the new phrase.
  if (sayObserver) sayObserver(shown);
  if (dialogueText) dialogueText->SwapText(shown);  // `shown` now holds the old text's buffer
  instance->StartSequence(RevealText());
}

engine::Sequence DialogueManager::RevealText() {
  engine::TextLabel3D* label = dialogueText;
  if (!label) co_return;
  // Characters of the text as written, markup included: the reveal runs on past the last
  // visible character for as many steps as the tags are long.
  const int length = engine::utf8::Length(label->text());
  label->SetMaxVisibleCharacters(0);
  // One character per step: a 50-character phrase is fully uncovered after 49 waits, about 1.96 s.
  while (label->maxVisibleCharacters() < length) {
    label->SetMaxVisibleCharacters(label->maxVisibleCharacters() + 1);
    co_await engine::WaitSeconds{0.04f};
  }
}

void DialogueManager::OnCameraModeMuseumStateChangedListener(bool state) {
  if (dialogueBox) dialogueBox->SetActive(!state);
  if (speaker) speaker->SetActive(!state);
}

}  // namespace woolisaurs
