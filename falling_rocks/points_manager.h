#pragma once
// PointsManager: points and combo of a Falling Rocks game, and the record. Every rock the
// player shoots down scores its points times the combo, which grows with each such rock
// and falls to 0 whenever a shot ends without hitting a rock or the pteranodon. At game
// over the points are compared with the record stored under "save_highscore".
//
// Points and combo stop at the largest int instead of overflowing.

#include <string_view>

#include "engine/core/component.h"
#include "shell/game_index.h"

namespace engine {
class SettingsStore;
}

namespace woolisaurs {

class FallingRocksManager;
class Projectile;
class Rock;

class PointsManager : public engine::Component {
 public:
  static constexpr std::string_view SAVE_KEY_HIGHSCORE = "save_highscore";

  // --- scene-configured ---
  FallingRocksManager* manager = nullptr;  // read for IsPlaying
  // Where the record persists, as a 32-bit integer; null: nothing is stored.
  engine::SettingsStore* settings = nullptr;

  int currentPoints = 0;
  // Rocks shot down since the last miss.
  int currentCombo = 0;
  // Cached record; 0 means not loaded yet (a stored 0 is read again each time).
  int currentRecord = 0;

  void OnEnable() override;

  void OnRockDestroyedListener(Rock* rock, bool destroyedByPlayer, int points, int damage);
  void OnProjectileDestroyedListener(Projectile* projec, bool didPoints);
  void OnGameStartedListener(GameIndex gameIndex);
  void OnGameOverListener();

 private:
  int CurrentRecord();
  void SetCurrentRecord(int value);
  void UpdatePoints(int points, Rock* rockDestroyed);
  void UpdateHighscore();
};

}  // namespace woolisaurs
