#pragma once
// VelocyRunEndlessManager: endless mode. The player's raptor runs alone round its endless
// path chased by the T-Rex, after the same countdown as a race; a survival clock counts
// the game time from the start signal and shows it with one decimal until the T-Rex
// catches the raptor. The run's moments are announced on its four channels.
//
// Its listeners act only between StartEndlessGame and EndGame: a start listens (again, which
// never doubles a listener), EndGame stops them reacting, and disabling the component ends
// them. There is never more than one survival clock.

#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class RichTextLabel;
}

namespace woolisaurs {

class RaceCountDown;
class VelocyraptorFollow;
class VelocyRaptorFollowEndless;

class VelocyRunEndlessManager : public engine::Component {
 public:
  // Seconds from the start signal to the survival clock's label appearing.
  static constexpr float SHOW_TIMER_DELAY = 2.0f;

  // --- scene-configured ---
  VelocyraptorFollow* playerFollow = nullptr;                // disabled in endless mode
  VelocyRaptorFollowEndless* playerFollowEndless = nullptr;  // enabled in endless mode
  RaceCountDown* countDown = nullptr;
  engine::RichTextLabel* timerCountText = nullptr;
  // The label reads clockBefore, the seconds with one decimal, clockAfter ("Tiempo: ",
  // " s"): a bare number did not say what it counts.
  std::string clockBefore, clockAfter;

  // From the start signal until caught, reset or ended.
  bool isRunning = false;
  // The T-Rex caught the player in this run; it stops the survival clock.
  bool hasCached = false;
  // Seconds of game time since the current run's start signal.
  float timeSurvived = 0.0f;
  // Between StartEndlessGame and EndGame: the three listeners react.
  bool isListening = false;

  void StartEndlessGame();
  // A new run at once: the staging puts the figures back and the countdown begins.
  void ResetEndlessGame();
  void EndGame();

  void OnVelocyraptorTrexReadyListener();
  void OnCountDownEndListener();
  void OnTRexCachedPlayerListener();

 private:
  void StopSurvivalClock();
  engine::Sequence CountTimeSurvived();
  engine::Sequence ShowTimeCounter();

  // The label's text, rebuilt in place every frame.
  std::string clockText;
  engine::SequenceHandle clockHandle;
  engine::SequenceHandle showTimerHandle;
};

}  // namespace woolisaurs
