#pragma once
// Manager: the controller of an activity (and, as GameManager, of the session). Every
// activity goes through OpenGame, StartGame, ResetGame and EndGame, driven by the session
// and by the activity's own buttons.

#include "engine/core/component.h"
#include "shell/game_events.h"
#include "shell/game_index.h"

namespace woolisaurs {

class Manager : public engine::Component {
 public:
  // The activity this controller runs; scene-configured.
  GameIndex gameIndex = GameIndex::None;

  // A 3D button wired to this controller was touched.
  virtual void OnButtonTouched(ButtonID /*buttonID*/) {}
  // The session opened this activity (after the menu's dismissal).
  virtual void OpenGame() {}
  // The activity's game starts: raises Manager.OnGameStartedEvent with gameIndex.
  virtual void StartGame() { events::Manager::OnGameStartedEvent.Raise(gameIndex); }
  virtual void ResetGame() {}
  // The session is going back to the menu.
  virtual void EndGame() {}
};

}  // namespace woolisaurs
