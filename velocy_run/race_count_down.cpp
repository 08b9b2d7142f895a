/*
 * Runs the countdown as one sequence, whose handle lets a restart or a stop cancel it. Both
 * displays are optional: without them the count keeps its timing and still raises the end event.
 */
#include "velocy_run/race_count_down.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/text/rich_text_label.h"
#include "shell/game_events.h"

namespace woolisaurs {

namespace {
void SetShown(engine::Component* component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void RaceCountDown::Start() {
  SetShown(counterText, false);
  SetShown(goDisplay, false);
}

void RaceCountDown::StartCountDown() {
  StopSequence(countDownHandle);
  countDownHandle = StartSequence(CountDown());
}

void RaceCountDown::StopCountDown() {
  StopSequence(countDownHandle);
  countDownHandle = {};
  // A sequence stopped during a wait never reaches its own hiding steps, so both displays are
  // hidden here.
  SetShown(counterText, false);
  SetShown(goDisplay, false);
}

engine::Sequence RaceCountDown::CountDown() {
  SetShown(counterText, true);
  SetShown(goDisplay, false);
  for (int s = secondsToCount; s >= 1; --s) {
    if (counterText) counterText->SetText(std::to_string(s));
    co_await engine::WaitSeconds{1.0f};
  }
  SetShown(counterText, false);
  SetShown(goDisplay, true);
  // With secondsToCount 3 the loop waits three times, so this comes about 3 s after the start,
  // while the signal still has its 3.5 s to show.
  events::RaceCountDown::OnCountDownEndEvent.Raise();
  co_await engine::WaitSeconds{GO_DISPLAY_SECONDS};
  SetShown(goDisplay, false);
}

}  // namespace woolisaurs
