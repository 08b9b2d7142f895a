#pragma once
// VelocyRunEndlessManager: endless mode. The player's raptor runs alone round its endless
// path chased by the T-Rex, after the same countdown as a race; a survival clock counts
// the game time from the start signal and shows it with one decimal until the T-Rex
// catches the raptor. The run's moments are announced on its four channels.
//
// Its listeners are subscribed only between StartEndlessGame and EndGame; a start always
// unsubscribes first, so no listener is ever subscribed twice. There is never more than
// one survival clock.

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
  VelocyraptorFollow* playerFollow = nullptr;               // disabled in endless mode
  VelocyRaptorFollowEndless* playerFollowEndless = nullptr;  // enabled in endless mode
  RaceCountDown* countDown = nullptr;
  engine::RichTextLabel* timerCountText = nullptr;

  // From the start signal until caught, reset or ended.
  bool isRunning = false;
  // The T-Rex caught the player in this run; it stops the survival clock.
  bool hasCached = false;
  // Seconds of game time since the current run's start signal.
  float timeSurvived = 0.0f;

  // Unsubscribes: a scene torn down in endless mode must leave no freed listener behind.
  void OnDestroy() override;

  void StartEndlessGame();
  // A new run at once: the staging puts the figures back and the countdown begins.
  void ResetEndlessGame();
  void EndGame();

  void OnVelocyraptorTrexReadyListener();
  void OnCountDownEndListener();
  void OnTRexCachedPlayerListener();

 private:
  void Subscribe();
  void Unsubscribe();
  void StopSurvivalClock();
  engine::Sequence CountTimeSurvived();
  engine::Sequence ShowTimeCounter();

  engine::SequenceHandle clockHandle;
  engine::SequenceHandle showTimerHandle;
};

}  // namespace woolisaurs
