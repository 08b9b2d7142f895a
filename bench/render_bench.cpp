// Cost of a whole desktop frame under the GL backends: scene tick, mesh and effect
// passes, screen UI, read-back-free swap, with the GPU finished before the clock stops.
// The scene is a table-top diorama: a ground plane, N - 1 knitted meshes (primitives and
// a model of several parts), a few ribbons, world labels and a UI panel with text.
// Runs offscreen (SDL's offscreen driver), so it needs no display; under Mesa's llvmpipe
// set LP_NUM_THREADS to the cores to measure with. Goal: 200 renderers at 1280x720 in
// under 50 ms a frame (20 fps) on two cores.
//   LP_NUM_THREADS=2 taskset -c 0,1 build/bench/render_bench --benchmark_min_time=3

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/desktop/desktop_frame_loop.h"
#include "engine/desktop/desktop_window.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace {

using engine::Color;
using engine::Vec3;

std::unique_ptr<engine::DesktopWindow>& Window() {
  static std::unique_ptr<engine::DesktopWindow> window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return engine::DesktopWindow::Create({.width = 1280, .height = 720, .offscreen = true, .vsync = false});
  }();
  return window;
}

void RegisterCritter() {
  using engine::ModelPart;
  engine::ModelLibrary::Register(
      "benchCritter",
      engine::Model{.parts = {
                        ModelPart{.mesh = "capsule", .rotation = engine::EulerToQuat({90, 0, 0}), .scale = Vec3(0.5f)},
                        ModelPart{.mesh = "sphere", .position = {0, 0.4f, 0.6f}, .scale = Vec3(0.55f)},
                        ModelPart{.mesh = "cone",
                                  .position = {0, 0.1f, -0.8f},
                                  .scale = Vec3(0.3f),
                                  .color = Color::FromBytes(250, 200, 80)},
                        ModelPart{.mesh = "cylinder", .position = {0.2f, -0.35f, 0}, .scale = Vec3(0.15f)},
                        ModelPart{.mesh = "cylinder", .position = {-0.2f, -0.35f, 0}, .scale = Vec3(0.15f)},
                    }});
}

void BuildDiorama(engine::Scene& scene, int renderers) {
  engine::GameObject* cam = scene.CreateObject("Camera");
  cam->transform()->SetPosition({0.0f, 0.32f, -0.42f});
  cam->transform()->LookAt({0.0f, 0.03f, 0.02f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetIsMain(true);
  camera->SetClipPlanes(0.01f, 50.0f);

  engine::GameObject* ground = scene.CreateObject("Ground");
  ground->transform()->SetLocalScale(Vec3(0.04f));
  ground->AddComponent<engine::MeshRenderer>("plane", Color::FromBytes(120, 180, 90));

  const char* meshes[] = {"box", "sphere", "cylinder", "cone", "capsule", "benchCritter"};
  for (int i = 1; i < renderers; ++i) {
    engine::GameObject* o = scene.CreateObject("Prop");
    const float a = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
    const float r = 0.17f * std::sqrt(static_cast<float>(i) / static_cast<float>(renderers));
    o->transform()->SetPosition({r * std::cos(a), 0.012f, r * std::sin(a)});
    o->transform()->SetEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
    o->transform()->SetLocalScale(Vec3(0.018f));
    const Color color =
        Color::FromBytes(static_cast<std::uint8_t>(80 + i * 53 % 170), static_cast<std::uint8_t>(80 + i * 97 % 170),
                         static_cast<std::uint8_t>(80 + i * 31 % 170));
    o->AddComponent<engine::MeshRenderer>(meshes[i % 6], color);
  }
  for (int i = 0; i < 4; ++i) {
    auto* line = scene.CreateObject("Stroke")->AddComponent<engine::LineRenderer>();
    const float z = -0.12f + 0.02f * static_cast<float>(i);
    line->SetPositions({Vec3(-0.15f, 0.005f, z), Vec3(0.0f, 0.02f, z - 0.02f), Vec3(0.15f, 0.005f, z)});
    line->SetStartColor(Color(1.0f, 0.3f, 0.2f));
    line->SetEndColor(Color(0.2f, 0.3f, 1.0f));
  }
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* o = scene.CreateObject("Name");
    o->transform()->SetPosition({-0.105f + 0.07f * static_cast<float>(i), 0.065f, 0.02f});
    auto* label = o->AddComponent<engine::TextLabel3D>();
    label->SetText("Jugar <color=#FFD040>" + std::to_string(i + 1) + "</color>");
    label->SetFontSize(0.014f);
  }
  engine::GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<engine::UiRect>()->SetSize({1280, 720});
  engine::GameObject* box = scene.CreateObject("Speech", canvas);
  auto* rect = box->AddComponent<engine::UiRect>();
  rect->SetAnchor({0.5f, 0.0f});
  rect->SetPivot({0.5f, 0.0f});
  rect->SetSize({900, 150});
  box->AddComponent<engine::UiPanel>()->SetBackground(Color::FromBytes(250, 244, 228));
  auto* text = box->AddComponent<engine::UiText>();
  text->SetText("¿Sabías que el <b>Tiranosaurio</b> vivió hace 68 millones de años? ¡Vamos a jugar!");
  text->SetColor(Color::FromBytes(60, 40, 30));
}

void BM_DesktopFrame(benchmark::State& state) {
  auto& window = Window();
  if (!window) {
    state.SkipWithError("no GL context (SDL offscreen driver)");
    return;
  }
  RegisterCritter();
  engine::Scene scene;
  engine::DesktopFrameLoopOptions options;
  options.audio = false;
  options.renderer.knitPattern = state.range(1) != 0;
  engine::DesktopFrameLoop loop(*window, scene, options);
  BuildDiorama(scene, static_cast<int>(state.range(0)));
  scene.Load();
  for (int i = 0; i < 3; ++i) loop.RunFrame(1.0f / 60.0f);  // meshes and buffers made
  glFinish();
  for (auto _ : state) {
    loop.RunFrame(1.0f / 60.0f);
    glFinish();
  }
  const auto& stats = loop.renderer().lastFrameStats();
  state.counters["meshDraws"] = stats.meshDraws;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Args: renderers, knitted look on (1) or off (0).
BENCHMARK(BM_DesktopFrame)
    ->Args({200, 1})
    ->Args({200, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
