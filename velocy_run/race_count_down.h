#pragma once
// RaceCountDown: the whole-second countdown before a race or an endless run. It shows
// secondsToCount, ..., 1 a second apart on its label, then the start signal, and raises
// RaceCountDown.OnCountDownEndEvent at the moment the signal appears.

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

namespace woolisaurs {

class RaceCountDown : public engine::Component {
 public:
  // Seconds the start-signal display stays after the count reaches zero.
  static constexpr float GO_DISPLAY_SECONDS = 3.5f;

  // --- scene-configured ---
  // First number shown; 0 or less gives the start signal at once.
  int secondsToCount = 3;
  engine::RichTextLabel* counterText = nullptr;
  engine::GameObject* goDisplay = nullptr;

  // Hides the label and the start signal.
  void Start() override;

  // Starts a count. A count started while another runs replaces it, so a start signal is
  // never given twice for one count.
  void StartCountDown();
  // Ends a count under way without its start signal and hides the number and the signal:
  // a run left during its countdown must not start in the start menu.
  void StopCountDown();

 private:
  engine::Sequence CountDown();
  engine::SequenceHandle countDownHandle;
};

}  // namespace woolisaurs
