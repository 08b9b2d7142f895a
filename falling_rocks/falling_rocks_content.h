#pragma once
// Everything Falling Rocks takes from assets/falling_rocks.json: tuning, the templates'
// parameters, the layout of its pieces on the image target and every text, read and
// checked whole before the scene is built. Positions are metres from the image target's
// centre (Y up, +Z away from the player).

#include <array>
#include <string>

#include "engine/core/math.h"
#include "shell/content.h"
#include "shell/dialogue.h"

namespace woolisaurs {

// A burst of particles.
struct BurstContent {
  int count = 20;
  float seconds = 0.8f;
  engine::Vec4 color{1.0f};
  // Metres the particles fly in the first second; they start an eighth of it across.
  float size = 0.05f;
};

// A pooled rock's template.
struct RockContent {
  float radius = 0.014f;  // its collision sphere
  float mass = 0.04f;     // kg
  float angularDrag = 8.0f;  // 1/s: how fast the throw's spin dies down
  int damage = 10;
  int points = 10;
  float destructionTime = 0.8f;
  std::string sound;  // destruction sound (a SoundBank name)
  BurstContent burst;
  engine::Vec4 trailColor{1.0f};
  float trailWidth = 0.01f;
  // Big rocks only.
  int life = 1;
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
    float reloadTime = 0.25f;
    float delayToStartGame = 1.5f;
    float gravityValue = -0.13f;
    Dialogue dialogueOnOpen, dialogueOnStart, dialogueOnGameOver;
  } manager;
  struct {
    engine::Vec3 position{0.0f};
    Dialogue onAmigurumiHitDialogue;
  } amigurumi;
  struct {
    engine::Vec3 position{0.0f};  // foot of the volcano; rocks leave from its crater
    float initialSpawnRatio = 3.0f, spawnRatioIncremet = 0.02f, spawnRatioIncremetPerSecond = 0.01f,
          rangeSpawnRatio = 0.3f, initialBigRockProbability = 0.05f, bigRockProbabilityIncremet = 0.01f,
          minimunSpawnRatio = 0.8f;
    float throwForceX = 0.08f, throwForceYmin = 0.28f, throwForceYmax = 0.38f, throwForcez = 0.22f;
    int poolSize = 10, BigRockspoolSize = 4;
    std::string throwSound;
    BurstContent throwBurst;
  } volcano;
  RockContent rock, bigRock;
  struct {
    float launchForce = 0.0075f;  // N·s
    float mass = 0.005f;          // kg
    float radius = 0.008f;
    float timeToDestroy = 2.0f;
    std::array<std::string, 2> sounds;
    BurstContent burst;
  } projectile;
  struct {
    int initialLife = 100;
  } life;
  struct {
    engine::Vec3 circleCentre{0.0f};
    float flytime = 10, percentFlytimeClimbing = 0.3f, speed = 36, radius = 0.16f, maxAltitude = 0.07f;
    int powerAmount = 20;
    float minShowTime = 6, maxShowTime = 12, initialShowProbability = 0.25f, probabilityIncrement = 0.25f;
    float colliderRadius = 0.03f;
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
