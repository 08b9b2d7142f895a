#pragma once
// LifeManager: the knitted figure's life in a Falling Rocks game. Every rock the player
// fails to shoot down costs its damage, a hit on the pteranodon gives life back, and life
// 0 ends the game. Life never goes below 0 and has no upper bound short of the largest
// int, where it stops.

#include "engine/core/component.h"
#include "shell/game_index.h"

namespace woolisaurs {

class FallingRocksManager;
class Rock;

class LifeManager : public engine::Component {
 public:
  // --- scene-configured ---
  FallingRocksManager* manager = nullptr;  // read for IsPlaying; told GameOver
  // Set from the content file; 100 is the construction value the game's rules give it.
  int initialLife = 100;

  int currentLife = 0;

  void OnEnable() override;

  // Adds `delta` while a game is playing; at 0 or below the life is 0 and the game is
  // over, and the life event that follows carries 0 (after the game-over event).
  void UpdateLife(int delta);

  void OnRockDestroyedListener(Rock* rock, bool destroyedByPlayer, int points, int damage);
  void OnPteranodonHit(int powerAmount);
  void OnGameStartedListener(GameIndex gameIndex);
};

}  // namespace woolisaurs
