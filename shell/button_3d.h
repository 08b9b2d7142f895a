#pragma once
// Button3D: a push button standing in the scene. A touch reports its function to the
// controller it is wired to, plays its click and, if it is pressable, shows its pressed
// model for 0.3 s of game time during which it ignores touches.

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

  // The button accepts touches. Other parts switch it directly.
  bool isActive = true;

  void OnTouch() override;

 private:
  engine::Sequence PressButton();
};

}  // namespace woolisaurs
