// The Museum's screenshot on a 1080x2400 phone screen, held on its side: the turn against
// a plain copy of the same bytes, PNG encoding in megapixels a second at the gallery's
// level against the library's default and other levels, and the longest game frame while
// a picture is being saved (the encoding and writing run on the gallery's worker).
//
// The picture is a real frame of the Museum drawn off-screen at that size (Mesa's software
// rasteriser; no display needed), so the encoder sees what a player's pictures hold.
//
//   build/bench/museum_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/scene.h"
#include "engine/desktop/offscreen_render_capture.h"
#include "engine/input/input.h"
#include "engine/platform/gallery.h"
#include "engine/platform/png.h"
#include "engine/platform/screen_capture.h"
#include "engine/ui/ui_button.h"
#include "frame_times.h"
#include "game/game_world.h"
#include "shell/game_manager.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
constexpr double kMegapixels = kWidth * kHeight / 1e6;

std::filesystem::path TempFolder() {
  std::random_device seed;
  auto dir = std::filesystem::temp_directory_path() / ("museum_bench_" + std::to_string(seed()));
  std::filesystem::create_directories(dir);
  return dir;
}

void Press(engine::Scene& scene, std::string_view handler) {
  for (engine::UiButton* b : engine::UiButton::FindBoundTo(scene, handler)) {
    if (b->Click()) return;
  }
}

// A world at 1080x2400 with the Museum open on the T-Rex, in camera mode.
std::unique_ptr<woolisaurs::GameWorld> MuseumWorld(
    const std::filesystem::path& data, std::function<std::unique_ptr<engine::ScreenCapture>(engine::Scene&)> capture,
    bool background) {
  woolisaurs::GameWorldOptions o;
  o.dataDir = data;
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  o.screenCapture = std::move(capture);
  o.savePicturesInBackground = background;
  auto world = std::make_unique<woolisaurs::GameWorld>(std::move(o));
  Press(world->scene(), "WarningMessage.AceptMessage");
  world->tracker().ReportTargetFound();
  for (int i = 0; i < 180; ++i) world->Tick();
  world->shell().gameManager->OnButtonTouched(woolisaurs::ButtonID::MenuMuseum);
  for (int i = 0; i < 150; ++i) world->Tick();
  Press(world->scene(), "MuseumCameraMode.OnCameraButtonClick");
  world->Tick();
  return world;
}

// The screen as the shutter's frame shows it (controls hidden, the logo over it), drawn
// once; a plain gradient if this machine cannot draw. Rgb8.
const engine::Image& ScreenRgb() {
  static const engine::Image screen = [] {
    const std::filesystem::path data = TempFolder();
    engine::OffscreenRenderCapture* drawing = nullptr;
    auto world = MuseumWorld(
        data,
        [&drawing](engine::Scene& scene) {
          auto c = std::make_unique<engine::OffscreenRenderCapture>(scene);
          drawing = c.get();
          return c;
        },
        false);
    Press(world->scene(), "MuseumCameraMode.OnTakeScreenShotClick");
    std::string error;
    std::optional<engine::Image> picture = drawing->Render(&error);
    world.reset();
    std::filesystem::remove_all(data);
    if (picture) return *picture;
    engine::Image gradient(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) gradient.SetPixel(x, y, {uint8_t(x / 5), uint8_t(y / 10), 200});
    }
    return gradient;
  }();
  return screen;
}

// The same screen as the shutter reads it back: Rgba8, opaque.
const engine::Image& Screen() {
  static const engine::Image screen = [] {
    const engine::Image& rgb = ScreenRgb();
    engine::Image rgba(rgb.Width(), rgb.Height(), engine::ImageFormat::Rgba8);
    for (int y = 0; y < rgb.Height(); ++y) {
      for (int x = 0; x < rgb.Width(); ++x) rgba.SetPixel(x, y, rgb.GetPixel(x, y));
    }
    return rgba;
  }();
  return screen;
}

// The screen in the format of bytes per pixel `bytes`: 4 as the shutter reads it, 3 as
// pictures were turned before.
const engine::Image& Screen(int64_t bytes) { return bytes == 3 ? ScreenRgb() : Screen(); }

// Arg 1 runs each iteration from memory, as a phone's last-level cache (a few MiB) cannot
// hold a 7.4 MiB picture: the caches are flushed (64 MiB written) between iterations,
// outside the timing. Arg 0 repeats on the same bytes, which this machine's cache holds.
void Flush(benchmark::State& state) {
  static std::vector<uint8_t> scratch(std::size_t{64} << 20);
  state.PauseTiming();
  for (std::size_t i = 0; i < scratch.size(); i += 64) scratch[i] = static_cast<uint8_t>(scratch[i] + 1);
  benchmark::ClobberMemory();
  state.ResumeTiming();
}

// Args: {from memory (1) or from cache (0), into a new picture (1) or one already made (0),
// bytes a pixel (4: Rgba8 as read back; 3: Rgb8)}. The shutter makes a new picture each
// time (it is handed to the gallery's worker), so {1, 1, 4} is the game's case; a new
// picture pays for fresh pages as much as for the copy.

