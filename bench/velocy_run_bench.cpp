// Cost of one VelocyRun frame (game logic and physics, no drawing) during a race: the
// player's raptor tapped at four taps a second, three computer raptors wandering, and the
// T-Rex chasing on its endless route, all kinematic bodies moved by their transforms
// through trigger volumes of path points. The scene is wired by hand like the tests'
// fixtures (racers, followers, routes), with no menus or staging.
//
// Reported, as fractions of a 16.7 ms frame: "mean/frame" and "p99/frame". Heap
// allocations through operator new: "allocs/event frame" in frames where a tap lands or a
// runner passes a path point (each restarts a short sequence: the interval's climb, the
// model's turn), "allocs/other frame" in every other frame, and "quiet frames %".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "frame_times.h"
#include "shell/game_events.h"
#include "velocy_run/path_point.h"
#include "velocy_run/trex_ia.h"
#include "velocy_run/velocy_raptor_follow_endless.h"
#include "velocy_run/velocy_raptor_ia.h"
#include "velocy_run/velocy_run_ia_manager.h"
#include "velocy_run/velocy_run_models.h"
#include "velocy_run/velocy_run_runners.h"
#include "velocy_run/velocyraptor_follow.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using namespace woolisaurs;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPoints = 24;

struct Race {
  Race() {
    engine::Random::InitState(7);
    physics = scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    velocy_run_models::RegisterVelocyRunModels();
    raceRoute = Route(1, 2.0f);
    endlessRoute = Route(2, 2.0f);

    player = Runner<VelocyrunVelocyraptor>("Player", 0);
    player->gameObject()->SetTag("Player");
    player->followPathSystem = Follow<VelocyraptorFollow>(player->gameObject(), raceRoute, 1);
    playerEndless = Follow<VelocyRaptorFollowEndless>(player->gameObject(), endlessRoute, 2);

    manager = scene.CreateObject("IAManager")->AddComponent<VelocyRunIAManager>();
    for (int i = 0; i < 3; ++i) {
      VelocyRaptorIA* ia = Runner<VelocyRaptorIA>("IA" + std::to_string(i + 2), 0.15f * static_cast<float>(i + 1));
      ia->velocyraptorID = i + 2;
      ia->acelerationTime = 1.5f;
      ia->followPathSystem = Follow<VelocyraptorFollow>(ia->gameObject(), raceRoute, 1);
      manager->IAs.push_back(ia);
    }
    for (int n = 0; n < 5; ++n) {
      manager->DifficultyDatas.push_back(
          {0.05f, 0.05f, {1.0f, 0.7f, 0.05f}, {1.1f, 0.75f, 0.05f}, {0.9f, 0.65f, 0.05f}});
    }
    for (int n = 0; n < 15; ++n) manager->names.push_back("Nombre" + std::to_string(n));
    manager->velocyraptorsMaterialsData = {engine::Color::White()};

    GameObject* t = Rigged("TRex", -0.4f);
    trex = t->AddComponent<TRexIA>();
    trex->minVelocity = 0.5f;
    trex->maxVelocity = 0.9f;
    trex->velocityVariation = 0.0005f;
    trex->acelerationTime = 1.5f;
    trex->forward = heading;
    trex->anim = anim;
    trex->followPathSystem = Follow<VelocyRaptorFollowEndless>(t, endlessRoute, 2);
    trex->playerFollow = playerEndless;
    trex->player = player;

    scene.Load();
    scene.Tick(kFrame);
    events::RaceManager::OnRaceSettedEvent.Raise(1);
    events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise();
    events::RaceManager::OnRaceStartedEvent.Raise();
    // The T-Rex alone: the endless start signal would also start the player's second run.
    trex->OnRaceStartedListener();
  }

  std::vector<GameObject*> Route(int route, float radius) {
    std::vector<GameObject*> points;
    for (int i = 0; i < kPoints; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kPoints;
      points.push_back(BuildPathPoint(scene, nullptr, "Point" + std::to_string(route) + "_" + std::to_string(i),
                                      {radius * std::cos(a), 0.0f, radius * std::sin(a)}, route, i, 0.25f));
    }
    return points;
  }

