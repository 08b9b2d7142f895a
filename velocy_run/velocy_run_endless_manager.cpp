/*
 * Runs endless mode as a chain of events. StartEndlessGame swaps the player's followers and starts
 * listening; the ready signal then starts the countdown, its end starts the survival clock and the
 * run, and the T-Rex's catch stops both. ResetEndlessGame clears the run but keeps listening,
 * while EndGame also makes the listeners ignore what follows.
 */
#include "velocy_run/velocy_run_endless_manager.h"

#include "engine/core/game_object.h"
#include "engine/text/rich_text_label.h"
#include "shell/game_events.h"
#include "velocy_run/race_count_down.h"
#include "velocy_run/seconds_text.h"
#include "velocy_run/velocy_raptor_follow_endless.h"
#include "velocy_run/velocyraptor_follow.h"

namespace woolisaurs {

namespace {
void SetLabelShown(engine::RichTextLabel* label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}
}  // namespace

void VelocyRunEndlessManager::StartEndlessGame() {
  if (playerFollow) playerFollow->SetEnabled(false);
  if (playerFollowEndless) playerFollowEndless->SetEnabled(true);
  // Listening again to a held pair ends it first, so a second start never doubles one, and
  // puts it after the series' listener on the countdown.
  Listen(events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent,
         &VelocyRunEndlessManager::OnVelocyraptorTrexReadyListener);
  Listen(events::RaceCountDown::OnCountDownEndEvent, &VelocyRunEndlessManager::OnCountDownEndListener);
  Listen(events::TRexIA::OnTRexCachedPlayer, &VelocyRunEndlessManager::OnTRexCachedPlayerListener);
  isListening = true;
  SetLabelShown(timerCountText, false);
  // Raised last, so a ready signal sent in direct answer already finds the listeners in place and
  // isListening set.
  events::VelocyRunEndlessManager::OnEndlessGameStarted.Raise();
}

void VelocyRunEndlessManager::OnVelocyraptorTrexReadyListener() {
  if (!isListening) return;
  timeSurvived = 0.0f;
  if (countDown) countDown->StartCountDown();
}

void VelocyRunEndlessManager::OnCountDownEndListener() {
  if (!isListening) return;
  isRunning = true;
  // Stopping before starting keeps to one clock even if the countdown's end arrives twice.
  StopSurvivalClock();
  clockHandle = StartSequence(CountTimeSurvived());
  events::VelocyRunEndlessManager::OnEndlessGameStartToRun.Raise();
}

void VelocyRunEndlessManager::OnTRexCachedPlayerListener() {
  if (!isListening) return;
  isRunning = false;
  // Ends the clock's loop at its next check. timeSurvived is kept, as the guide reads it during
  // the event below.
  hasCached = true;
  events::VelocyRunEndlessManager::OnEndlessGameEnd.Raise();
}

// Clears hasCached before the event, since a clock started while it is still set would end without
// counting.
void VelocyRunEndlessManager::ResetEndlessGame() {
  SetLabelShown(timerCountText, false);
  isRunning = false;
  hasCached = false;
  timeSurvived = 0.0f;
  StopSurvivalClock();
  events::VelocyRunEndlessManager::OnEndlessGameReseted.Raise();
}

void VelocyRunEndlessManager::EndGame() {
  SetLabelShown(timerCountText, false);
  isRunning = false;
  hasCached = false;
  timeSurvived = 0.0f;
  StopSurvivalClock();
  // A run left during its countdown must not start in the start menu.
  if (countDown) countDown->StopCountDown();
  if (playerFollowEndless) playerFollowEndless->SetEnabled(false);
  isListening = false;
}

// Stops the pending label wait too; otherwise it could show the label again after a reset had
// hidden it.
void VelocyRunEndlessManager::StopSurvivalClock() {
  StopSequence(clockHandle);
  StopSequence(showTimerHandle);
  clockHandle = {};
  showTimerHandle = {};
}

engine::Sequence VelocyRunEndlessManager::CountTimeSurvived() {
  showTimerHandle = StartSequence(ShowTimeCounter());
  // Once per frame from the frame of the start signal (see RaceManager's race clock).
  while (!hasCached) {
    // At 12.34 s the label's number reads "12.3".
    timeSurvived += time().deltaTime;
    if (timerCountText) {
      clockText.assign(clockBefore);
      clockText += SecondsText(timeSurvived, 1);
      clockText += clockAfter;
      timerCountText->SetText(clockText);
    }
    co_await engine::NextFrame{};
  }
}

engine::Sequence VelocyRunEndlessManager::ShowTimeCounter() {
  co_await engine::WaitSeconds{SHOW_TIMER_DELAY};
  SetLabelShown(timerCountText, true);
}

}  // namespace woolisaurs
