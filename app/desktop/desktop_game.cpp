#include "app/desktop/desktop_game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "app/camera/target_image.h"
#include "app/card/printed_card.h"
#include "app/desktop/camera_ar.h"
#include "app/desktop/camera_module_loader.h"
#include "app/desktop/click_aim.h"
#include "app/desktop/escape_key.h"
#include "app/desktop/race_close_up.h"
#include "app/desktop/run_keys.h"
#include "app/desktop/simulated_ar.h"
#include "app/desktop/tracker_status_label.h"
#include "app/runner/run_clock.h"
#include "app/runner/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/desktop/desktop_frame_loop.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/frame_time_stats.h"
#include "engine/desktop/sdl_audio_device.h"
#include "engine/desktop/sdl_input_source.h"
#include "engine/desktop/window_screen_capture.h"
#include "engine/input/input.h"
#include "engine/platform/png.h"
#include "engine/render/camera.h"
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/ui/imgui/imgui_ui_renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "game/game_world.h"
#include "shell/content.h"
#include "shell/game_events.h"
#include "world/shell_models.h"

namespace woolisaurs::desktop {

namespace {

constexpr engine::Vec2 kTargetSize = kPrintedTargetSize;
// Frames a benchmark lets pass (the menu coming up) before it measures.
constexpr int kWarmUpFrames = 150;
// After a script the scene is already warm (its game time has run); only its meshes are new.
constexpr int kScriptWarmUpFrames = 20;

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "woolisaurs: %s\n", message.c_str());
  return status;
}

// WOOLISAURS_OFFSCREEN=1 lets the window run on SDL's off-screen driver.
bool OffscreenAllowed() {
  const char* value = std::getenv("WOOLISAURS_OFFSCREEN");
  return value && std::string_view(value) == "1";
}

// WOOLISAURS_REPORT_FIRST_FRAME=1 prints one line to the console once the first frame is
// drawn, so a start-up benchmark can time the program from its start to that moment.
void ReportFirstFrameOnce() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  const char* value = std::getenv("WOOLISAURS_REPORT_FIRST_FRAME");
  if (value && std::string_view(value) == "1") std::fputs("woolisaurs: first frame drawn\n", stderr);
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Everything a windowed run holds, in the order it must be torn down (last first): the
// frame loop before the world, the world before the window.
struct Session {
  std::unique_ptr<engine::DesktopWindow> window;
  std::unique_ptr<GameWorld> world;
  std::unique_ptr<engine::DesktopFrameLoop> loop;

  ~Session() {
    loop.reset();
    world.reset();
  }
};

// Bakes the fonts on a worker while the window opens: only their upload needs GL. The
// atlas's RGBA copy, which the upload sends, is made there too.
std::future<std::shared_ptr<engine::gl::FontSet>> BakeFonts() {
  return std::async(std::launch::async, [] {
    auto fonts = std::make_shared<engine::gl::FontSet>();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    fonts->atlas().GetTexDataAsRGBA32(&pixels, &width, &height);
    return fonts;
  });
}

std::optional<int> Open(Session& s, const runner::CommandLine& c, bool windowInput,
                        std::future<std::shared_ptr<engine::gl::FontSet>> baking) {
  std::string error;
  engine::DesktopWindowOptions windowOptions;
  windowOptions.width = c.screenWidth;
  windowOptions.height = c.screenHeight;
  windowOptions.vsync = !c.benchmarkFrames;
  // An invisible window only when asked for (tests, captures): without a display SDL falls
  // back to an off-screen driver, and a player would get a game nobody can see.
  windowOptions.offscreen = OffscreenAllowed();
  s.window = engine::DesktopWindow::Create(windowOptions, &error);
  if (!s.window) {
    return Fail("cannot open a window (" + error + "); without a display, run --headless --script FILE", 1);
  }
  GameWorldOptions options = runner::WorldOptionsOf(c);
  options.screenWidth = s.window->drawableWidth();
  options.screenHeight = s.window->drawableHeight();
  options.audioDevice = std::make_unique<engine::SdlAudioDevice>(48000);
  // Screenshots read the window's back buffer at the end of the frame. A player's are
  // written while the game goes on; a script's within the frame, so its trace is the
  // same on every run, and named by the script's own clock.
  options.screenCapture = [&s](engine::Scene&) { return std::make_unique<engine::WindowScreenCapture>(*s.window); };
  options.savePicturesInBackground = windowInput;
  runner::RunClock* scriptClock = nullptr;
  if (!windowInput) {
    auto clock = std::make_unique<runner::RunClock>();
    scriptClock = clock.get();
    options.clock = std::move(clock);
  }
  const bool capFrameRate = !c.benchmarkFrames;  // a benchmark measures what a frame costs
  std::shared_ptr<engine::gl::FontSet> fonts = baking.get();
  options.installSystems = [&s, windowInput, capFrameRate, fonts](engine::Scene& scene) {
    engine::DesktopFrameLoopOptions loopOptions;
    loopOptions.fontSet = fonts;
    loopOptions.windowInput = windowInput;
    loopOptions.capFrameRate = capFrameRate;
    s.loop = std::make_unique<engine::DesktopFrameLoop>(*s.window, scene, loopOptions);
  };
  try {
    s.world = std::make_unique<GameWorld>(std::move(options));
  } catch (const content::ContentError& e) {
    return Fail(e.what(), 2);
  }
  if (scriptClock) scriptClock->Follow(s.world->scene().time());
  return std::nullopt;
}

