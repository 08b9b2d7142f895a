#include "museum/museum_button.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "museum/museum_manager.h"
#include "shell/game_events.h"

namespace woolisaurs {

void MuseumButton::Start() { ResetButton(); }

void MuseumButton::OnEnable() {
  // A pointer to the virtual listener: each row hears the push through its own override.
  Listen(events::MuseumButton::OnMuseumButtonTouched, &MuseumButton::OnMuseumButtonTouchedListener);
}

void MuseumButton::OnDisable() {
  // Hidden while the museum stays open (camera mode hides the rows), a button keeps its
  // state: reset, the dinosaur row would come back showing the T-Rex chosen under another
  // exhibit. Hidden with the museum, it comes back in its start state.
  if (museumManager && museumManager->gameObject()->activeInHierarchy()) return;
  ResetButton();
}

void MuseumButton::OnTouch() {
  if (currentState) return;
  ChangeState(true);
  OnTouchedAction();
  events::MuseumButton::OnMuseumButtonTouched.Raise(this);
  if (audioSource) audioSource->Play();
}

void MuseumButton::OnMuseumButtonTouchedListener(MuseumButton* button) {
  if (button != this) ChangeState(false);
}

void MuseumButton::ResetButton() {
  currentState = startPushed;
  ShowState();
}

void MuseumButton::ChangeState(bool state) {
  if (currentState == state) return;
  currentState = state;
  ShowState();
}

void MuseumButton::ShowState() {
  if (pushedButton) pushedButton->SetActive(currentState);
  if (unpushedButton) unpushedButton->SetActive(!currentState);
}

}  // namespace woolisaurs
