// The game in the browser: the same GameWorld as the desktop, on the page's canvas
// (engine/web). The page (index.html) starts the program with a command line:
//   (none)                       the game: settings kept in the browser, pictures offered
//                                as downloads
//   --script FILE --data FOLDER  plays the scenario FILE in fixed frames, undrawn but for
//                                its shots (drawn on the canvas), its trace on standard
//                                output (the page's console), as the desktop's --headless
//                                with a window; the program then exits, which
//                                the page reports with a last line "trace end"
//   --script FILE --benchmark-frames N
//                                after the script's last line, N frames drawn at the
//                                browser's pace are timed (as the desktop's benchmark:
//                                frame mean and p99, the game's work), then the program ends
// Other options are read as on the desktop (--seed, --screen, --content).
//
// The AR target: with the page's camera (and a build with the tracker), the camera's
// picture is the background and the target is found where the camera sees it; without
// one the game plays as if the printed target were always in view (the desktop's
// forced-found mode).

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/card/printed_card.h"
#include "app/runner/command_line.h"
#include "app/runner/run_clock.h"
#include "app/runner/script_runner.h"
#if defined(WOOL_WEB_CAMERA)
#include "app/web/web_camera.h"
#endif
#include "engine/core/game_object.h"
#include "engine/desktop/frame_time_stats.h"
#include "engine/desktop/sdl_audio_device.h"
#include "engine/platform/file_io.h"
#include "engine/platform/png.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/imgui/imgui_ui_renderer.h"
#include "engine/web/browser.h"
#include "engine/web/web_canvas.h"
#include "engine/web/web_frame_loop.h"
#include "game/game_world.h"
#include "shell/content.h"

namespace {

using woolisaurs::runner::CommandLine;

// Where the page's packed files are (the build's --preload-file lines).
const std::filesystem::path kAssetsDir = "/assets";
const std::filesystem::path kFontsDir = "/fonts";
// The folder kept in the browser's storage between visits: settings.json, and Pictures/
// for the moment a picture is written before it is handed over.
const std::filesystem::path kDataDir = "/data";

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "woolisaurs: %s\n", message.c_str());
  return status;
}

woolisaurs::GameWorldOptions WorldOptions(const CommandLine& c) {
  woolisaurs::GameWorldOptions o = woolisaurs::runner::WorldOptionsOf(c);
  o.assetsDir = kAssetsDir;
  return o;
}

// After a scenario, --benchmark-frames lets this many frames pass untimed first: the scene is
// warm (its game time has run) but meshes met for the first time are built and uploaded.
constexpr int kScriptWarmUpFrames = 20;

// What a scenario's run holds, torn down loop first: the canvas must outlive the scene, and
// the scene the loop. A benchmark after the script keeps it for the browser's frames.
struct ScriptRun {
  std::unique_ptr<engine::WebCanvas> canvas;
  std::unique_ptr<woolisaurs::GameWorld> world;
  std::unique_ptr<engine::WebFrameLoop> loop;
};

// N drawn frames at the browser's own pace after the script, timed from one frame's start
// to the next's (so the frame period includes the browser's compositing and waiting for
// the display), with the game's own work in each (its tick less its drawing) and the
// whole tick (the game's work and issuing the drawing: WebGL does the drawing itself
// later, in the browser's GPU process).
struct FrameBenchmark {
  explicit FrameBenchmark(std::size_t count) : count(count), frames(count), game(count), tick(count) {}
  std::size_t count;
  engine::FrameTimeStats frames, game, tick;
  engine::DrawTotals drawn;
  int started = 0;
  double lastStartMs = 0.0;
};

void PrintFrameTimes(const ScriptRun& run, const FrameBenchmark& b) {
  std::printf("after the script, %dx%d, %s\n", run.canvas->drawableWidth(), run.canvas->drawableHeight(),
              run.canvas->glDescription().c_str());
  std::printf("frame:     mean %.2f ms  p99 %.2f ms  (%lld frames)\n", b.frames.meanMilliseconds(),
              b.frames.percentileMilliseconds(99.0), static_cast<long long>(b.frames.frameCount()));
  std::printf("game work: mean %.3f ms  p99 %.3f ms  (no drawing)\n", b.game.meanMilliseconds(),
              b.game.percentileMilliseconds(99.0));
  std::printf("tick:      mean %.3f ms  p99 %.3f ms  (game work and issuing the drawing)\n", b.tick.meanMilliseconds(),
              b.tick.percentileMilliseconds(99.0));
  std::printf("drawn:     %.1f draws  %.0f triangles  %.1f uploads (%.1f KB of scene data) per frame\n",
              b.drawn.PerFrame(b.drawn.draws), b.drawn.PerFrame(b.drawn.triangles), b.drawn.PerFrame(b.drawn.uploads),
              b.drawn.PerFrame(b.drawn.uploadBytes) / 1024.0);
  std::fflush(stdout);
}

