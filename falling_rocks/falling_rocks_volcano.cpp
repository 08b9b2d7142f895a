#include "falling_rocks/falling_rocks_volcano.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_effect.h"
#include "falling_rocks/big_rock.h"
#include "falling_rocks/rock.h"
#include "shell/game_events.h"

namespace woolisaurs {

// --- RockQueue --------------------------------------------------------------------------

void FallingRocksVolcano::RockQueue::Reserve(std::size_t capacity) {
  std::vector<Rock*> slots(std::max(capacity, slots_.size()), nullptr);
  for (std::size_t i = 0; i < count_; ++i) slots[i] = slots_[(head_ + i) % slots_.size()];
  slots_ = std::move(slots);
  head_ = 0;
}

void FallingRocksVolcano::RockQueue::Push(Rock* rock) {
  if (count_ == slots_.size()) Reserve(slots_.empty() ? 8 : slots_.size() * 2);
  slots_[(head_ + count_) % slots_.size()] = rock;
  ++count_;
}

Rock* FallingRocksVolcano::RockQueue::Pop() {
  if (count_ == 0) return nullptr;
  Rock* rock = slots_[head_];
  head_ = (head_ + 1) % slots_.size();
  --count_;
  return rock;
}

// --- FallingRocksVolcano ----------------------------------------------------------------

void FallingRocksVolcano::OnEnable() {
  Listen(events::Rock::OnRockDestroyedEvent, &FallingRocksVolcano::OnRockDestroyedListener);
}

void FallingRocksVolcano::Start() {
  currentSpawnRatio = initialSpawnRatio;
  currentBigRockProbability = initialBigRockProbability;
  const std::size_t total = static_cast<std::size_t>(std::max(poolSize, 0) + std::max(BigRockspoolSize, 0));
  // Every queue can hold every rock, so no throw or return ever grows them.
  pool.Reserve(total);
  bigRockspool.Reserve(total);
  activeRocks.reserve(total);
  MakeRocks(rock, poolSize, "Rock", pool);
  MakeRocks(bigRock, BigRockspoolSize, "BigRock", bigRockspool);
}

void FallingRocksVolcano::MakeRocks(const engine::Prefab& prefab, int count, const char* name, RockQueue& queue) {
  if (!prefab || !rockscontainer) return;
  engine::Transform* container = rockscontainer->transform();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = scene().Instantiate(prefab, container->position(), container->rotation(), nullptr);
    copy->SetName(std::string(name) + std::to_string(i + 1));
    copy->transform()->SetParent(container, true);
    copy->SetActive(false);
    if (Rock* r = copy->GetComponent<Rock>()) queue.Push(r);
  }
}

void FallingRocksVolcano::StartSpawning() {
  canSpawn = true;
  StopAllSequences();
  currentSpawnRatio = initialSpawnRatio;
  currentBigRockProbability = initialBigRockProbability;
  StartSequence(SpawnRocks());
  StartSequence(IncreaseSpawnRatio());
}

void FallingRocksVolcano::StopSpawing() {
  canSpawn = false;
  DestroyActiveRocks();
}

engine::Sequence FallingRocksVolcano::SpawnRocks() {
  while (canSpawn) {
    SpawnRock();
    const float jitter = engine::Random::Range(-rangeSpawnRatio, rangeSpawnRatio);
    co_await engine::WaitSeconds{std::max(currentSpawnRatio + jitter, minimunSpawnRatio)};
  }
}

engine::Sequence FallingRocksVolcano::IncreaseSpawnRatio() {
  while (canSpawn) {
    co_await engine::WaitSeconds{1.0f};
    currentSpawnRatio -= spawnRatioIncremetPerSecond;
  }
}

bool FallingRocksVolcano::IsBigRock() { return engine::Random::Range(0.0f, 1.0f) <= currentBigRockProbability; }

namespace {
// The first rock of the queue if it has reset itself since its last throw. Rocks reset in
// the order they were reported, so when the first is still breaking, all are.
Rock* TakeReady(FallingRocksVolcano::RockQueue& queue) {
  Rock* first = queue.Front();
  if (!first || first->gameObject()->activeSelf()) return nullptr;
  return queue.Pop();
}
}  // namespace

void FallingRocksVolcano::SpawnRock() {
  const bool big = IsBigRock();
  // An empty (or still breaking) queue gives way to the other one, so that the pace of a
  // game does not drop when one kind of rock runs out; with both out, the throw is skipped.
  Rock* r = TakeReady(big ? bigRockspool : pool);
  if (!r) r = TakeReady(big ? pool : bigRockspool);
  if (!r) return;

  if (spawnPoint) r->transform()->SetPosition(spawnPoint->transform()->position());
  r->isActive = true;
  if (r->rig) r->rig->SetKinematic(false);
  r->gameObject()->SetActive(true);
  engine::Vec3 f;
  f.x = engine::Random::Range(-throwForceX, throwForceX);
  f.y = engine::Random::Range(throwForceYmin, throwForceYmax);
  f.z = engine::Random::Range(-throwForcez, 0.0f);
  if (r->rig) {
    r->rig->AddForce(f, engine::ForceMode::Force);
    r->rig->AddTorque(f, engine::ForceMode::Force);
  }
  if (throwRockParticles) throwRockParticles->Play();
  if (throwRockAudio && throwRockAudio->clip()) throwRockAudio->PlayOneShot(throwRockAudio->clip());
  activeRocks.push_back(r);
}

void FallingRocksVolcano::OnRockDestroyedListener(Rock* destroyedRock, bool destroyedByPlayer, int /*points*/,
                                                  int /*damage*/) {
  if (!ResetRock(destroyedRock)) return;
  if (destroyedByPlayer) {
    currentSpawnRatio -= spawnRatioIncremet;
    currentBigRockProbability += bigRockProbabilityIncremet;
  }
}

bool FallingRocksVolcano::ResetRock(Rock* destroyedRock) {
  const auto it = std::find(activeRocks.begin(), activeRocks.end(), destroyedRock);
  if (it == activeRocks.end()) return false;
  (dynamic_cast<BigRock*>(destroyedRock) ? bigRockspool : pool).Push(destroyedRock);
  activeRocks.erase(it);
  return true;
}

void FallingRocksVolcano::DestroyActiveRocks() {
  while (!activeRocks.empty()) {
    Rock* first = activeRocks.front();
    // Its report reaches OnRockDestroyedListener inside this call and takes it back...
    first->DestroyRock();
    // ...unless it reported earlier (a game over raised from inside its own report) or
    // could not run; then it is taken back here, so that the sweep always ends.
    if (!activeRocks.empty() && activeRocks.front() == first) ResetRock(first);
  }
}

}  // namespace woolisaurs
