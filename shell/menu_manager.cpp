/*
 * Runs the menu's showing and dismissal as immediate steps plus one delayed call each: the first
 * enables the activity buttons, the second deactivates the whole object.
 */
#include "shell/menu_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "shell/button_3d.h"
#include "shell/dialogue_manager.h"

namespace woolisaurs {

void MenuManager::SetButtonsActive(bool active) {
  for (Button3D* b : {gameButton1, gameButton2, gameButton3}) {
    if (b) b->isActive = active;
  }
}

void MenuManager::ActiveMenu() {
  gameObject()->SetActive(true);
  SetButtonsActive(false);
  Invoke("ActiveButtons", timeToActiveButtons, [this] { ActiveButtons(); });
  DialogueManager::SetDialogueText(dialogueOpen);
}

void MenuManager::ActiveButtons() { SetButtonsActive(true); }

void MenuManager::DismissMenu(float time) {
  // A choice made before the buttons were enabled must not see them enabled mid-dismissal.
  CancelInvoke("ActiveButtons");
  // Still needed when the delayed call has already run, since cancelling it then changes nothing.
  SetButtonsActive(false);
  if (anim) anim->SetTrigger("Dismiss");
  // The object stays active until then, which leaves the animation time to play.
  Invoke("Dismiss", time, [this] { Dismiss(); });
}

void MenuManager::Dismiss() { gameObject()->SetActive(false); }

}  // namespace woolisaurs
