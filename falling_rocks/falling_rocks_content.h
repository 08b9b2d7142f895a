#pragma once
// Everything Falling Rocks takes from assets/falling_rocks.json: tuning, the templates'
// parameters, the layout of its pieces on the image target and every text, read and
// checked whole before the scene is built. The file is the one source of these values:
// every key is required and an unknown key is an error, so the zeros below are never
// played (tests and benchmarks read the shipped file and change only what they tune).
// Positions are metres from the image target's
// centre (Y up, +Z away from the player).

#include <array>
#include <string>

#include "engine/core/math.h"
#include "shell/content.h"
#include "shell/dialogue.h"

namespace woolisaurs {

// A burst of particles.
struct BurstContent {
  int count = 0;
  float seconds = 0.0f;
  engine::Vec4 color{0.0f};
  // Metres the particles fly in the first second; they start an eighth of it across.
  float size = 0.0f;
};

// A pooled rock's template.
struct RockContent {
  float radius = 0.0f;       // its collision sphere
  float mass = 0.0f;         // kg
  float angularDrag = 0.0f;  // 1/s: how fast the throw's spin dies down
  int damage = 0;
  int points = 0;
  float destructionTime = 0.0f;
  std::string sound;  // destruction sound (a SoundBank name)
  BurstContent burst;
  engine::Vec4 trailColor{0.0f};
  float trailWidth = 0.0f;
  // Big rocks only.
  int life = 0;
  float reactivationDelay = 0.0f;
};

// One of the shootable buttons.
struct ThrowButtonContent {
  std::string label;
  engine::Vec3 position{0.0f};  // foot of its post
  std::string sound;            // its burst's sound
  BurstContent burst;
};

struct FallingRocksContent {
  struct {
    float reloadTime = 0.0f;
    float delayToStartGame = 0.0f;
    float gravityValue = 0.0f;
    Dialogue dialogueOnOpen, dialogueOnStart, dialogueOnGameOver;
  } manager;
  struct {
    engine::Vec3 position{0.0f};
    Dialogue onAmigurumiHitDialogue;
  } amigurumi;
  struct {
    engine::Vec3 position{0.0f};  // foot of the volcano; rocks leave from its crater
    float initialSpawnRatio = 0.0f, spawnRatioIncremet = 0.0f, spawnRatioIncremetPerSecond = 0.0f,
          rangeSpawnRatio = 0.0f, initialBigRockProbability = 0.0f, bigRockProbabilityIncremet = 0.0f,
          minimunSpawnRatio = 0.0f;
    float throwForceX = 0.0f, throwForceYmin = 0.0f, throwForceYmax = 0.0f, throwForcez = 0.0f;
    int poolSize = 0, BigRockspoolSize = 0;
    std::string throwSound;
    BurstContent throwBurst;
  } volcano;
  RockContent rock, bigRock;
  struct {
    float launchForce = 0.0f;  // N·s
    float mass = 0.0f;         // kg
    float radius = 0.0f;
    float timeToDestroy = 0.0f;
    std::array<std::string, 2> sounds;
    BurstContent burst;
  } projectile;
  struct {
    int initialLife = 0;
  } life;
  struct {
    engine::Vec3 circleCentre{0.0f};
    float flytime = 0, percentFlytimeClimbing = 0.0f, speed = 0, radius = 0.0f, maxAltitude = 0.0f;
    int powerAmount = 0;
    float minShowTime = 0, maxShowTime = 0, initialShowProbability = 0.0f, probabilityIncrement = 0.0f;
    float colliderRadius = 0.0f;
  } pteranodon;
  ThrowButtonContent startButton, resetButton, backButton;
  struct {
    engine::Vec3 position{0.0f};
    std::string text;
  } gameOver;
  struct {
    engine::Vec3 position{0.0f};  // the sign with the life and the points
    std::string lifeCaption, pointsCaption;
    engine::Vec3 recordPosition{0.0f};
    std::string recordTitle, newRecordTitle, comboPrefix;
  } scoreboard;
};

// Reads the whole Falling Rocks content; throws content::ContentError naming file and field.
FallingRocksContent ReadFallingRocksContent(const content::Node& root);

}  // namespace woolisaurs