// The baseline: the same bytes copied straight.
void BM_CopyScreen(benchmark::State& state) {
  const engine::Image& screen = Screen(state.range(2));
  engine::Image copy(kWidth, kHeight, screen.Format());
  for (auto _ : state) {
    if (state.range(0)) Flush(state);
    if (state.range(1)) copy = engine::Image(kWidth, kHeight, screen.Format());
    std::memcpy(copy.Data().data(), screen.Data().data(), screen.Data().size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(screen.Data().size()));
}
BENCHMARK(BM_CopyScreen)->ArgsProduct({{0, 1}, {0, 1}, {3, 4}})->Unit(benchmark::kMillisecond);

// What the game does: a quarter turn in cache-sized strips (4 x 4 blocks for Rgba8).
void BM_RotateScreen(benchmark::State& state) {
  const engine::Image& screen = Screen(state.range(2));
  engine::Image turned(kHeight, kWidth, screen.Format());
  for (auto _ : state) {
    if (state.range(0)) Flush(state);
    if (state.range(1)) turned = engine::Image(kHeight, kWidth, screen.Format());
    engine::RotateQuarterCounterClockwise(screen, turned);
    benchmark::DoNotOptimize(turned.Data().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(screen.Data().size()));
}
BENCHMARK(BM_RotateScreen)->ArgsProduct({{0, 1}, {0, 1}, {3, 4}})->Unit(benchmark::kMillisecond);

// For comparison: the turn read row by row and written pixel by pixel down the columns.
void BM_RotateScreenPixelByPixel(benchmark::State& state) {
  const engine::Image& screen = ScreenRgb();
  engine::Image turned(kHeight, kWidth);
  for (auto _ : state) {
    if (state.range(0)) Flush(state);
    if (state.range(1)) turned = engine::Image(kHeight, kWidth);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) turned.SetPixel(kHeight - 1 - y, x, screen.GetPixel(x, y));
    }
    benchmark::DoNotOptimize(turned.Data().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(screen.Data().size()));
}
BENCHMARK(BM_RotateScreenPixelByPixel)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// PNG encoding of the turned picture (Rgba8, as the shutter hands it over; written as RGB)
// at a zlib level (-1: the library's default, 6).
void BM_EncodePng(benchmark::State& state) {
  const engine::Image turned = engine::RotateQuarterCounterClockwise(Screen());
  const int level = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> png = engine::EncodePng(turned, engine::PngEncodeOptions{.compressionLevel = level});
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["MP/s"] = benchmark::Counter(kMegapixels, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
  state.counters["shipped"] = level == engine::FolderGallery::kCompressionLevel ? 1 : 0;
}
BENCHMARK(BM_EncodePng)->Arg(-1)->Arg(1)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);

// Stands in for a window's read-back: as glReadPixels does, the screen's 4 bytes a pixel
// land in a new picture; with `dropAlpha` they are then copied into an RGB one, as the
// shutter's read-back did before pictures kept their alpha.
class ReadBackCapture : public engine::ScreenCapture {
 public:
  // `screen` (Rgba8) must outlive the capture.
  ReadBackCapture(const engine::Image& screen, bool dropAlpha) : screen_(screen), dropAlpha_(dropAlpha) {}
  engine::Image ReadScreen(int width, int height) override {
    engine::Image rgba(width, height, engine::ImageFormat::Rgba8);
    std::memcpy(rgba.Data().data(), screen_.Data().data(), std::min(rgba.Data().size(), screen_.Data().size()));
    return dropAlpha_ ? engine::ToRgb8(rgba) : rgba;
  }

 private:
  const engine::Image& screen_;
  bool dropAlpha_;
};

// Game frames around the shutter, held on its side: the shutter's frame reads the screen
// back and turns the picture, the gallery's worker encodes and writes it while the next
// frames run. Args: {saving in the background (1, as the game does) or within the frame
// (0, for comparison), bytes a pixel kept from the read-back (4; 3 as before)}.
// "longest/frame" is the longest of the 90 frames from the shutter on, as a fraction of a
// 60 Hz frame; "later longest/frame" the same leaving out the first picture, which in the
// first of these runs is the process's first (it pays one-time costs, several
// milliseconds, whichever variant runs first); "idle longest/frame" the same without a
// picture.
void BM_FramesWhileSaving(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  const bool dropAlpha = state.range(1) == 3;
  const engine::Image& screen = Screen();  // drawn before this world is made: it makes one of its own
  const std::filesystem::path data = TempFolder();
  auto world = MuseumWorld(
      data, [&](engine::Scene&) { return std::make_unique<ReadBackCapture>(screen, dropAlpha); }, background);
  world->input().SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
  using Clock = std::chrono::steady_clock;
  auto frames = [&world](bool shutter) {
    std::vector<double> ms;
    if (shutter) Press(world->scene(), "MuseumCameraMode.OnTakeScreenShotClick");
    for (int i = 0; i < 90; ++i) {
      const Clock::time_point start = Clock::now();
      world->Tick();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return ms;
  };
  double longest = 0.0, laterLongest = 0.0, idleLongest = 0.0;
  std::vector<double> all;
  bool first = true;
  for (auto _ : state) {
    const std::vector<double> ms = frames(true);
    state.PauseTiming();
    world->gallery().WaitForPendingSaves();
    const std::vector<double> idle = frames(false);
    state.ResumeTiming();
    longest = std::max(longest, *std::max_element(ms.begin(), ms.end()));
    if (!first) laterLongest = std::max(laterLongest, *std::max_element(ms.begin(), ms.end()));
    first = false;
    idleLongest = std::max(idleLongest, *std::max_element(idle.begin(), idle.end()));
    all.insert(all.end(), ms.begin(), ms.end());
  }
  bench_support::ReportFrameTimes(state, all);
  state.counters["longest/frame"] = longest / bench_support::kFrameBudgetMs;
  state.counters["later longest/frame"] = laterLongest / bench_support::kFrameBudgetMs;
  state.counters["idle longest/frame"] = idleLongest / bench_support::kFrameBudgetMs;
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_FramesWhileSaving)->Args({1, 4})->Args({1, 3})->Args({0, 4})->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