// Hands the run to the browser: it draws frames at its pace, and once `count` of them are
// timed the figures are printed and the program ends (the page's "trace end").
void StartFrameBenchmark(std::unique_ptr<ScriptRun> owned, int count) {
  static std::unique_ptr<ScriptRun> run;
  static std::unique_ptr<FrameBenchmark> bench;
  run = std::move(owned);
  bench = std::make_unique<FrameBenchmark>(static_cast<std::size_t>(count));
  engine::Scene& scene = run->world->scene();
  scene.SetRenderingEnabled(true);
  run->loop->SetBeforeFrame([&scene](float) {
    FrameBenchmark& b = *bench;
    const double now = emscripten_get_now();
    // The frame before this one has ended: it is timed once the warm-up frames are past.
    if (b.started > kScriptWarmUpFrames) {
      b.frames.Add((now - b.lastStartMs) / 1000.0);
      b.game.Add(scene.lastTickSeconds() - scene.lastRenderSeconds());
      b.tick.Add(scene.lastTickSeconds());
      b.drawn.Add(run->loop->renderer(), run->loop->ui());
    }
    ++b.started;
    b.lastStartMs = now;
    if (static_cast<std::size_t>(b.frames.frameCount()) >= b.count) {
      PrintFrameTimes(*run, b);
      // The game's work alone once more, as the desktop's benchmark ends: the same number
      // of frames back to back and undrawn, timed a stretch at a time (the page's clock is
      // coarsened to a tenth of a millisecond, a frame's game work is less).
      const engine::UndrawnFrameTimes undrawn = engine::TimeUndrawnFrames(scene, b.count, engine::kUndrawnWarmStretches,
                                                                          woolisaurs::GameWorld::kFrameSeconds);
      std::printf("undrawn:   mean %.4f ms  (%zu frames back to back, no drawing)\n", undrawn.firstMs, b.count);
      std::printf("warm:      mean %.4f ms  (median of %d more such stretches)\n", undrawn.warmMs,
                  engine::kUndrawnWarmStretches);
      std::fflush(stdout);
      emscripten_force_exit(0);
    }
  });
  run->loop->Start();
}

// Set when a scenario's run has handed its frames to the browser: the program then lives on.
bool handedToBrowser = false;

int RunScript(const CommandLine& c) {
  std::string error;
  std::optional<std::string> text = woolisaurs::runner::ReadScriptFile(*c.script, error);
  if (!text) return Fail(error, 2);
  std::istringstream script(std::move(*text));
  try {
    woolisaurs::GameWorldOptions options = WorldOptions(c);
    // Pictures are named by the script's own clock, as in the desktop's runs: the same
    // names on every run and every machine.
    auto clock = std::make_unique<woolisaurs::runner::RunClock>();
    woolisaurs::runner::RunClock& scriptClock = *clock;
    options.clock = std::move(clock);
    auto run = std::make_unique<ScriptRun>();
    // In a page the scenario draws its shots on the canvas, sized to the scenario's screen;
    // where there is no WebGL 2 (Node) it runs undrawn and `shot` is refused.
    std::string canvasError;
    run->canvas = engine::WebCanvas::CreateFixed(options.screenWidth, options.screenHeight, &canvasError);
    if (run->canvas) {
      options.installSystems = [&run](engine::Scene& scene) {
        engine::WebFrameLoopOptions loopOptions;
        loopOptions.fonts.extraFolders.push_back(kFontsDir);
        loopOptions.windowInput = false;
        loopOptions.audio = false;
        run->loop = std::make_unique<engine::WebFrameLoop>(*run->canvas, scene, loopOptions);
      };
    } else if (c.benchmarkFrames) {
      return Fail("--benchmark-frames needs WebGL 2 (" + canvasError + ")", 1);
    }
    run->world = std::make_unique<woolisaurs::GameWorld>(std::move(options));
    woolisaurs::GameWorld& world = *run->world;
    scriptClock.Follow(world.scene().time());
    woolisaurs::runner::RunnerHooks hooks;
    if (run->loop) {
      // Frames run undrawn; a shot draws the state the last frame left and reads it back.
      world.scene().SetRenderingEnabled(false);
      hooks.shot = [&run](const std::filesystem::path& file) -> std::string {
        run->loop->renderer().Render();
        run->loop->ui().Render();
        std::string error;
        if (!engine::WritePng(run->canvas->ReadPixels(), file, &error)) return error;
        return {};
      };
    }
    woolisaurs::runner::ScriptRunner runner(world, std::cout, hooks);
    const int status = runner.Run(script);
    std::cout.flush();
    if (status == 0 && c.benchmarkFrames) {
      handedToBrowser = true;
      StartFrameBenchmark(std::move(run), *c.benchmarkFrames);
    }
    return status;
  } catch (const woolisaurs::content::ContentError& e) {
    return Fail(e.what(), 2);
  }
}

