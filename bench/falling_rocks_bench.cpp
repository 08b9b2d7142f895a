// Cost of one Falling Rocks frame (game logic and physics, no drawing) at its busiest:
// every pooled rock in the air, ten shots a second from the camera at them, the pteranodon
// circling. The scene is the real one, built from assets/, with a silent mixer.
//
// Reported, as fractions of a 16.7 ms frame: "mean/frame" and "p99/frame". Heap
// allocations (every malloc, so Bullet's and the libraries' too): "allocs/shot" in the
// frames that fire a shot, "allocs/other frame" in all other frames, "max allocs/other
// frame" the most any of those made, and "quiet frames %": frames that allocate nothing. "rocks in flight" and "rocks
// idle" (reset and waiting in a queue) are means over the frames: every rock is either flying, breaking or, for at most
// the 3 frames between two throws, waiting.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/falling_rocks_content.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/power_up_pteranodon.h"
#include "falling_rocks/rock.h"
#include "falling_rocks/throw_button_3d.h"
#include "frame_times.h"
#include "game/game_world.h"
#include "world/shell_content.h"
#include "world/shell_scene.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct Busy {
  // The real world from assets/, its Falling Rocks content tuned for the busiest play, then
  // by `more` (null: nothing more).
  static woolisaurs::GameWorldOptions Options(std::function<void(woolisaurs::FallingRocksContent&)> more) {
    woolisaurs::GameWorldOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "woolisaurs-bench";
    options.seed = 7;
    // Throws as fast as the pools allow, never-ending games, shots as fast as asked for.
    options.Tune<woolisaurs::FallingRocksContent>(woolisaurs::GameIndex::FallingRocks,
                                                  [](woolisaurs::FallingRocksContent& c) {
                                                    c.volcano.initialSpawnRatio = 0.05f;
                                                    c.volcano.minimunSpawnRatio = 0.05f;
                                                    c.volcano.rangeSpawnRatio = 0.0f;
                                                    c.life.initialLife = 1 << 30;
                                                    c.manager.reloadTime = 0.05f;
                                                    c.manager.delayToStartGame = 0.0f;
                                                    c.pteranodon.flytime = 1.0e6f;
                                                  });
    if (more) options.Tune<woolisaurs::FallingRocksContent>(woolisaurs::GameIndex::FallingRocks, std::move(more));
    return options;
  }

  explicit Busy(std::function<void(woolisaurs::FallingRocksContent&)> more = nullptr)
      : world(Options(std::move(more))),
        physics(&world.physics()),
        touches(world.scriptedInput()),
        shell(world.shell()),
        fr(world.activityParts<woolisaurs::FallingRocksScene>(woolisaurs::GameIndex::FallingRocks)) {
    // The warning pop-up that greets every start covers the screen and catches touches:
    // accepted first, so that the touches below are shots.
    for (engine::UiButton* b : engine::UiButton::FindBoundTo(world.scene(), "WarningMessage.AceptMessage")) b->Click();
    // Straight into a game, without the menu or the tutorial: the start target shows
    // 2.5 s after the opening and is hit.
    fr.manager->OpenGame();
    for (int f = 0; f < 160; ++f) Tick();
    fr.manager->StartGame();
    Tick();
    fr.pteranodon->ShowPteranodon();
  }

  void Tick() { world.Tick(kFrame); }

  // Aims at a rock in flight (leading it) and puts a finger down; the shot leaves in the
  // next Tick. The finger is lifted in the frame after.
  void AimAndTouch() {
    const auto& flying = fr.volcano->activeRocks;
    woolisaurs::Rock* target = nullptr;
    for (std::size_t i = 0; i < flying.size() && !target; ++i) {
      woolisaurs::Rock* r = flying[(next + i) % flying.size()];
      if (r->isActive) target = r;
    }
    ++next;
    engine::Transform* eye = shell.camera->transform();
    if (target) {
      eye->LookAt(fr.aim->LeadPoint(eye->position(), target->transform()->position(), target->rig->velocity(),
                                    physics->gravity()));
    }
    touches->TouchBegin(640.0f, 360.0f);
  }

  woolisaurs::GameWorld world;
  engine::PhysicsWorld* physics;
  engine::ScriptedInput* touches;
  const woolisaurs::ShellScene& shell;
  const woolisaurs::FallingRocksScene& fr;
  std::size_t next = 0;
};

