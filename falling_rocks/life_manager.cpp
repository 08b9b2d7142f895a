#include "falling_rocks/life_manager.h"

#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/saturating_int.h"
#include "shell/game_events.h"

namespace woolisaurs {

void LifeManager::OnEnable() {
  Listen(events::Rock::OnRockDestroyedEvent, &LifeManager::OnRockDestroyedListener);
  Listen(events::PowerUpPteranodon::OnPteranodonHit, &LifeManager::OnPteranodonHit);
  Listen(events::Manager::OnGameStartedEvent, &LifeManager::OnGameStartedListener);
}

void LifeManager::UpdateLife(int delta) {
  if (!manager || !manager->IsPlaying()) return;
  currentLife = SaturatingAdd(currentLife, delta);
  if (currentLife <= 0) {
    currentLife = 0;
    manager->GameOver();
  }
  events::LifeManager::OnLifeUpdatedEvent.Raise(currentLife);
}

void LifeManager::OnRockDestroyedListener(Rock* /*rock*/, bool destroyedByPlayer, int /*points*/, int damage) {
  // A rock on the ground costs as much as one on the figure.
  if (!destroyedByPlayer) UpdateLife(SaturatingNegate(damage));
}

void LifeManager::OnPteranodonHit(int powerAmount) {
  if (manager && manager->IsPlaying()) UpdateLife(powerAmount);
}

void LifeManager::OnGameStartedListener(GameIndex /*gameIndex*/) {
  // Runs when the game is requested, before the start delay.
  currentLife = initialLife;
  events::LifeManager::OnLifeUpdatedEvent.Raise(initialLife);
}

}  // namespace woolisaurs
