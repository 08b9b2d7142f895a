// Cost of an animated museum exhibit's frame: the scene tick of one jointed dinosaur whose
// ClipPlayer poses its joints from the animator's time, against the same scene with the
// player switched off (the model standing still) as the baseline. A third case switches
// the clip by name every 30 frames, as the animation buttons do. Each reports heap
// allocations per frame, which must be 0.
//   build/bench/museum_exhibit_bench

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "alloc_counter.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "museum/dinosaur.h"
#include "museum/dinosaur_models.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Exhibit {
  engine::Scene scene;
  engine::Animator* anim = nullptr;
  engine::ClipPlayer* player = nullptr;

  explicit Exhibit(woolisaurs::Dinosaur d) {
    engine::GameObject* o = scene.CreateObject("Exhibit");
    anim = o->AddComponent<engine::Animator>();
    woolisaurs::BuildDinosaurModel(scene, d, o, anim);
    player = o->GetComponent<engine::ClipPlayer>();
    player->SetBlendSeconds(0.15f);
    scene.Load();
    anim->Play("Walk");
  }
};

template <class F>
void RunCounted(benchmark::State& state, F&& frame) {
  for (int i = 0; i < 120; ++i) frame();  // the animator's history reaches its working size
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs/frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

// One exhibit walking; the argument is the Dinosaur.
void BM_AnimatedDinosaurFrame(benchmark::State& state) {
  Exhibit e(static_cast<woolisaurs::Dinosaur>(state.range(0)));
  RunCounted(state, [&] { e.scene.Tick(kFrame); });
}
BENCHMARK(BM_AnimatedDinosaurFrame)->DenseRange(0, 5);

// The baseline: the same exhibit with its ClipPlayer off, the animator still running.
void BM_StillDinosaurFrame(benchmark::State& state) {
  Exhibit e(static_cast<woolisaurs::Dinosaur>(state.range(0)));
  e.player->SetEnabled(false);
  RunCounted(state, [&] { e.scene.Tick(kFrame); });
}
BENCHMARK(BM_StillDinosaurFrame)->Arg(0);

// The T-Rex switched to the next clip by its name every 30 frames, blending into it.
void BM_DinosaurClipSwitchFrame(benchmark::State& state) {
  Exhibit e(woolisaurs::Dinosaur::Trex);
  int frame = 0;
  std::size_t clip = 0;
  RunCounted(state, [&] {
    if (++frame % 30 == 0) {
      clip = (clip + 1) % woolisaurs::kDinosaurClips.size();
      e.anim->Play(woolisaurs::kDinosaurClips[clip]);
    }
    e.scene.Tick(kFrame);
  });
}
BENCHMARK(BM_DinosaurClipSwitchFrame);

}  // namespace
