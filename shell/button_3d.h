#pragma once
// Button3D: a push button standing in the scene. A touch reports its function to the
// controller it is wired to, plays its click and, if it is pressable, shows its pressed
// model for 0.3 s of game time during which it ignores touches. A press cut short (the
// button hidden or disabled mid-press) releases the button at once, so a button is never
// left pressed and dead.

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "shell/game_index.h"
#include "shell/itoucheable.h"

namespace engine {
class AudioSource;
}

namespace woolisaurs {

class Manager;

class Button3D : public engine::Component, public IToucheable {
 public:
  // --- scene-configured ---
  ButtonID buttonID = ButtonID::MenuGame1;
  Manager* manager = nullptr;
  bool isPressionable = true;
  engine::GameObject* pressedButton = nullptr;  // the model in its pressed pose
  engine::GameObject* normalButton = nullptr;   // the model in its released pose
  engine::AudioSource* audioSource = nullptr;   // the click

  // The button accepts touches. Other parts switch it directly; a press sets it back to
  // true 0.3 s later whatever they set meanwhile.
  bool isActive = true;
  // Held by the 3D menu the button stands in while that menu leaves and until it is shown
  // again: the button ignores touches whatever its press does with isActive, so a double
  // tap on a leaving menu acts once. Cleared when the button is shown again (OnEnable).
  bool isLocked = false;

  // A touch now would act: active, not locked, and live in the scene.
  bool TakesTouches() const;
  // Locks or frees every Button3D in `root`'s tree (root included, hidden ones too).
  static void LockAll(engine::GameObject* root, bool locked);

  void OnEnable() override;
  void OnTouch() override;

 private:
  engine::Sequence PressButton();
  // The released pose: normal model shown, pressed one hidden, active again.
  void Release();
};

}  // namespace woolisaurs
