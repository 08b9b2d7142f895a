// Cost of one Ancient Painter frame (game logic and physics, no drawing) while a player
// paints: the real scene, built from assets/ with a silent mixer, four players registered
// and the painting phase on, a finger going round and round over the rock so that almost
// every frame adds a point to the stroke (and its ray cast, the input and the brush's
// sound run every frame). Every 600 frames the player deletes the stroke and paints on,
// so it never outgrows the room the scene reserved for it.
//
// Baseline, measured in the same run: the same scene in the painting phase with no finger
// on the screen ("BM_AncientPainterIdleFrame").
//
// Reported, as fractions of a 16.7 ms frame: "mean/frame" and "p99/frame"; "mean ms";
// heap allocations (every malloc) per frame "allocs/frame" and "max allocs/frame"; and
// "points/frame", the points the stroke took per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "alloc_counter.h"
#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_paint_manager.h"
#include "ancient_painter/ancient_painter_scene.h"
#include "ancient_painter/ancient_painter_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_field.h"
#include "frame_times.h"
#include "game/game_world.h"
#include "world/shell_scene.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerStroke = 600;

struct Painting {
  static woolisaurs::GameWorldOptions Options() {
    woolisaurs::GameWorldOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "woolisaurs-bench";
    options.seed = 7;
    return options;
  }

  Painting()
      : world(Options()),
        touches(world.scriptedInput()),
        ap(world.activityParts<woolisaurs::AncientPainterScene>(woolisaurs::GameIndex::AncientPainter)) {
    for (engine::UiButton* b : engine::UiButton::FindBoundTo(world.scene(), "WarningMessage.AceptMessage")) b->Click();
    // Straight into the painting phase, without the menu or the tutorial.
    ap.rock->transform()->parent()->gameObject()->SetActive(true);
    ap.manager->OpenGame();
    ap.manager->OnButtonTouched(woolisaurs::ButtonID::NumPlayers4);
    for (const char* name : {"Ana", "Beto", "Cris", "Dani"}) {
      ap.ui->textField->SetText(name);
      ap.ui->OnRegisterPlayerNameClick();
    }
    for (int i = 0; i < 4; ++i) {
      ap.ui->OnRevealWordClick();
      ap.ui->OnRevelWordToNextPlayerClick();
    }
    ap.ui->OnStartToPaintClick();
    for (int f = 0; f < 120; ++f) Tick();  // the menus are in, the guide has spoken
    const engine::Camera* camera = engine::Camera::main();
    const Vec3 middle = camera->WorldToScreenPoint(ap.rock->transform()->position());
    const Vec3 edge = camera->WorldToScreenPoint(ap.rock->transform()->position() +
                                                 camera->transform()->rotation() * Vec3(0.035f, 0.0f, 0.0f));
    centre = {middle.x, middle.y};
    radius = 0.6f * std::abs(edge.x - middle.x);
  }

  void Tick() { world.Tick(kFrame); }

  // The finger at step `k` of its circle over the rock: once round in 40 frames.
  engine::Vec2 Finger(int k) const {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 40.0f;
    return centre + radius * engine::Vec2(std::cos(a), std::sin(a));
  }

  woolisaurs::GameWorld world;
  engine::ScriptedInput* touches;
  const woolisaurs::AncientPainterScene& ap;
  engine::Vec2 centre{0.0f};
  float radius = 0.0f;
};

template <bool kPaint>
void Run(benchmark::State& state) {
  Painting game;
  if (kPaint) {
    const engine::Vec2 start = game.Finger(0);
    game.touches->TouchBegin(start.x, start.y);
    game.Tick();
    // A first stroke round the rock, so the steady state is reached before measuring.
    for (int f = 1; f < kFramesPerStroke; ++f) {
      const engine::Vec2 p = game.Finger(f);
      game.touches->TouchMove(p.x, p.y);
      game.Tick();
    }
    game.ap.paint->ErasePaint();
  }
  std::vector<double> ms;
  ms.reserve(1 << 16);
  std::uint64_t allocs = 0, maxAllocs = 0, points = 0;
  int frame = 0;
  for (auto _ : state) {
    engine::LineRenderer* brush = game.ap.paint->ActiveBrush();
    if (kPaint) {
      if (frame % kFramesPerStroke == 0) game.ap.paint->ErasePaint();  // the delete button
      const engine::Vec2 p = game.Finger(frame);
      game.touches->TouchMove(p.x, p.y);
    }
    const int before = brush->positionCount();
    const std::uint64_t allocated = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    WatchAllocations(true);
    game.Tick();
    WatchAllocations(false);
    const auto end = std::chrono::steady_clock::now();
    const std::uint64_t n = AllocationCount() - allocated;
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    allocs += n;
    maxAllocs = std::max(maxAllocs, n);
    points += static_cast<std::uint64_t>(std::max(0, brush->positionCount() - before));
    ++frame;
  }
  const double frames = static_cast<double>(ms.size());
  double sum = 0.0;
  for (double v : ms) sum += v;
  bench_support::ReportFrameTimes(state, ms);
  state.counters["mean ms"] = sum / frames;
  state.counters["allocs/frame"] = static_cast<double>(allocs) / frames;
  state.counters["max allocs/frame"] = static_cast<double>(maxAllocs);
  state.counters["points/frame"] = static_cast<double>(points) / frames;
}

void BM_AncientPainterIdleFrame(benchmark::State& state) { Run<false>(state); }
void BM_AncientPainterStrokeFrame(benchmark::State& state) { Run<true>(state); }

BENCHMARK(BM_AncientPainterIdleFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AncientPainterStrokeFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
