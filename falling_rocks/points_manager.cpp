/*
 * Keeps the points, combo and record of a game. A rock shot down during play lengthens the combo
 * and scores through UpdatePoints, while a projectile that ends without scoring breaks it. Game
 * over compares the points with the stored record, and each change is raised as an event for
 * listeners such as the scoreboard.
 */
#include "falling_rocks/points_manager.h"

#include <string>

#include "engine/platform/settings_store.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/rock.h"
#include "falling_rocks/saturating_int.h"
#include "shell/debug_manager.h"
#include "shell/game_events.h"

namespace woolisaurs {

void PointsManager::OnEnable() {
  Listen(events::Rock::OnRockDestroyedEvent, &PointsManager::OnRockDestroyedListener);
  Listen(events::Projectile::OnProjectileDestroyedEvent, &PointsManager::OnProjectileDestroyedListener);
  Listen(events::Manager::OnGameStartedEvent, &PointsManager::OnGameStartedListener);
  Listen(events::FallingRocksManager::OnGameOverEvent, &PointsManager::OnGameOverListener);
}

// The combo grows before it multiplies: with a combo of 2, a rock worth 10 makes it 3 and adds 30.
// The saturating helpers keep long streaks from overflowing.
void PointsManager::UpdatePoints(int points, Rock* rockDestroyed) {
  const int combo = SaturatingAdd(currentCombo, 1);
  currentPoints = SaturatingAdd(currentPoints, SaturatingMul(points, combo));
  currentCombo = combo;
  events::PointsManager::OnPointsUpdatedEvent.Raise(currentPoints, currentCombo, rockDestroyed);
}

void PointsManager::OnRockDestroyedListener(Rock* rock, bool destroyedByPlayer, int points, int /*damage*/) {
  if (destroyedByPlayer && manager && manager->IsPlaying()) UpdatePoints(points, rock);
}

void PointsManager::OnProjectileDestroyedListener(Projectile* /*projec*/, bool didPoints) {
  // Also outside a game: the next game starts from 0 anyway.
  if (!didPoints) currentCombo = 0;
  DebugManager::SetTextValue(std::to_string(currentCombo));
}

void PointsManager::OnGameStartedListener(GameIndex /*gameIndex*/) {
  currentPoints = 0;
  currentCombo = 0;
  // The scoreboard hears points 0 with combo 1 and no rock; the combo is 0 again after.
  UpdatePoints(0, nullptr);
  currentCombo = 0;
}

void PointsManager::OnGameOverListener() { UpdateHighscore(); }

// Here 0 also means "not read yet", so the store is asked again until a record above 0 is known.
int PointsManager::CurrentRecord() {
  if (currentRecord == 0 && settings) currentRecord = settings->GetInt(SAVE_KEY_HIGHSCORE, 0);
  return currentRecord;
}

// Without a settings store the record lives only in this component.
void PointsManager::SetCurrentRecord(int value) {
  currentRecord = value;
  if (settings) settings->SetInt(SAVE_KEY_HIGHSCORE, value);
}

void PointsManager::UpdateHighscore() {
  bool isNew = false;
  // Equalling the record is not a new one: 500 points against 500 leaves isNew false. The event is
  // raised either way, so listeners get the standing record too.
  if (CurrentRecord() < currentPoints) {
    SetCurrentRecord(currentPoints);
    isNew = true;
  }
  events::PointsManager::OnHighScoreUpdatedEvent.Raise(CurrentRecord(), isNew);
}

}  // namespace woolisaurs