// Everything the interactive game holds for the page's life (the browser calls its frames
// after main has returned), torn down never: a page is closed, not quit.
struct Session {
  std::unique_ptr<engine::WebCanvas> canvas;
  std::unique_ptr<woolisaurs::GameWorld> world;
  std::unique_ptr<engine::WebFrameLoop> loop;
#if defined(WOOL_WEB_CAMERA)
  std::unique_ptr<woolisaurs::web::WebCameraAr> camera;
#endif
  // Set once the target has been reported found for want of a camera.
  bool foundWithoutCamera = false;
  // Set once the card's picture has been asked for (it is put on the card once).
  bool cardPictureAsked = false;
  // Whether the AR content is drawn (the target seen, or no camera to lose it).
  bool contentShown = true;
};

// The card's picture beside the page (scripts/web.sh draws it), for a page without a
// camera: fetched once the game plays without one, and put on the card when it comes, so
// the card shows the paper the player may print. A page that cannot get it keeps the card's
// plain model. The browser calls these between frames; the session lives as long as the page.
constexpr const char* kCardPictureUrl = "card.png";

void OnCardPicture(void* session, void* data, int size) {
  auto& s = *static_cast<Session*>(session);
  std::string error;
  std::optional<engine::Image> picture =
      engine::DecodePng({static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)}, &error);
  if (!picture) {
    std::fprintf(stderr, "woolisaurs: the card's picture %s cannot be read (%s); the card shows its plain model\n",
                 kCardPictureUrl, error.c_str());
    return;
  }
  woolisaurs::PrintPictureOnTheCard(s.world->scene(), s.world->shell().imageTarget, s.loop->renderer(),
                                    std::make_shared<const engine::Image>(std::move(*picture)));
}

void OnNoCardPicture(void*) {
  std::fprintf(stderr, "woolisaurs: the card's picture %s could not be fetched; the card shows its plain model\n",
               kCardPictureUrl);
}

// Once per frame before it runs: the camera drives the view and the tracker while the page
// has one; without, the target is reported found once and stays so.
void TrackTarget(Session& s, double seconds) {
  woolisaurs::GameWorld& world = *s.world;
  bool camera = false;
#if defined(WOOL_WEB_CAMERA)
  camera = s.camera->Update(*world.shell().camera, s.loop->renderer(), seconds);
#else
  (void)seconds;
#endif
  engine::GameObject* card = world.shell().imageTarget ? world.shell().imageTarget->Find("Target") : nullptr;
  // The printed card's model stands in for the paper only when no camera shows the paper.
  if (card && card->activeSelf() == camera) card->SetActive(!camera);
  if (!camera && !s.foundWithoutCamera) {
    s.foundWithoutCamera = true;
    if (!s.cardPictureAsked) {
      s.cardPictureAsked = true;
      emscripten_async_wget_data(kCardPictureUrl, &s, OnCardPicture, OnNoCardPicture);
    }
    if (!world.tracker().targetVisible()) world.tracker().ReportTargetFound();
  }
  // As a phone's AR view: the target's content shows only while the target is tracked.
  const bool visible = !camera || world.tracker().targetVisible();
  if (visible != s.contentShown && world.shell().imageTarget) {
    s.contentShown = visible;
    std::vector<const engine::GameObject*> untracked;
    if (!visible) {
      for (const auto& child : world.shell().imageTarget->children()) {
        if (child->name() != "Target") untracked.push_back(child.get());
      }
    }
    s.loop->renderer().SetHiddenSubtrees(std::move(untracked));
  }
}

