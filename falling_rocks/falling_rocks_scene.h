#pragma once
// Builds Falling Rocks into the shell's scene (before it is loaded) and puts its controller
// where the placeholder stood.
//
// The FallingRocksManager sits on the activity's root ImageTarget/FallingRocks, which holds
// every piece of the activity, so that opening and closing the activity switch all of it
// on and off and its content stays on the printed target:
//   ImageTarget/FallingRocks              FallingRocksManager, AimAssist (inactive until opened)
//     Ground                              the table top that rocks land on (tag "Ground")
//     Volcano                             FallingRocksVolcano; SpawnPoint, ThrowParticles
//     Rocks                               the pooled rocks Rock1.., BigRock1.. (tag "Rock")
//     Amigurumi                           the knitted figure, Woolisaur (tag "Amigurumi")
//     Buttons/Start, Buttons/Reset, Buttons/Back   the shootable ThrowButton3Ds
//     GameOver                            the game-over plaque
//     Scoreboard/Life, Scoreboard/Points, Record (its Value below), Combo
//     Score                               LifeManager, PointsManager, FallingRocksUI
//     PteranodonCircle/Pteranodon         PowerUpPteranodon (tag "Pteranodon")
//     Projectiles                         the shots in flight
//   Canvas/GamesUI/FallingRocks/Crosshair the aiming cross at the screen centre
//
// A game starts by shooting the start target, so the panel has no start button.

#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "falling_rocks/falling_rocks_content.h"
#include "world/activity.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace woolisaurs {

class AimAssist;
class FallingRocksManager;
class FallingRocksUI;
class FallingRocksVolcano;
class LifeManager;
class PointsManager;
class PowerUpPteranodon;
class ThrowButton3D;
class Woolisaur;

// The activity's components, for the front ends and tests.
struct FallingRocksScene {
  engine::GameObject* root = nullptr;
  FallingRocksManager* manager = nullptr;
  AimAssist* aim = nullptr;
  FallingRocksVolcano* volcano = nullptr;
  Woolisaur* amigurumi = nullptr;
  ThrowButton3D* startButton = nullptr;
  ThrowButton3D* resetButton = nullptr;
  ThrowButton3D* backButton = nullptr;
  LifeManager* life = nullptr;
  PointsManager* points = nullptr;
  FallingRocksUI* scoreboard = nullptr;
  PowerUpPteranodon* pteranodon = nullptr;
  // The cross at the screen centre where shots go; a front end whose clicks aim (the
  // desktop) hides it, its pointer being the one crosshair.
  engine::GameObject* crosshair = nullptr;
};

// Builds the activity under its root and its crosshair on its panel, and registers its
// models. Call after BuildShellScene and before Scene::Load; GameWorld does, from the
// activity list.
FallingRocksScene BuildFallingRocks(ActivityBuild& at, const FallingRocksContent& content);

// A pooled rock's template as the volcano throws it (R: Rock or BigRock): a dynamic ball
// tagged "Rock" with its model, burst, trail and destruction sound. Tests build theirs here.
template <class R>
engine::Prefab RockPrefab(const RockContent& content, std::string_view model,
                          std::shared_ptr<const engine::AudioClip> sound);

}  // namespace woolisaurs