// The table the printed target lies on: on a phone it is the camera's picture of the room.
void AddTable(engine::Scene& scene) {
  engine::GameObject* table = scene.CreateObject("DeskTable");
  table->transform()->SetPosition({0.0f, -0.002f, 0.1f});
  table->transform()->SetLocalScale({0.14f, 1.0f, 0.1f});  // the plane primitive is 10 m across
  table->AddComponent<engine::MeshRenderer>(std::string(engine::MeshRenderer::kPlane),
                                            engine::Color::FromBytes(150, 112, 80));
}

// The card's picture as a worker read it, or why it could not.
struct CardPicture {
  std::shared_ptr<const engine::Image> picture;
  std::string problem;
};

// Reads the card's picture on a worker, while the window and the world are made.
std::future<CardPicture> ReadCardPicture() {
  return std::async(std::launch::async, [] {
    CardPicture card;
    card.picture = LoadCardPicture(card.problem);
    return card;
  });
}

// The card on the simulated table shows the printed picture itself, so the paper a
// player prints is the one they saw in the window. Without its picture the card keeps
// the scene's own model.
void PrintPictureOnTheCard(Session& s, std::future<CardPicture> reading) {
  engine::GameObject* target = s.world->shell().imageTarget ? s.world->shell().imageTarget->Find("Target") : nullptr;
  if (!target) return;
  CardPicture card = reading.get();
  if (!card.picture) {
    std::fprintf(stderr, "woolisaurs: %s; the card shows its plain model\n", card.problem.c_str());
    return;
  }
  woolisaurs::PrintPictureOnTheCard(s.world->scene(), s.world->shell().imageTarget, s.loop->renderer(),
                                    std::move(card.picture));
}

// The paper card and the table are the simulated view's stand-ins for what a camera
// shows: with a camera they give way to its picture.
void ShowStandIns(engine::Scene& scene, const GameWorld& world, bool show) {
  for (const auto& root : scene.roots()) {
    if (root->name() == "DeskTable") root->SetActive(show);
  }
  if (world.shell().imageTarget) {
    if (engine::GameObject* card = world.shell().imageTarget->Find("Target")) card->SetActive(show);
  }
}

// The camera of a --camera run, while it lasts, and how the run goes on when it stops.
struct CameraRun {
  std::unique_ptr<CameraAr> camera;
  bool exitAtEnd = false;
  // Set when a stopped camera ends the run: its exit status.
  std::optional<int> exitStatus;

  // Starts the camera if the command line names one.
  void Start(Session& s, const runner::CommandLine& c, bool lockstep) {
    if (!c.camera) return;
    CameraArOptions options;
    options.source = *c.camera;
    options.horizontalFov = c.cameraFov;
    options.lockstep = lockstep;
    exitAtEnd = c.exitAtEnd;
    std::string problem;
    const CameraModule* module = LoadCameraModule(problem);
    if (!module) {
      // As a camera that cannot be opened: said once, and the simulated table plays on.
      Stopped(s, problem, /*normal=*/false);
      return;
    }
    camera = std::make_unique<CameraAr>(*module, s.world->tracker(), options);
    ShowStandIns(s.world->scene(), *s.world, false);
  }
  // Once per frame before it runs. True while the camera drives the view; on the frame it
  // stops, tells the player once and hands the view back to the simulated table (or
  // asks the loop to end).
  bool Update(Session& s, double seconds) {
    if (!camera) return false;
    engine::Camera& view = *s.world->shell().camera;
    if (camera->Update(view, s.loop->renderer(), seconds)) return true;
    const std::string message = camera->stopMessage();
    const bool normal = camera->endedNormally();
    camera->Release(view, s.loop->renderer());
    camera.reset();
    Stopped(s, message, normal);
    return false;
  }

