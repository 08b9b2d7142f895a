#include "velocy_run/velocyrun_velocyraptor.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "shell/game_events.h"

namespace woolisaurs {

namespace {
// Stamps that predate any run: the queue starts full and none of them counts.
constexpr float kStaleStamp = -2.0f;
// Seconds of taps counted in clicksPerSecond.
constexpr float kTapWindow = 1.0f;
}  // namespace

float VelocyrunVelocyraptor::Now() const { return static_cast<float>(time().time); }

void VelocyrunVelocyraptor::Start() {
  for (int i = 0; i < NUM_TIMES_SAVED; ++i) AddTimeStamp(kStaleStamp);
}

void VelocyrunVelocyraptor::OnEnable() {
  Velocyraptor::OnEnable();
  Listen(events::RaceManager::OnRaceStartedEvent, &VelocyrunVelocyraptor::OnRaceStartedListener);
  Listen(events::VelocyRunEndlessManager::OnEndlessGameStartToRun, &VelocyrunVelocyraptor::OnEndLessStartedListener);
  Listen(events::TRexIA::OnTRexCachedPlayer, &VelocyrunVelocyraptor::OnTRexCachedPlayerListener);
  Listen(events::VelocyRunManager::OnBackToMenuPressedEvent, &VelocyrunVelocyraptor::OnBackToMenuPressedListener);
}

void VelocyrunVelocyraptor::AddTimeStamp(float t) {
  // A full window drops its oldest stamp in place: taps never allocate.
  if (lastTimes.capacity() < NUM_TIMES_SAVED) lastTimes.reserve(NUM_TIMES_SAVED);
  while (static_cast<int>(lastTimes.size()) >= NUM_TIMES_SAVED) lastTimes.erase(lastTimes.begin());
  lastTimes.push_back(t);
}

void VelocyrunVelocyraptor::OnLeftButtonClick() {
  if (buttonToClick > 0 || !canRun) return;
  const float now = Now();
  AddTimeStamp(now);
  buttonToClick = 1;
  timeLeftClick = now;
  if (timeRightClick > 0.0f) {
    deltaTimeLastClicks = std::min(now - timeRightClick, 1.0f);
    StopSequence(resetDeltaHandle);
    resetDeltaHandle = StartSequence(ResetDeltaTimeLastClick());
  }
}

void VelocyrunVelocyraptor::OnRightButtonClick() {
  if (buttonToClick < 0 || !canRun) return;
  const float now = Now();
  buttonToClick = -1;
  timeRightClick = now;
  if (timeLeftClick > 0.0f) {
    deltaTimeLastClicks = std::min(now - timeLeftClick, 1.0f);
    StopSequence(resetDeltaHandle);
    resetDeltaHandle = StartSequence(ResetDeltaTimeLastClick());
  }
}

engine::Sequence VelocyrunVelocyraptor::ResetDeltaTimeLastClick() {
  // Climbs in a straight line from the measured interval to 1 over 0.5 s of game time.
  const float s = deltaTimeLastClicks;
  float t = 0.0f;
  while (t <= 1.0f) {
    deltaTimeLastClicks = s + (1.0f - s) * t;
    t += 2.0f * time().deltaTime;
    co_await engine::EndOfFrame{};
  }
  deltaTimeLastClicks = 1.0f;
}

void VelocyrunVelocyraptor::Update() {
  if (hasFinishRace) return;  // the base's Stop owns the speed after the line
  const float since = Now() - kTapWindow;
  clicksPerSecond =
      static_cast<float>(std::count_if(lastTimes.begin(), lastTimes.end(), [since](float s) { return s >= since; }));
  if (deltaTimeLastClicks > 0.0f) {
    currentVelocity = (1.0f - deltaTimeLastClicks) + clicksPerSecond / clicksDivisor;
  } else {
    currentVelocity = clicksPerSecond;
  }
}

engine::Sequence VelocyrunVelocyraptor::Run() {
  if (anim) anim->SetTrigger("Run");
  // A run cut short (the activity left through the pause menu, which resets nothing; the
  // raptor hidden) leaves the raptor waiting, as the back button does: taps before the next
  // start signal count for nothing, and no interval is left to speed up its start.
  engine::Finally wait([this] { ResetVelocyraptor(); });
  while (true) {
    if (!canRun) {
      wait.Dismiss();  // ended by the rules: the raptor is already waiting or halted
      if (anim) anim->SetSpeed(1.0f);
      co_return;
    }
    if (anim) anim->SetSpeed(currentVelocity);
    MoveAlongHeading(*transform(), forward, currentVelocity, time().deltaTime);
    co_await engine::EndOfFrame{};
  }
}

// A start signal puts the raptor in its running state, "finished" cleared too: a raptor that
// finished a race and left with the activity (which resets nothing) would otherwise start
// an endless run still finished, its speed no longer following the taps.
void VelocyrunVelocyraptor::OnRaceStartedListener() {
  canRun = true;
  hasFinishRace = false;
  timeRightClick = Now();
  clicksDivisor = clicksPerSecondDivisor;
  StartSequence(Run());
}

void VelocyrunVelocyraptor::OnEndLessStartedListener() {
  // Raised after the race start signal: a second Run joins the first (twice the distance).
  canRun = true;
  hasFinishRace = false;
  timeRightClick = Now();
  clicksDivisor = clicksPerSecondDivisorEndless;
  StartSequence(Run());
}

void VelocyrunVelocyraptor::OnTRexCachedPlayerListener() {
  ResetVelocyraptor();
  if (anim) anim->SetTrigger("Stop");
}

void VelocyrunVelocyraptor::OnBackToMenuPressedListener() { ResetVelocyraptor(); }

void VelocyrunVelocyraptor::ResetVelocyraptor() {
  canRun = false;
  hasFinishRace = false;
  currentVelocity = 0.0f;
  buttonToClick = 0;
  clicksPerSecond = 0.0f;
  timeRightClick = 0.0f;
  timeLeftClick = 0.0f;
  deltaTimeLastClicks = 0.0f;
  if (anim) anim->SetSpeed(1.0f);
}

}  // namespace woolisaurs
