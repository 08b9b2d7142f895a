// Costs of the engine core's per-frame paths: event raises, a listener switched off and on,
// an idle scene frame, and sequences resuming every frame. Each reports heap allocations
// per iteration, which must be 0 in steady state.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace {

struct Counter {
  int hits = 0;
  void OnValue(int v) { hits += v; }
};

// Measures `body` per iteration and reports allocations per iteration.
template <class F>
void RunCounted(benchmark::State& state, F&& body) {
  body();  // warm-up: first-use growth of internal vectors is not steady state
  const std::uint64_t before = AllocationCount();
  for (auto _ : state) body();
  state.counters["allocs/iter"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_EventRaise(benchmark::State& state) {
  engine::Event<int> channel{"Bench.OnValueEvent"};
  std::vector<Counter> listeners(static_cast<std::size_t>(state.range(0)));
  for (auto& l : listeners) channel.Subscribe(&l, &Counter::OnValue);
  RunCounted(state, [&] { channel.Raise(1); });
  benchmark::DoNotOptimize(listeners.front().hits);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10);

// A pooled object switched off and on, as rocks are at every spawn: its subscription ends
// and is made again, which must not allocate once the lists have grown.
class Hearing : public engine::Component {
 public:
  explicit Hearing(engine::Event<int>& c) : channel(c) {}
  void OnEnable() override { Listen(channel, &Hearing::OnValue); }
  void OnValue(int v) { hits += v; }
  engine::Event<int>& channel;
  int hits = 0;
};

void BM_ListenerReEnable(benchmark::State& state) {
  engine::Event<int> channel{"Bench.OnValueEvent"};
  engine::Scene scene;
  for (int i = 0; i < 9; ++i) scene.CreateObject("other")->AddComponent<Hearing>(channel);
  Hearing* pooled = scene.CreateObject("pooled")->AddComponent<Hearing>(channel);
  scene.Load();
  RunCounted(state, [&] {
    pooled->SetEnabled(false);
    pooled->SetEnabled(true);
    channel.Raise(1);
  });
  benchmark::DoNotOptimize(pooled->hits);
}
BENCHMARK(BM_ListenerReEnable);

class Idle : public engine::Component {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_SceneFrameIdleComponents(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 1000; ++i) scene.CreateObject("idle")->AddComponent<Idle>();
  scene.Load();
  scene.Tick(1.0f / 60.0f);
  RunCounted(state, [&] { scene.Tick(1.0f / 60.0f); });
}
BENCHMARK(BM_SceneFrameIdleComponents);

class Looper : public engine::Component {
 public:
  void Start() override { StartSequence(Loop()); }
  engine::Sequence Loop() {
    while (true) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
  long ticks = 0;
};

void BM_SequencesResumingEachFrame(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 1000; ++i) scene.CreateObject("looper")->AddComponent<Looper>();
  scene.Load();
  scene.Tick(1.0f / 60.0f);
  RunCounted(state, [&] { scene.Tick(1.0f / 60.0f); });
}
BENCHMARK(BM_SequencesResumingEachFrame);

}  // namespace