 private:
  void Stopped(Session& s, const std::string& message, bool normal) {
    if (exitAtEnd) {
      std::fprintf(stderr, "woolisaurs: %s\n", message.c_str());
      exitStatus = normal ? 0 : 1;
      s.loop->RequestQuit();
    } else {
      std::fprintf(stderr, "woolisaurs: %s; playing with the simulated tracker\n", message.c_str());
      ShowStandIns(s.world->scene(), *s.world, true);
    }
  }
};

// Keys and mouse of the device camera and of the tracker (docs/controls.md). Escape is
// only noted here (the handler runs outside the frame) and pressed between frames.
// Run-button presses noted by the key handler, pressed between frames like Escape.
struct RunKeys {
  const engine::Scene* scene = nullptr;
  std::vector<bool> pending;  // true: left
};

void BindControls(engine::DesktopFrameLoop& loop, SimulatedAr& ar, bool& escapePressed, RunKeys& run, ClickAim& clicks,
                  const CameraRun& cameraRun) {
  using engine::DeviceOrientation;
  auto orientation = [&loop](SDL_Keycode key, DeviceOrientation o) {
    loop.inputSource().BindKey(key, [o](engine::Input& input) { input.SetDeviceOrientation(o); });
  };
  orientation(SDLK_1, DeviceOrientation::Portrait);
  orientation(SDLK_2, DeviceOrientation::LandscapeLeft);
  orientation(SDLK_3, DeviceOrientation::LandscapeRight);
  loop.SetKeyHandler([&loop, &ar, &escapePressed, &run](const SDL_KeyboardEvent& k) {
    if (k.type != SDL_KEYDOWN) return;
    // VelocyRun's run buttons: A and D always, the arrows while the buttons are shown. A
    // held key's repeats are not taps.
    const SDL_Keycode key = k.keysym.sym;
    const bool arrows = run.scene && RunButtonsShown(*run.scene);
    if (key == SDLK_a || key == SDLK_d || (arrows && (key == SDLK_LEFT || key == SDLK_RIGHT))) {
      if (!k.repeat) run.pending.push_back(key == SDLK_a || key == SDLK_LEFT);
      return;
    }
    switch (key) {
      case SDLK_ESCAPE:
        if (!k.repeat) escapePressed = true;
        break;
      case SDLK_F3:
        loop.ToggleOverlay();
        break;
      case SDLK_t:
        ar.CycleMode();
        break;
      case SDLK_LEFT:
        ar.Orbit(-5.0f, 0.0f);
        break;
      case SDLK_RIGHT:
        ar.Orbit(5.0f, 0.0f);
        break;
      case SDLK_UP:
        ar.Orbit(0.0f, 3.0f);
        break;
      case SDLK_DOWN:
        ar.Orbit(0.0f, -3.0f);
        break;
      case SDLK_PLUS:
      case SDLK_EQUALS:
      case SDLK_KP_PLUS:
        ar.Zoom(0.9f);
        break;
      case SDLK_MINUS:
      case SDLK_KP_MINUS:
        ar.Zoom(1.0f / 0.9f);
        break;
      default:
        break;
    }
  });
  loop.SetEventHandler([&ar, &clicks, &cameraRun](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && cameraRun.camera) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) cameraRun.camera->SetFocused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cameraRun.camera->SetFocused(false);
    }
    // A real camera cannot be turned to a click: shots go along its view.
    if (!cameraRun.camera) clicks.OnEvent(e);
    if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_RMASK)) {
      ar.Orbit(static_cast<float>(e.motion.xrel) * 0.3f, static_cast<float>(e.motion.yrel) * 0.3f);
    } else if (e.type == SDL_MOUSEWHEEL) {
      ar.Zoom(std::pow(0.9f, static_cast<float>(e.wheel.y)));
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ar.SetFocused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ar.SetFocused(false);
    }
  });
}

