#pragma once
// RaceManager: the race series. It keeps the series' state (race number, arrivals, the
// race clock, the winner), shows each race's title, starts each race's countdown, records
// arrivals at the finish line and ends each race at the fourth; after the fifth race it
// shows the podium. A race is the player's when the player's raptor (velocyraptorID 1) is
// the first to cross the line.
//
// Its listeners are subscribed at Start and stay until it is destroyed: they hold in endless
// mode and while the activity is closed, and being first on the countdown's channel it raises
// RaceManager.OnRaceStartedEvent before the endless mode reacts to the same count.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Collider;
class GameObject;
class RichTextLabel;
}  // namespace engine

namespace woolisaurs {

class RaceCountDown;
class VelocyraptorFollow;
class VelocyRaptorFollowEndless;

class RaceManager : public engine::Component {
 public:
  // Racers per race: the race ends at the fourth arrival.
  static constexpr int NUM_RACERS = 4;
  // Races per series: a race numbered this or higher is the final race.
  static constexpr int NUM_RACES = 5;
  // Seconds from the last race's end to the podium.
  static constexpr float PODIUM_DELAY = 2.0f;
  // Seconds from the next-race button to the coming race's title.
  static constexpr float TITLE_DELAY = 1.0f;
  // The first race's title, shown when a series starts.
  static constexpr const char* FIRST_RACE_TITLE = "Carrera 1";

  // --- scene-configured ---
  RaceCountDown* countDown = nullptr;
  // Seconds between setting a race and starting its countdown.
  float timeToStartCountDown = 1.0f;
  VelocyraptorFollow* playerFollow = nullptr;
  VelocyRaptorFollowEndless* playerFollowEndless = nullptr;
  engine::RichTextLabel* raceNumberText = nullptr;
  // The word before the number in the titles of races 2 and 3 ("Carrera 2").
  std::string raceNumberTitle;
  std::string raceSemifinalTitle;  // race 4
  std::string raceFinalTitle;      // race 5
  engine::GameObject* podium = nullptr;
  engine::GameObject* finisLine = nullptr;  // shown while a series is on

  // Arrivals count (set when the countdown begins).
  bool raceStarted = false;
  // All four racers arrived; the race clock stops.
  bool raceEnded = false;
  int numVelocyraptorsArrived = 0;  // 0..NUM_RACERS
  // 0 before the first race of a series, then 1..NUM_RACES.
  int raceNumber = 0;
  // Seconds of game time since the current race's start signal.
  float raceTime = 0.0f;
  bool isPlayerWinner = false;
  // Element k: the racer index (velocyraptorID - 1) of the racer in place k + 1. A new
  // vector for every race, so the one handed out with a race's end keeps its content.
  std::vector<int> positionsByIndex = std::vector<int>(NUM_RACERS, 0);

  // Listens to the countdown, raptors-ready and next-race channels until the component is
  // destroyed: also while the activity is closed or in endless mode.
  void Start() override;

  // A new series: "Carrera 1" on the title, then the raptors walk to the start.
  void StartRaceGame();
  // The series again from race 1, at once (no title, no walk).
  void ResetRace();
  // Ends the series: finish line, podium and title hidden, state cleared, and whatever it
  // was waiting for (countdown, title, podium) called off.
  void EndGame();
  void NextRace();
  void SetRace();

  // A collider entered the finish line's trigger (relayed by the line's FinishLine).
  void OnFinishLineEnter(engine::Collider& other);

  void OnCountDownEndListener();
  void OnVelocyraptorsReadyListener();
  void OnNextRacePressedListener();

 private:
  void StartRace();
  void EndRace();
  void StartRaceClock();
  void StopRaceClock();
  engine::Sequence StartCountdown();
  engine::Sequence RaceClock();
  engine::Sequence ShowPodium(float delay);
  engine::Sequence ShowRaceNumberTitle();

  engine::SequenceHandle raceClockHandle;
  // The podium took the line's place after the final; the next race set brings it back.
  bool lineHiddenByPodium = false;
};

}  // namespace woolisaurs
