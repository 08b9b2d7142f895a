#pragma once
// FallingRocksManager: the Falling Rocks activity. A volcano throws rocks at the knitted
// figure and the player defends it by shooting from the device camera: every new touch
// fires one projectile straight ahead, at most one per reloadTime. A touch that goes down
// on the screen UI (a button, a pop-up) is the UI's and fires nothing. The activity's own
// buttons are shot too (ThrowButton3D), so shooting works whenever the activity is open.
//
// The manager's own object holds the whole activity (volcano, rocks, buttons, scoreboard,
// pteranodon, projectiles): opening activates it, closing deactivates it, which ends every
// sequence and delayed call of the activity. No projectile outlives the activity's closing.

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"
#include "shell/dialogue.h"
#include "shell/manager.h"

namespace woolisaurs {

class FallingRocksVolcano;
class Projectile;
class ThrowButton3D;

class FallingRocksManager : public Manager {
 public:
  // Seconds before the 3D buttons appear (after opening and after game over).
  static constexpr float DELAY_DISPLAY_BUTTONS = 2.5f;

  // --- scene-configured: set from the content file, no tuned value here ---
  // Seconds after a shot during which touches fire nothing.
  float reloadTime = 0.0f;
  // Seconds between the start request and the first throw.
  float delayToStartGame = 0.0f;
  // Vertical gravity of the physics world while the activity is open, m/s² (negative:
  // down). It is left as it is when the activity closes.
  float gravityValue = 0.0f;
  FallingRocksVolcano* volcano = nullptr;
  engine::Prefab projectile;  // copied when no kept shot waits; carries a Projectile
  engine::GameObject* projectilesParent = nullptr;
  ThrowButton3D* startGameButton = nullptr;
  ThrowButton3D* backToMenuButton = nullptr;
  ThrowButton3D* resetButton = nullptr;
  engine::GameObject* gameOverText = nullptr;  // shown from game over until a new game
  Dialogue dialogueOnOpen;                     // when the start button is shown
  Dialogue dialogueOnStart;                    // when a game is requested
  Dialogue dialogueOnGameOver;                 // at game over

  // A game is running: rocks are thrown, life and points count.
  bool IsPlaying() const { return isPlaying; }
  // A shot was fired less than reloadTime ago.
  bool IsReloading() const { return isReloading; }
  // The activity is open and neither paused nor showing its tutorial: a touch of the 3D
  // view fires a shot (once the reload is over). Front ends aim only while this holds.
  bool TakesShots() const;
  // Shots not yet reported ended; entries whose projectile is gone are skipped.
  const std::vector<engine::WeakRef<Projectile>>& ActiveProjectiles() const { return activeProjectiles; }

  void OnEnable() override;

  void OpenGame() override;
  void StartGame() override;
  void ResetGame() override;
  void EndGame() override;
  // The life ran out (called by LifeManager).
  void GameOver();
  // A shot of this manager is removed: it leaves the game and waits, inactive and outside
  // the activity's tree, to be fired again.
  void ReturnProjectile(Projectile* shot);

 private:
  void ShootProjectile();
  engine::Sequence Reload();
  void DestroyActiveProjectiles();
  // Shots in their end burst have left activeProjectiles, and their removal a second later
  // would end with the activity's sequences on closing: closing removes them at once, so
  // no burst plays again when the activity reopens.
  void DestroyEndingProjectiles();
  engine::Sequence StartGameSequence();
  engine::Sequence Show3DButtonsSequence(bool showReset);
  void OnPlayerTouchedListener();
  void OnProjectileDestroyedListener(Projectile* projec, bool didPoints);
  void OnTutorialCompletedListener();

  // A shot at the camera's pose: a pooled one if any waits, else a new copy of the template.
  engine::GameObject* TakeProjectile(engine::Vec3 position, engine::Quat rotation);

  bool isReloading = false;
  bool isPlaying = false;
  std::vector<engine::WeakRef<Projectile>> activeProjectiles;
  // Removed shots waiting to be fired again, each an inactive root object. Shots are made
  // as the play first needs them and kept, as the volcano keeps its rocks, so that firing
  // one allocates nothing.
  std::vector<Projectile*> spareProjectiles;
  // Shots being removed together, collected first (removal changes the lists walked).
  std::vector<Projectile*> removing;
};

}  // namespace woolisaurs