// A picture the Museum saved: handed to the player under its own name, then removed, so
// the browser's storage does not fill with pictures the player already has.
void OfferPicture(woolisaurs::GameWorld& world, const std::string& albumRelativePath) {
  const std::filesystem::path file = world.gallery().PicturesRoot() / albumRelativePath;
  std::vector<std::uint8_t> bytes;
  if (const std::error_code e = engine::ReadFileBytes(file, bytes, engine::kNoSizeLimit)) {
    std::fprintf(stderr, "woolisaurs: the picture %s cannot be read back: %s\n", file.string().c_str(),
                 e.message().c_str());
    return;
  }
  engine::web::OfferDownload(bytes, file.filename().string(), "image/png");
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

void StartGame(Session& s, const CommandLine& c) {
  woolisaurs::GameWorldOptions options = WorldOptions(c);
  options.dataDir = kDataDir;
  options.screenWidth = s.canvas->drawableWidth();
  options.screenHeight = s.canvas->drawableHeight();
  options.audioDevice = std::make_unique<engine::SdlAudioDevice>(48000);
  options.screenCapture = [](engine::Scene&) { return std::make_unique<engine::CanvasScreenCapture>(); };
  // No threads in the browser: pictures are written within the frame.
  options.savePicturesInBackground = false;
  options.installSystems = [&s](engine::Scene& scene) {
    engine::WebFrameLoopOptions loopOptions;
    loopOptions.fonts.extraFolders.push_back(kFontsDir);
    s.loop = std::make_unique<engine::WebFrameLoop>(*s.canvas, scene, loopOptions);
  };
  try {
    s.world = std::make_unique<woolisaurs::GameWorld>(std::move(options));
  } catch (const woolisaurs::content::ContentError& e) {
    Fail(e.what(), 2);
    return;
  }
  // Every change of the settings goes to the browser's storage at once: a reload or a
  // closed tab loses nothing written.
  s.world->settings().onWrite = [](const std::string&, const engine::SettingValue&) {
    engine::web::SyncPersistentFolder();
  };
  woolisaurs::GameWorld& world = *s.world;
  s.world->gallery().onSaved = [&world](const std::string& path, int, int) { OfferPicture(world, path); };
#if defined(WOOL_WEB_CAMERA)
  s.camera = std::make_unique<woolisaurs::web::WebCameraAr>(s.world->tracker());
#endif
  s.loop->SetBeforeFrame([&s](float) { TrackTarget(s, emscripten_get_now() / 1000.0); });
  s.loop->Start();
}

int Run(int argc, char** argv) {
  std::string error;
  const auto commandLine = woolisaurs::runner::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!commandLine) return Fail(error, 2);
  if (commandLine->script) return RunScript(*commandLine);

  static Session session;
  session.canvas = engine::WebCanvas::Create(&error);
  if (!session.canvas) return Fail("this browser gives no WebGL 2 (" + error + ")", 1);
  static CommandLine game = *commandLine;
  // The settings are read only once the browser's storage has handed back the last visit's.
  // This runs from the browser's callback, after main has returned: nothing may escape it.
  engine::web::MountPersistentFolder(kDataDir.string(), [] {
    try {
      StartGame(session, game);
    } catch (const std::exception& e) {
      Fail(std::string("unexpected error: ") + e.what(), 2);
    } catch (...) {
      Fail("unexpected error", 2);
    }
  });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  bool scripted = false;
  try {
    for (int i = 1; i < argc; ++i) scripted = scripted || std::string(argv[i]) == "--script";
    status = Run(argc, argv);
  } catch (const std::exception& e) {
    status = Fail(std::string("unexpected error: ") + e.what(), 2);
  } catch (...) {
    status = Fail("unexpected error", 2);
  }
  // A scenario run ends the program, so the page hears its end; the game lives on in the
  // browser's frames.
  if ((scripted && !handedToBrowser) || status != 0) emscripten_force_exit(status);
  return status;
}