  // A runner as the game builds it; the last one built is in `parts`.
  GameObject* Rigged(const std::string& name, float lane) {
    parts = BuildRunner(scene, nullptr,
                        RunnerDef{.name = name,
                                  .mesh = std::string(velocy_run_models::kRaptor),
                                  .localPosition = {2.0f + lane, 0.0f, -0.3f},
                                  .colliderRadius = 0.05f,
                                  .trigger = name == "TRex"});
    heading = parts.heading;
    anim = parts.anim;
    return parts.root;
  }
  template <class R>
  R* Runner(const std::string& name, float lane) {
    GameObject* root = Rigged(name, lane);
    R* r = root->AddComponent<R>();
    r->forward = heading;
    r->anim = anim;
    return r;
  }
  template <class F>
  F* Follow(GameObject* root, const std::vector<GameObject*>& points, int route) {
    F* f = root->AddComponent<F>();
    // No start point: the bench keeps the lanes where they were placed.
    WireFollower(*f, parts, points, nullptr, route, 0);
    return f;
  }

  engine::Scene scene;
  engine::PhysicsWorld* physics = nullptr;
  std::vector<GameObject*> raceRoute, endlessRoute;
  RunnerParts parts;
  GameObject* heading = nullptr;
  engine::Animator* anim = nullptr;
  VelocyrunVelocyraptor* player = nullptr;
  VelocyRaptorFollowEndless* playerEndless = nullptr;
  TRexIA* trex = nullptr;
  VelocyRunIAManager* manager = nullptr;
};

int PointsPassed(const Race& race) {
  int n = race.playerEndless->numPathPointsReached + race.player->followPathSystem->numPathPointsReached +
          race.trex->followPathSystem->numPathPointsReached;
  for (const VelocyRaptorIA* ia : race.manager->IAs) n += ia->followPathSystem->numPathPointsReached;
  return n;
}

void BM_VelocyRunRaceFrame(benchmark::State& state) {
  Race race;
  // Four taps a second, alternating: one every 15 frames.
  auto tap = [&](int frame) {
    if (frame % 15 != 0) return false;
    if ((frame / 15) % 2 == 0) {
      race.player->OnLeftButtonClick();
    } else {
      race.player->OnRightButtonClick();
    }
    return true;
  };
  // Three seconds: everyone up to speed.
  int frame = 0;
  for (; frame < 180; ++frame) {
    tap(frame);
    race.scene.Tick(kFrame);
  }
  std::vector<double> ms;
  ms.reserve(1 << 16);
  std::uint64_t eventAllocs = 0, otherAllocs = 0, events = 0, others = 0, quiet = 0;
  for (auto _ : state) {
    const int passedBefore = PointsPassed(race);
    const std::uint64_t before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    WatchAllocations(true);
    const bool tapped = tap(frame);
    race.scene.Tick(kFrame);
    WatchAllocations(false);
    const auto end = std::chrono::steady_clock::now();
    const std::uint64_t allocs = AllocationCount() - before;
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    const bool event = tapped || PointsPassed(race) != passedBefore;
    (event ? eventAllocs : otherAllocs) += allocs;
    (event ? events : others) += 1;
    quiet += allocs == 0 ? 1 : 0;
    ++frame;
  }
  const double n = static_cast<double>(ms.size());
  bench_support::ReportFrameTimes(state, ms);
  state.counters["allocs/event frame"] = events ? static_cast<double>(eventAllocs) / static_cast<double>(events) : 0.0;
  state.counters["allocs/other frame"] = others ? static_cast<double>(otherAllocs) / static_cast<double>(others) : 0.0;
  state.counters["quiet frames %"] = 100.0 * static_cast<double>(quiet) / n;
  state.counters["player points"] = static_cast<double>(race.player->followPathSystem->numPathPointsReached);
  state.counters["trex caught"] = race.trex->canRun ? 0.0 : 1.0;
}

// A fixed number of frames, so that every run measures the same minute of a race.
BENCHMARK(BM_VelocyRunRaceFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
