#pragma once
// MenuManager: the 3D main menu on the image target. It shows the menu with its activity
// buttons held back for a moment, has the guide say the opening line, and plays the
// dismissal when an activity is chosen.

#include "engine/core/component.h"
#include "shell/dialogue.h"

namespace engine {
class Animator;
}

namespace woolisaurs {

class Button3D;

class MenuManager : public engine::Component {
 public:
  // --- scene-configured ---
  engine::Animator* anim = nullptr;  // has the trigger "Dismiss"
  Button3D* gameButton1 = nullptr;   // MenuGame1, Falling Rocks
  Button3D* gameButton2 = nullptr;   // MenuGame2, Ancient Painter
  Button3D* gameButton3 = nullptr;   // MenuGame3, VelocyRun
  // Seconds between showing the menu and enabling its three activity buttons.
  float timeToActiveButtons = 0.0f;
  Dialogue dialogueOpen;  // said each time the menu is shown

  // Shows the menu (the session's ActiveMenu).
  void ActiveMenu();
  // Plays the dismissal and hides the menu `time` seconds of game time later.
  void DismissMenu(float time);

 private:
  void ActiveButtons();
  void Dismiss();
  void SetButtonsActive(bool active);
};

}  // namespace woolisaurs
