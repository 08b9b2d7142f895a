#pragma once
// FallingRocksVolcano: throws the rocks of a game. It keeps two fixed pools of ready-made
// rocks (normal and big), throws one rock at a time with a random push and spin from its
// spawn point, and shortens the time between throws with the clock and with every rock
// the player shoots down; every rock shot down also makes big rocks more likely.
//
// Invariant: each rock of the volcano is in exactly one of `pool`, `bigRockspool` and
// `activeRocks`, and no rock is created or destroyed after Start. A rock re-enters its
// queue at its first report of a throw (while its burst still plays) and is thrown again
// only once it has reset itself.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioSource;
class ParticleEffect;
}  // namespace engine

namespace woolisaurs {

class Rock;

class FallingRocksVolcano : public engine::Component {
 public:
  // First-in first-out queue of ready rocks over storage sized once at Start, so that
  // taking and returning rocks during a game allocates nothing.
  class RockQueue {
   public:
    void Reserve(std::size_t capacity);
    void Push(Rock* rock);
    Rock* Front() const { return count_ ? slots_[head_] : nullptr; }
    Rock* Pop();
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The i-th rock from the front, i < size().
    Rock* At(std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }

   private:
    std::vector<Rock*> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
  };

  // --- scene-configured: set from the content file, no tuned value here ---
  engine::Prefab rock;     // a normal rock (component Rock)
  engine::Prefab bigRock;  // a big rock (component BigRock)
  // Seconds: the base interval between throws when spawning starts...
  float initialSpawnRatio = 0.0f;
  // ...less this for every rock the player destroys...
  float spawnRatioIncremet = 0.0f;
  // ...and less this once per second of game time.
  float spawnRatioIncremetPerSecond = 0.0f;
  // Seconds: half-width of the random jitter added to each interval.
  float rangeSpawnRatio = 0.0f;
  // Chance (0..1) that a throw is a big rock when spawning starts, and its rise for every
  // rock the player destroys.
  float initialBigRockProbability = 0.0f;
  float bigRockProbabilityIncremet = 0.0f;
  // Seconds: no interval is shorter.
  float minimunSpawnRatio = 0.0f;
  engine::GameObject* spawnPoint = nullptr;
  // Bounds of the push, in newtons for one physics step: x in [-X, X], y in [Ymin, Ymax],
  // z in [-z, 0]. The same vector spins the rock, in N·m.
  float throwForceX = 0.0f;
  float throwForceYmin = 0.0f;
  float throwForceYmax = 0.0f;
  float throwForcez = 0.0f;
  engine::ParticleEffect* throwRockParticles = nullptr;
  // Plays its clip at each throw; may be null.
  engine::AudioSource* throwRockAudio = nullptr;
  int poolSize = 0;
  int BigRockspoolSize = 0;
  engine::GameObject* rockscontainer = nullptr;  // parent of every pooled rock

  // --- state ---
  RockQueue pool;
  RockQueue bigRockspool;
  // Thrown and not yet reported, in throw order.
  std::vector<Rock*> activeRocks;
  // Seconds; may fall below zero (the minimum still holds).
  float currentSpawnRatio = 0.0f;
  // Not clamped: at 1 or more every throw is a big rock.
  float currentBigRockProbability = 0.0f;
  bool canSpawn = false;

  // Fills the pools.
  void Start() override;
  void OnEnable() override;

  // A game begins: the first rock flies in this frame.
  void StartSpawning();
  // Game over: no more throws, and every rock in flight breaks without points.
  void StopSpawing();

 private:
  void SpawnRock();
  bool IsBigRock();
  // Takes a reported rock back into its queue; false (and nothing changes) for a rock
  // that is not in flight, such as one reported a second time.
  bool ResetRock(Rock* destroyedRock);
  void DestroyActiveRocks();
  engine::Sequence SpawnRocks();
  engine::Sequence IncreaseSpawnRatio();
  void OnRockDestroyedListener(Rock* destroyedRock, bool destroyedByPlayer, int points, int damage);

  void MakeRocks(const engine::Prefab& prefab, int count, const char* name, RockQueue& queue);
};

}  // namespace woolisaurs
