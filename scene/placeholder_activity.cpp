/*
 * Swaps the start label and the guide's line on opening and on start, so reopening also undoes the
 * label StartGame left.
 */
#include "scene/placeholder_activity.h"

#include "engine/ui/ui_text.h"
#include "shell/dialogue_manager.h"

namespace woolisaurs {

void PlaceholderActivity::OpenGame() {
  if (startLabel) startLabel->SetText(startText);
  DialogueManager::SetDialogueText(dialogueOnOpen);
}

void PlaceholderActivity::StartGame() {
  Manager::StartGame();
  if (startLabel) startLabel->SetText(comingSoonText);
  DialogueManager::SetDialogueText(dialogueComingSoon);
}

}  // namespace woolisaurs
