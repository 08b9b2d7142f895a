#pragma once
// VelocyrunVelocyraptor: the player's raptor, run by tapping the left and right run buttons
// alternately. Its speed is worked out every frame from the left taps of the last second
// (divided by the mode's divisor) and from how short the last alternation was; the second
// term fades within 0.5 s of a tap. A second tap of the same button is ignored.
//
// Times are game-clock seconds, so they stand still while paused. In endless mode both
// start signals arrive (race first): two Run sequences move the raptor side by side, so it
// covers twice the distance its speed gives. That is how endless mode is tuned.

#include <vector>

#include "velocy_run/velocyraptor.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class VelocyrunVelocyraptor : public Velocyraptor {
 public:
  // The most tap stamps kept.
  static constexpr int NUM_TIMES_SAVED = 20;

  // --- scene-configured ---
  float clicksPerSecondDivisor = 5.0f;         // race mode
  float clicksPerSecondDivisorEndless = 5.0f;  // endless mode
  engine::GameObject* forward = nullptr;       // heading reference: travels along its -right

  // --- state ---
  float clicksDivisor = 5.0f;  // the divisor in force, chosen at the start signal
  // 0 either button may follow; 1 after a left tap (only right); -1 after a right (only left).
  int buttonToClick = 0;
  std::vector<float> lastTimes;  // game-clock stamps of accepted left taps, oldest first, <= 20
  float clicksPerSecond = 0.0f;
  float timeRightClick = 0.0f;       // last accepted right tap, or the start signal
  float timeLeftClick = 0.0f;        // last accepted left tap
  float deltaTimeLastClicks = 0.0f;  // 0..1: the last alternation interval, climbing back to 1

  void Start() override;
  void Update() override;
  void OnEnable() override;

  // Wired to the screen's run buttons.
  void OnLeftButtonClick();
  void OnRightButtonClick();
  void OnJumpButtonClick() {}

  void OnRaceStartedListener();
  void OnEndLessStartedListener();
  void OnTRexCachedPlayerListener();
  void OnBackToMenuPressedListener();

 protected:
  // Does not call the base: it also clears the tap state (not the stamps).
  void ResetVelocyraptor() override;

 private:
  void AddTimeStamp(float t);
  float Now() const;
  engine::Sequence ResetDeltaTimeLastClick();
  engine::Sequence Run();

  engine::SequenceHandle resetDeltaHandle{};
};

}  // namespace woolisaurs
