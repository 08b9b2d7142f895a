#include "velocy_run/race_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/text/rich_text_label.h"
#include "shell/game_events.h"
#include "velocy_run/race_count_down.h"
#include "velocy_run/velocy_raptor_follow_endless.h"
#include "velocy_run/velocyraptor.h"
#include "velocy_run/velocyraptor_follow.h"

namespace woolisaurs {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void RaceManager::Start() {
  ListenUntilDestroyed(events::RaceCountDown::OnCountDownEndEvent, &RaceManager::OnCountDownEndListener);
  ListenUntilDestroyed(events::VelocyraptorPositions::OnVelocyraptorsReadyEvent,
                       &RaceManager::OnVelocyraptorsReadyListener);
  ListenUntilDestroyed(events::VelocyRunManager::OnNextRacePressedEvent, &RaceManager::OnNextRacePressedListener);
  raceTime = 0.0f;
}

void RaceManager::StartRaceGame() {
  raceStarted = false;
  raceEnded = false;
  numVelocyraptorsArrived = 0;
  raceNumber = 0;
  raceTime = 0.0f;
  if (playerFollow) playerFollow->SetEnabled(true);
  if (playerFollowEndless) playerFollowEndless->SetEnabled(false);
  SetShown(podium, false);
  SetShown(finisLine, true);
  if (raceNumberText) {
    raceNumberText->SetText(FIRST_RACE_TITLE);
    raceNumberText->gameObject()->SetActive(true);
  }
  events::RaceManager::OnRaceGameStartedEvent.Raise();
}

void RaceManager::OnVelocyraptorsReadyListener() {
  if (raceNumberText) raceNumberText->gameObject()->SetActive(false);
  NextRace();
}

void RaceManager::OnNextRacePressedListener() { StartSequence(ShowRaceNumberTitle()); }

void RaceManager::OnCountDownEndListener() { StartRace(); }

void RaceManager::NextRace() {
  raceNumber += 1;
  SetRace();
  StartSequence(StartCountdown());
}

void RaceManager::SetRace() {
  raceStarted = false;
  raceEnded = false;
  numVelocyraptorsArrived = 0;
  raceTime = 0.0f;
  isPlayerWinner = false;
  StopRaceClock();
  positionsByIndex = std::vector<int>(NUM_RACERS, 0);
  SetShown(podium, false);
  if (lineHiddenByPodium) SetShown(finisLine, true);
  lineHiddenByPodium = false;
  events::RaceManager::OnRaceSettedEvent.Raise(raceNumber);
}

void RaceManager::ResetRace() {
  raceNumber = 1;
  SetRace();
  StartSequence(StartCountdown());
}

void RaceManager::EndGame() {
  SetShown(finisLine, false);
  SetShown(podium, false);
  lineHiddenByPodium = false;
  raceStarted = false;
  raceEnded = false;
  isPlayerWinner = false;
  numVelocyraptorsArrived = 0;
  raceNumber = 0;
  raceTime = 0.0f;
  // Besides the clock, a race still waiting for its countdown, a countdown under way, a
  // coming title and a pending podium would otherwise start or show in the start menu.
  StopAllSequences();
  raceClockHandle = {};
  if (countDown) countDown->StopCountDown();
  // The walk that would have hidden the coming race's title is stopped too.
  if (raceNumberText) raceNumberText->gameObject()->SetActive(false);
}

void RaceManager::StartRace() {
  events::RaceManager::OnRaceStartedEvent.Raise();
  StartRaceClock();
}

void RaceManager::OnFinishLineEnter(engine::Collider& other) {
  if (!raceStarted) return;
  Velocyraptor* racer = other.gameObject()->GetComponentInParent<Velocyraptor>();
  if (!racer) return;
  if (!racer->HasReachedAllPathPoints()) return;
  if (racer->HasFinishRace()) return;
  // A fifth arrival cannot happen while every racer is counted once, but a scene with
  // more racers than places must not write past the array.
  if (numVelocyraptorsArrived >= NUM_RACERS) return;
  if (numVelocyraptorsArrived == 0 && racer->velocyraptorID == 1) isPlayerWinner = true;
  positionsByIndex[static_cast<std::size_t>(numVelocyraptorsArrived)] = racer->velocyraptorID - 1;
  numVelocyraptorsArrived += 1;
  racer->FinishLaneReached();
  events::RaceManager::OnVelocyraptorFInishEvent.Raise(racer, numVelocyraptorsArrived, raceTime);
  if (numVelocyraptorsArrived == NUM_RACERS) EndRace();
}

void RaceManager::EndRace() {
  raceEnded = true;
  StopRaceClock();
  const bool wasFinalRace = raceNumber >= NUM_RACES;
  if (wasFinalRace) StartSequence(ShowPodium(PODIUM_DELAY));
  events::RaceManager::OnRaceEndEvent.Raise(isPlayerWinner, wasFinalRace, positionsByIndex);
}

void RaceManager::StartRaceClock() {
  if (IsSequenceRunning(raceClockHandle)) return;
  raceClockHandle = StartSequence(RaceClock());
}

void RaceManager::StopRaceClock() {
  StopSequence(raceClockHandle);
  raceClockHandle = {};
}

engine::Sequence RaceManager::StartCountdown() {
  co_await engine::WaitSeconds{timeToStartCountDown};
  raceStarted = true;
  if (countDown) countDown->StartCountDown();
}

engine::Sequence RaceManager::RaceClock() {
  // Once per frame from the frame of the start signal; NextFrame rather than EndOfFrame,
  // since an end-of-frame wait begun during the frame's sequences would resume in that
  // same frame and count its time twice.
  while (!raceEnded) {
    raceTime += time().deltaTime;
    co_await engine::NextFrame{};
  }
}

engine::Sequence RaceManager::ShowPodium(float delay) {
  co_await engine::WaitSeconds{delay};
  SetShown(podium, true);
  // The line's pole stands between the player and the podium's top step: the series is
  // over, so the line goes while the podium stands, and comes back with the next race.
  if (finisLine && finisLine->activeSelf()) {
    SetShown(finisLine, false);
    lineHiddenByPodium = true;
  }
}

engine::Sequence RaceManager::ShowRaceNumberTitle() {
  co_await engine::WaitSeconds{TITLE_DELAY};
  if (!raceNumberText) co_return;
  if (raceNumber <= 2) {
    raceNumberText->SetText(raceNumberTitle + " " + std::to_string(raceNumber + 1));
  } else if (raceNumber == 3) {
    raceNumberText->SetText(raceSemifinalTitle);
  } else {
    raceNumberText->SetText(raceFinalTitle);
  }
  raceNumberText->gameObject()->SetActive(true);
}

}  // namespace woolisaurs
