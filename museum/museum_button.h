#pragma once
// MuseumButton: a 3D button of the Museum's rows. A touch pushes it and it stays pushed
// until another button of its row is pushed: the rows are radio groups, kept by every
// enabled button hearing every push (its own included) on MuseumButton.OnMuseumButtonTouched
// and lowering or resetting itself.
//
// Invariant (from Start on): pushedButton is active exactly when currentState is true,
// unpushedButton exactly when it is false.

#include "engine/core/component.h"
#include "shell/itoucheable.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace woolisaurs {

class MuseumManager;

class MuseumButton : public engine::Component, public IToucheable {
 public:
  // --- scene-configured ---
  engine::GameObject* pushedButton = nullptr;
  engine::GameObject* unpushedButton = nullptr;
  bool startPushed = false;  // the state at start and after every reset
  MuseumManager* museumManager = nullptr;
  engine::AudioSource* audioSource = nullptr;  // the click

  bool currentState = false;  // pushed

  void Start() override;
  void OnEnable() override;
  // A button hidden with the museum comes back in its start state; one hidden while the
  // museum stays open (camera mode) keeps its state.
  void OnDisable() override;

  // Pushes the button, acts, tells the others and clicks; a pushed button ignores touches.
  void OnTouch() override;

  // Any other button pushed releases this one; subclasses narrow that to their own row.
  virtual void OnMuseumButtonTouchedListener(MuseumButton* button);

 protected:
  // What the push does; nothing in the base.
  virtual void OnTouchedAction() {}
  void ResetButton();

 private:
  void ChangeState(bool state);
  void ShowState();
};

}  // namespace woolisaurs
