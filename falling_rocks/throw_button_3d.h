#pragma once
// ThrowButton3D: one of Falling Rocks' buttons, which the player shoots instead of
// touching. A projectile hit makes it act by its function (StartGame, ResetGame, or
// BackToMenu 1.5 s later) and burst; while the burst shows, further hits do nothing.

#include "engine/core/component.h"
#include "shell/game_index.h"

namespace engine {
class AudioSource;
}

namespace woolisaurs {

class GameManager;
class Manager;

class ThrowButton3D : public engine::Component {
 public:
  // Seconds between a hit on the back button and the return to the menu.
  static constexpr float DELAY_BACK_TO_MENU = 1.5f;

  // --- scene-configured ---
  Manager* manager = nullptr;          // receives StartGame / ResetGame
  GameManager* gameManager = nullptr;  // receives GoBackToMenu
  ButtonID function = ButtonID::StartGame;
  engine::GameObject* particles = nullptr;     // the burst
  engine::GameObject* mesh = nullptr;          // the visible button
  engine::AudioSource* audioSource = nullptr;  // the burst's sound

  // The button still reacts to hits.
  bool isActive = true;

  // Each time the button is shown it is whole again.
  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // The burst: stop reacting, hide the model, show the particles, play the sound.
  void DestroyButton();

 private:
  void ResetButton();
  void GoBackToMenu();
};

}  // namespace woolisaurs
