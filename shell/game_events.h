#pragma once
// Every event channel of the game, declared together and grouped by the class that owns
// (raises) it, so a listener depends on this header and the payload types only.
//
//   Listen(events::Rock::OnRockDestroyedEvent, &LifeManager::OnRockDestroyedListener);  // in OnEnable
//
// A channel is raised only by its owner. Each carries its name ("Rock.OnRockDestroyedEvent")
// for the trace. Channels live for the whole run and start with no subscribers. A listener
// is a component that owns its subscriptions (engine::Component::Listen): they end when it
// is disabled, or, for the few that follow the whole run (ListenUntilDestroyed), when it is
// destroyed. Nothing in the game unsubscribes by hand.
// Payload components are only declared here: the owner, which raises, includes them.

#include <vector>

#include "engine/core/event.h"
#include "shell/game_index.h"

namespace woolisaurs {

class Rock;
class Projectile;
class MuseumButton;
class Velocyraptor;

namespace events {

// --- Game shell ---
struct GameManager {
  // The activity just opened (1..4); raised after its OpenGame, before activeGameIndex is set.
  static inline engine::Event<GameIndex> OnGameOpenedEvent{"GameManager.OnGameOpenedEvent"};
  // First step of GoBackToMenu, before the open activity's EndGame.
  static inline engine::Event<> OnBackToMenuEvent{"GameManager.OnBackToMenuEvent"};
};
struct Manager {
  // The activity whose game starts.
  static inline engine::Event<GameIndex> OnGameStartedEvent{"Manager.OnGameStartedEvent"};
};
struct PlayerInput {
  // A first touch began this frame (raised before its ray cast).
  static inline engine::Event<> OnPlayerTouchEvent{"PlayerInput.OnPlayerTouchEvent"};
};
struct TutorialManager {
  static inline engine::Event<> OnTutorialShowEvent{"TutorialManager.OnTutorialShowEvent"};
  static inline engine::Event<> OnTutorialCompletedEvent{"TutorialManager.OnTutorialCompletedEvent"};
};

// --- Falling Rocks ---
struct FallingRocksManager {
  static inline engine::Event<> OnGameOverEvent{"FallingRocksManager.OnGameOverEvent"};
};
struct LifeManager {
  // The current life.
  static inline engine::Event<int> OnLifeUpdatedEvent{"LifeManager.OnLifeUpdatedEvent"};
};
struct PointsManager {
  // Total points, current combo, the rock destroyed (null at the reset).
  static inline engine::Event<int, int, woolisaurs::Rock*> OnPointsUpdatedEvent{"PointsManager.OnPointsUpdatedEvent"};
  // The stored record, and whether this game set a new one.
  static inline engine::Event<int, bool> OnHighScoreUpdatedEvent{"PointsManager.OnHighScoreUpdatedEvent"};
};
struct PowerUpPteranodon {
  // The life the power-up gives.
  static inline engine::Event<int> OnPteranodonHit{"PowerUpPteranodon.OnPteranodonHit"};
};
struct Projectile {
  // The projectile, and whether it ended on a rock or the pteranodon (didPoints).
  static inline engine::Event<woolisaurs::Projectile*, bool> OnProjectileDestroyedEvent{
      "Projectile.OnProjectileDestroyedEvent"};
};
struct Rock {
  // The rock, destroyed by the player, its points, its damage.
  static inline engine::Event<woolisaurs::Rock*, bool, int, int> OnRockDestroyedEvent{"Rock.OnRockDestroyedEvent"};
};

// --- Museum ---
struct MuseumButton {
  static inline engine::Event<woolisaurs::MuseumButton*> OnMuseumButtonTouched{"MuseumButton.OnMuseumButtonTouched"};
};
struct MuseumCameraMode {
  // Camera mode is now on.
  static inline engine::Event<bool> OnCameraModeMuseumStateChanged{"MuseumCameraMode.OnCameraModeMuseumStateChanged"};
};

// --- VelocyRun ---
struct RaceCountDown {
  static inline engine::Event<> OnCountDownEndEvent{"RaceCountDown.OnCountDownEndEvent"};
};
struct RaceManager {
  // The race number.
  static inline engine::Event<int> OnRaceSettedEvent{"RaceManager.OnRaceSettedEvent"};
  static inline engine::Event<> OnRaceStartedEvent{"RaceManager.OnRaceStartedEvent"};
  // The player won, the series is over, the finishing order (racer indices).
  static inline engine::Event<bool, bool, std::vector<int>> OnRaceEndEvent{"RaceManager.OnRaceEndEvent"};
  // The racer, its place (1..4), its race time in seconds.
  static inline engine::Event<woolisaurs::Velocyraptor*, int, float> OnVelocyraptorFInishEvent{
      "RaceManager.OnVelocyraptorFInishEvent"};
  static inline engine::Event<> OnRaceGameStartedEvent{"RaceManager.OnRaceGameStartedEvent"};
};
struct TRexIA {
  static inline engine::Event<> OnTRexCachedPlayer{"TRexIA.OnTRexCachedPlayer"};
};
struct VelocyRunEndlessManager {
  static inline engine::Event<> OnEndlessGameStarted{"VelocyRunEndlessManager.OnEndlessGameStarted"};
  static inline engine::Event<> OnEndlessGameReseted{"VelocyRunEndlessManager.OnEndlessGameReseted"};
  static inline engine::Event<> OnEndlessGameStartToRun{"VelocyRunEndlessManager.OnEndlessGameStartToRun"};
  static inline engine::Event<> OnEndlessGameEnd{"VelocyRunEndlessManager.OnEndlessGameEnd"};
};
struct VelocyRunManager {
  static inline engine::Event<> OnNextRacePressedEvent{"VelocyRunManager.OnNextRacePressedEvent"};
  static inline engine::Event<> OnBackToMenuPressedEvent{"VelocyRunManager.OnBackToMenuPressedEvent"};
};
struct VelocyraptorPositions {
  static inline engine::Event<> OnVelocyraptorsReadyEvent{"VelocyraptorPositions.OnVelocyraptorsReadyEvent"};
  static inline engine::Event<> OnVelocyraptorsHideenEvent{"VelocyraptorPositions.OnVelocyraptorsHideenEvent"};
  static inline engine::Event<> OnVelocyraptorTrexReadyEvent{"VelocyraptorPositions.OnVelocyraptorTrexReadyEvent"};
};

}  // namespace events
}  // namespace woolisaurs
