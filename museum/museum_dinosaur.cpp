/*
 * Plays named animation states on the exhibit's model and hands its line to the dialogue whenever
 * it is enabled.
 */
#include "museum/museum_dinosaur.h"

#include "engine/anim/animator.h"
#include "shell/dialogue_manager.h"

namespace woolisaurs {

void MuseumDinosaur::showAnimation(std::string_view animation) {
  if (anim) anim->Play(animation);
}

void MuseumDinosaur::OnEnable() { DialogueManager::SetDialogueText(onShowDialogue); }

}  // namespace woolisaurs