void BM_FallingRocksBusyFrame(benchmark::State& state) {
  Busy game;
  // Half a minute to fill the sky and reach the steady state of throws, breaks and
  // landings, and for the kept shots, sequences and physics blocks to reach their most.
  for (int f = 0; f < 1800; ++f) {
    if (f % 6 == 0) game.AimAndTouch();
    if (f % 6 == 1) game.touches->TouchEnd();
    game.Tick();
  }

  std::vector<double> ms;
  ms.reserve(1 << 20);
  std::uint64_t shotAllocs = 0, otherAllocs = 0, shots = 0, others = 0, quiet = 0, inFlight = 0, ready = 0;
  std::uint64_t maxOther = 0;
  int frame = 0;
  for (auto _ : state) {
    const bool shooting = frame % 6 == 0;  // ten a second
    if (shooting) game.AimAndTouch();
    if (frame % 6 == 1) game.touches->TouchEnd();
    const std::uint64_t before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    WatchAllocations(!shooting);
    game.Tick();
    WatchAllocations(false);
    const auto end = std::chrono::steady_clock::now();
    const std::uint64_t allocs = AllocationCount() - before;
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    (shooting ? shotAllocs : otherAllocs) += allocs;
    if (!shooting) maxOther = std::max(maxOther, allocs);
    (shooting ? shots : others) += 1;
    quiet += allocs == 0 ? 1 : 0;
    inFlight += game.fr.volcano->activeRocks.size();
    // Rocks back in a queue that have reset themselves: they could be thrown but are not.
    for (auto* queue : {&game.fr.volcano->pool, &game.fr.volcano->bigRockspool}) {
      for (std::size_t i = 0; i < queue->size(); ++i) ready += queue->At(i)->gameObject()->activeSelf() ? 0 : 1;
    }
    ++frame;
  }
  const double n = static_cast<double>(ms.size());
  bench_support::ReportFrameTimes(state, ms);
  state.counters["allocs/shot"] = shots ? static_cast<double>(shotAllocs) / static_cast<double>(shots) : 0.0;
  state.counters["allocs/other frame"] = others ? static_cast<double>(otherAllocs) / static_cast<double>(others) : 0.0;
  state.counters["max allocs/other frame"] = static_cast<double>(maxOther);
  state.counters["quiet frames %"] = 100.0 * static_cast<double>(quiet) / n;
  state.counters["rocks in flight"] = static_cast<double>(inFlight) / n;
  state.counters["rocks idle"] = static_cast<double>(ready) / n;
}

// A fixed number of frames, so that every run measures the same minute of play.
BENCHMARK(BM_FallingRocksBusyFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// How the frame grows with the rocks in flight. Arg: rocks wanted in flight (10, 50, 200).
// The volcano throws one small rock a frame with the game's own throws, from a pool a
// tenth larger than the rocks wanted (a landed rock breaks for 0.8 s before it can fly
// again), so the sky holds about that many, landing, breaking and flying again; no shots,
// so none is taken early. Reported as the busy frame is, with "rocks in flight" the mean
// over the frames.
void BM_FallingRocksFrameByRocksInFlight(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  Busy game([wanted](woolisaurs::FallingRocksContent& c) {
    c.volcano.poolSize = wanted + wanted / 10;
    c.volcano.BigRockspoolSize = 0;
    c.volcano.initialSpawnRatio = 0.001f;
    c.volcano.minimunSpawnRatio = 0.001f;
    c.volcano.spawnRatioIncremet = 0.0f;
    c.volcano.spawnRatioIncremetPerSecond = 0.0f;
  });
  for (int f = 0; f < 1800; ++f) game.Tick();
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(state.max_iterations));
  std::uint64_t inFlight = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Tick();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    inFlight += game.fr.volcano->activeRocks.size();
  }
  bench_support::ReportFrameTimes(state, ms);
  state.counters["rocks in flight"] = static_cast<double>(inFlight) / static_cast<double>(ms.size());
}
BENCHMARK(BM_FallingRocksFrameByRocksInFlight)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
