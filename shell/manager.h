#pragma once
// Manager: the controller of an activity (and, as GameManager, of the session). Every
// activity goes through OpenGame, StartGame, ResetGame and EndGame, driven by the session
// and by the activity's own buttons.
//
// The contract between the session (GameManager) and an activity's controller:
// - Before the scene loads, the activity builds everything it shows under its root
//   (ImageTarget/<Activity>) and its screen controls on its panel
//   (Canvas/GamesUI/<Activity>, which the shell gives it holding only the title). Both are
//   inactive until the activity opens; the controller usually sits on the root, so its
//   Awake and OnEnable come with the first opening.
// - Opening, after a touch on its menu button: the session dismisses the menu and waits
//   its dismissal time (timeToStartGame), then switches the root on, calls OpenGame and
//   raises GameManager.OnGameOpenedEvent, on which the screen UI shows the panel, the
//   music and the props change and a first-game tutorial may open over the activity.
// - StartGame: called by the activity's own start control, never by the session. It must
//   raise Manager.OnGameStartedEvent (an override calls Manager::StartGame): scoreboards
//   reset on it, and it clears the activity's first-game tutorial flag, so an activity
//   that never raises it shows its tutorial again at every opening.
// - ResetGame and the activity's other buttons follow its own rules; the session never
//   calls them.
// - Leaving, by a back-to-menu button or the pause menu: GoBackToMenu raises
//   GameManager.OnBackToMenuEvent, calls EndGame, switches the root off, puts the time
//   scale back to 1 and shows the menu on the next frame. EndGame runs while the root is
//   still on; switching it off then ends every sequence and delayed call on it.
// - Pause sets the time scale to 0: the activity's sequences, which wait in game time,
//   stand still, and touches are still read.
// The activity owns what is under its root, its panel's children and its sequences. The
// session owns the root's and the panel's active flags, the menu, the props, the music and
// the tutorials; an activity that switches its own root (an OpenGame that makes its object
// active) does what the session has just done, which changes nothing.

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
  // The session opened this activity (after the menu's dismissal), its root just switched on.
  virtual void OpenGame() {}
  // The activity's game starts: raises Manager.OnGameStartedEvent with gameIndex.
  virtual void StartGame() { events::Manager::OnGameStartedEvent.Raise(gameIndex); }
  virtual void ResetGame() {}
  // The session is going back to the menu; the root is switched off right after. The
  // session calls it on the activity whose opening began last, so it may come before
  // OpenGame did.
  virtual void EndGame() {}
};

}  // namespace woolisaurs