// Falling Rocks' cursor: a crosshair while a click would aim, an arrow on a screen button,
// in a tutorial or paused (the clicks themselves: ClickAim).
void ShowAimCursor(engine::DesktopFrameLoop& loop) {
  static SDL_Cursor* crosshair = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
  static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  AimAssist* aim = AimAssist::Active();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  const engine::Vec2 pointer = loop.inputSource().WindowToPixel(static_cast<float>(x), static_cast<float>(y));
  SDL_Cursor* wanted = aim && aim->PointerAims(pointer) ? crosshair : arrow;
  if (wanted && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
}

// Brings a world to its menu as a player would: the warning accepted, the target found.
void ReachMenu(GameWorld& world) {
  for (engine::UiButton* b : engine::UiButton::FindBoundTo(world.scene(), "WarningMessage.AceptMessage")) b->Click();
  world.tracker().ReportTargetFound();
}

// The game's own work in the frame just run (everything but drawing and presenting),
// timed in the world the window draws.
double GameWorkSeconds(const Session& s) {
  const engine::Scene& scene = s.world->scene();
  return scene.lastTickSeconds() - scene.lastRenderSeconds();
}

void PrintFrameTimes(const char* what, const Session& s, const engine::FrameTimeStats& frames,
                     const engine::FrameTimeStats& game, const engine::DrawTotals& drawn) {
  std::printf("%s, %dx%d, %s\n", what, s.window->drawableWidth(), s.window->drawableHeight(),
              s.window->glDescription().c_str());
  std::printf("frame:     mean %.2f ms  p99 %.2f ms  (%lld frames)\n", frames.meanMilliseconds(),
              frames.percentileMilliseconds(99.0), static_cast<long long>(frames.frameCount()));
  std::printf("game work: mean %.3f ms  p99 %.3f ms  (no drawing)\n", game.meanMilliseconds(),
              game.percentileMilliseconds(99.0));
  std::printf("drawn:     %.1f draws  %.0f triangles  %.1f uploads (%.1f KB of scene data) per frame\n",
              drawn.PerFrame(drawn.draws), drawn.PerFrame(drawn.triangles), drawn.PerFrame(drawn.uploads),
              drawn.PerFrame(drawn.uploadBytes) / 1024.0);
}

int Play(Session& s, const runner::CommandLine& c) {
  CameraRun cameraRun;
  cameraRun.Start(s, c, /*lockstep=*/false);
  SimulatedAr ar(s.world->tracker(), kTargetSize);
  ar.SetConsole(
      [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
  bool escapePressed = false;
  RunKeys run{&s.world->scene(), {}};
  RaceCloseUp closeUp(*s.world);
  engine::Camera& camera = *s.world->shell().camera;
  ClickAim clicks(s.loop->inputSource(), camera);
  BindControls(*s.loop, ar, escapePressed, run, clicks, cameraRun);
  // The pointer is the one crosshair: a click aims where it is, not at the screen centre.
  // A real camera keeps the game's own crosshair, as a phone does.
  const auto& rocks = s.world->activityParts<FallingRocksScene>(GameIndex::FallingRocks);
  if (rocks.crosshair && !cameraRun.camera) rocks.crosshair->SetActive(false);
  const std::optional<int> benchmarkFrames = c.benchmarkFrames;
  if (benchmarkFrames) {
    ReachMenu(*s.world);
    ar.CycleMode();  // forced found: the menu stays up whatever the window's focus
  }
  engine::UiText* status = AddTrackerStatusLabel(s.world->scene());
  // The Museum's camera mode is for pictures of the dinosaurs: the developer's label must
  // not end up in them.
  struct HiddenInCameraMode {
    engine::UiText* label;
    void OnCameraMode(bool on) {
      if (label) label->gameObject()->SetActive(!on);
    }
  } hidden{status};
  const engine::Subscription cameraMode =
      events::MuseumCameraMode::OnCameraModeMuseumStateChanged.Connect(&hidden, &HiddenInCameraMode::OnCameraMode);
  const int total = benchmarkFrames ? kWarmUpFrames + *benchmarkFrames : 0;
  engine::FrameTimeStats frames(static_cast<std::size_t>(benchmarkFrames.value_or(300)));
  engine::FrameTimeStats game(static_cast<std::size_t>(benchmarkFrames.value_or(1)));
  engine::DrawTotals drawn;
  const Clock::time_point startTime = Clock::now();
  bool crosshairHidden = !cameraRun.camera;
  bool targetShown = true;  // nothing is hidden until the target is first lost
  s.loop->SetBeforeFrame([&](float dt) {
    if (escapePressed) {
      escapePressed = false;
      PressEscape(s.world->scene());
    }
    for (bool left : run.pending) PressRunButton(s.world->scene(), left);
    run.pending.clear();
    if (cameraRun.Update(s, Seconds(Clock::now() - startTime))) {
      if (status) ShowTrackerStatus(*status, cameraRun.camera->StatusLines());
      return;
    }
    if (cameraRun.exitStatus) return;
    if (!crosshairHidden) {
      crosshairHidden = true;  // the camera has stopped: the pointer aims again
      if (rocks.crosshair) rocks.crosshair->SetActive(false);
    }
    closeUp.Update(ar, dt);
    ar.Update(camera, dt);
    // As a phone's AR view: the target's content shows only while the target is tracked,
    // so what stays on screen after the camera has moved away is what was frozen off it.
    // The printed card itself is on the table, tracked or not.
    // Handed over only when the target's visibility changes: no list is built per frame.
    const bool visible = s.world->tracker().targetVisible();
    if (visible != targetShown) {
      targetShown = visible;
      std::vector<const engine::GameObject*> untracked;
      if (!visible) {
        for (const auto& child : s.world->shell().imageTarget->children()) {
          if (child->name() != "Target") untracked.push_back(child.get());
        }
      }
      s.loop->renderer().SetHiddenSubtrees(std::move(untracked));
    }
    if (status) ShowTrackerStatus(*status, ar.StatusLines());
    clicks.BeforeFrame(ar.CameraRotation(), dt);
    ShowAimCursor(*s.loop);
  });
  Clock::time_point last = Clock::now();
  for (int frame = 0; !benchmarkFrames || frame < total; ++frame) {
    const Clock::time_point now = Clock::now();
    if (frame > kWarmUpFrames) frames.Add(Seconds(now - last));
    last = now;
    if (!s.loop->Step()) break;
    ReportFirstFrameOnce();
    if (benchmarkFrames) s.window->FinishDrawing();
    if (benchmarkFrames && frame >= kWarmUpFrames) {
      game.Add(GameWorkSeconds(s));
      drawn.Add(s.loop->renderer(), s.loop->ui());
    }
  }
  if (benchmarkFrames) PrintFrameTimes("menu scene", s, frames, game, drawn);
  return cameraRun.exitStatus.value_or(0);
}

int PlayScript(Session& s, const runner::CommandLine& c, std::istream& script) {
  runner::RunnerHooks hooks;
  // The video plays against the script's own clock: the same frames meet the same game
  // frames every run.
  CameraRun cameraRun;
  cameraRun.Start(s, c, /*lockstep=*/true);
  // A video that cannot be opened is known before the first line, so whether the script
  // may drive the tracker does not depend on timing.
  cameraRun.Update(s, 0.0);
  int frame = 0;
  if (c.camera) {
    hooks.trackingSource = [&cameraRun] { return cameraRun.camera ? cameraRun.camera->source() : std::string(); };
    hooks.finished = [&cameraRun] { return cameraRun.exitStatus.has_value(); };
  }
  // A run that times the frames after its script plays the script undrawn, as the headless
  // runner does, so that reaching a moment a minute into a game takes a second.
  const bool fastForward = c.benchmarkFrames.has_value();
  engine::Scene& scene = s.world->scene();
  scene.SetRenderingEnabled(!fastForward);
  hooks.frame = [&] {
    cameraRun.Update(s, frame++ * static_cast<double>(GameWorld::kFrameSeconds));
    if (cameraRun.exitStatus) return;
    s.loop->PollEvents();
    if (fastForward) {
      scene.Tick(GameWorld::kFrameSeconds);
    } else {
      s.loop->RunFrame(GameWorld::kFrameSeconds);
      ReportFirstFrameOnce();
    }
  };
  // A shot draws the scene and its screen UI as they stand after the last frame and reads
  // that back: no frame is read back for nothing (a read-back costs milliseconds).
  // Drawing is a pure function of the state (particles follow their effect's game time),
  // so it is the picture that frame showed.
  hooks.shot = [&](const std::filesystem::path& file) -> std::string {
    if (frame == 0) return "no frame has been drawn yet (advance a frame first)";
    s.window->MakeCurrent();
    s.loop->renderer().Render();
    s.loop->ui().Render();
    const engine::Image lastFrame = s.window->ReadPixels();
    std::string error;
    if (!engine::WritePng(lastFrame, file, &error)) return error;
    return {};
  };
  runner::ScriptRunner runner(*s.world, std::cout, hooks);
  int status = runner.Run(script);
  std::cout.flush();
  if (status == 0 && cameraRun.exitStatus) status = *cameraRun.exitStatus;
  // --benchmark-frames times the frames that follow the script, wherever it left the game
  // (any moment of any activity), drawn in the window and read back for nothing.
  if (status == 0 && c.benchmarkFrames) {
    const auto count = static_cast<std::size_t>(*c.benchmarkFrames);
    engine::FrameTimeStats frames(count), game(count);
    engine::DrawTotals drawn;
    scene.SetRenderingEnabled(true);
    // Untimed frames first: meshes met for the first time are built and uploaded in them.
    for (int i = 0; i < kScriptWarmUpFrames && s.loop->PollEvents(); ++i) {
      cameraRun.Update(s, frame++ * static_cast<double>(GameWorld::kFrameSeconds));
      s.loop->RunFrame(GameWorld::kFrameSeconds);
    }
    s.window->FinishDrawing();
    for (std::size_t i = 0; i < count; ++i) {
      cameraRun.Update(s, frame++ * static_cast<double>(GameWorld::kFrameSeconds));
      if (cameraRun.exitStatus || !s.loop->PollEvents()) break;
      const Clock::time_point start = Clock::now();
      s.loop->RunFrame(GameWorld::kFrameSeconds);
      s.window->FinishDrawing();
      frames.Add(Seconds(Clock::now() - start));
      game.Add(GameWorkSeconds(s));
      drawn.Add(s.loop->renderer(), s.loop->ui());
    }
    PrintFrameTimes("after the script", s, frames, game, drawn);
    // The game's work alone once more, the same number of frames back to back and undrawn,
    // timed a stretch at a time: no clock read per frame, and caches as warm as the game keeps them.
    const engine::UndrawnFrameTimes undrawn =
        engine::TimeUndrawnFrames(scene, count, engine::kUndrawnWarmStretches, GameWorld::kFrameSeconds);
    std::printf("undrawn:   mean %.4f ms  (%zu frames back to back, no drawing)\n", undrawn.firstMs, count);
    std::printf("warm:      mean %.4f ms  (median of %d more such stretches)\n", undrawn.warmMs,
                engine::kUndrawnWarmStretches);
  }
  return status;
}

}  // namespace

int RunDesktopGame(const runner::CommandLine& c) {
  std::istringstream file;
  std::istream* script = nullptr;
  if (c.script) {
    // Standard input is read whole and held to a script file's limit, like a file.
    std::string error;
    std::optional<std::string> text =
        *c.script == "-" ? runner::ReadScriptDescriptor(0, error) : runner::ReadScriptFile(*c.script, error);
    if (!text) return Fail(error, 2);
    file.str(std::move(*text));
    script = &file;
  }
  // Both read while the window opens.
  std::future<CardPicture> card = ReadCardPicture();
  std::future<std::shared_ptr<engine::gl::FontSet>> fonts = BakeFonts();
  Session s;
  if (auto failed = Open(s, c, /*windowInput=*/script == nullptr, std::move(fonts))) return *failed;
  AddTable(s.world->scene());
  PrintPictureOnTheCard(s, std::move(card));
  return script ? PlayScript(s, c, *script) : Play(s, c);
}

int WriteTargetImage(const std::filesystem::path& file) {
  std::string problem;
  const CameraModule* module = LoadCameraModule(problem);
  if (!module) return Fail(problem, 1);
  const engine::Image image = module->PrintedTarget(11811.0f);
  if (image.Width() == 0) return Fail("the printed target's model is missing", 1);
  std::string error;
  if (!engine::WritePng(image, file, &error)) return Fail("cannot write '" + file.string() + "': " + error, 1);
  std::printf(
      "wrote %s (%dx%d pixels: 300 x 200 mm at 300 dpi; print it to fill an A4 or letter page, "
      "landscape, on matte paper)\n",
      file.string().c_str(), image.Width(), image.Height());
  const engine::TargetQuality q = module->RateTarget(image);
  std::printf(
      "for the tracker: %d features, %d distinct, in %.0f%% of the picture's cells; %.0f%% found again "
      "turned and shrunk\n",
      q.features, q.distinct, q.spread * 100.0f, q.selfMatch * 100.0f);
  return 0;
}

}  // namespace woolisaurs::desktop
