#pragma once
// VelocyRunUIManager: the on-screen run buttons. They appear whenever the raptors stand
// ready at the start of a race or an endless run, and also when a reset sets race 1 again
// (no walk comes before it); they go when the race ends, when the T-Rex catches the
// player, and on the way back to the start menu, so that buttons that would do nothing
// are not offered.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Animator;
}

namespace woolisaurs {

class VelocyRunUIManager : public engine::Component {
 public:
  // --- scene-configured ---
  // The run buttons' panel is this controller's object; "Show" plays as it appears.
  engine::Animator* runButtonsAnim = nullptr;

  // Hides the panel, then subscribes.
  void OnEnable() override;

  void OnVelocyraptorsReadyListener();
  void OnVelocyraptorTrexReadyListener();
  void OnRaceSettedListener(int raceNumber);
  void OnRaceEndListener(bool playerWin, bool wasFinalRace, const std::vector<int>& positions);
  void OnEndlessGameEnd();
  void OnBackToMenuPressedListener();

 private:
  // Shows the panel unless it is shown: one "Show" per appearance.
  void Show();
  void Hide();
};

}  // namespace woolisaurs
