#pragma once
// DesktopFrameLoop: runs a Scene in a DesktopWindow. It installs the desktop backends
// into the scene and turns each frame into: poll events, Scene::Tick (whose render step
// draws the scene and then the UI), hand the picture to whoever asked for it, draw the
// frame-time overlay if shown, swap.
//
// Implemented features:
// - installs, in this order: Input with an SdlInputSource (or gives an Input already
//   installed the SDL source), a UiInputSystem (unless there is one), GlRenderer,
//   ImGuiUiRenderer (sharing the renderer's fonts) and an AudioMixer on an SdlAudioDevice
//   (unless the scene has a mixer already);
// - routes events: the mouse and fingers to touches (which reach screen buttons through
//   UiInputSystem, and the 3D scene as well), typing to a focused text field, other keys
//   to the source's key bindings and to the app's key handler; the window's close button
//   ends the loop;
// - keeps the viewport, the UI layout and the scene's Screen on the drawable's size as
//   the window is resized;
// - captures: the next frame's picture (3D and UI, no overlay) to a callback or a PNG;
// - frame times: mean, 99th percentile and frame counter, shown on a toggle;
// - paces Step to the display's refresh where the swap waits for it, else to 60 frames a
//   second (FramePacer), so a window does not draw more frames than anyone sees.
//
// Typical app:
//   auto window = DesktopWindow::Create();
//   Scene scene;
//   DesktopFrameLoop loop(*window, scene);   // before Load: the mixer must be there first
//   BuildGame(scene);
//   scene.Load();
//   loop.SetKeyHandler([&](const SDL_KeyboardEvent& k) {
//     if (k.type == SDL_KEYDOWN && k.keysym.sym == SDLK_F3) loop.ToggleOverlay();
//   });
//   while (loop.Step()) {}
// The window must outlive the scene (the renderers free GL objects with it), and the
// scene must outlive the loop.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/frame_pacer.h"
#include "engine/desktop/frame_time_stats.h"
#include "engine/desktop/sdl_scene_systems.h"
#include "engine/platform/image.h"
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine {

class AudioMixer;
class DesktopWindow;
class ImGuiUiRenderer;
class Input;
class Scene;
class SdlInputSource;

struct DesktopFrameLoopOptions {
  GlRendererOptions renderer;
  gl::FontSetOptions fonts;
  // Fonts baked beforehand (their CPU side needs no GL, so a worker can bake them while
  // the window opens); null: baked here from `fonts`.
  std::shared_ptr<gl::FontSet> fontSet;
  // Installs an AudioMixer on an SdlAudioDevice when the scene has no mixer.
  bool audio = true;
  // The window's mouse, fingers and keys feed the scene's Input. False leaves Input's own
  // source in place (a scripted run in a window): the window's pointer then reaches
  // nothing, so the script alone plays.
  bool windowInput = true;
  int sampleRate = 48000;
  // Step's measured frame time is cut to this many seconds, so a stall (a debugger, a
  // window drag) does not hand the game one huge frame.
  float maxFrameSeconds = 0.1f;
  // Step rests after a frame where the swap does not wait for the display (FramePacer).
  // False runs flat out (benchmarks measuring what a frame costs).
  bool capFrameRate = true;
};

class DesktopFrameLoop {
 public:
  // Installs the backends into `scene` (see above). The window's context must be current.
  DesktopFrameLoop(DesktopWindow& window, Scene& scene, DesktopFrameLoopOptions options = {});
  ~DesktopFrameLoop();
  DesktopFrameLoop(const DesktopFrameLoop&) = delete;
  DesktopFrameLoop& operator=(const DesktopFrameLoop&) = delete;

  // The installed pieces; they belong to the scene.
  Input& input() { return *systems_.input; }
  SdlInputSource& inputSource() { return *systems_.source; }
  GlRenderer& renderer() { return *systems_.renderer; }
  ImGuiUiRenderer& ui() { return *systems_.ui; }
  // The scene's mixer, or null when audio was left out.
  AudioMixer* mixer() { return systems_.mixer; }

  // Called with every key press and release not taken by a focused text field; runs while
  // events are polled, outside the frame, so it should set flags or call the loop, not
  // change the scene (bind Input changes with SdlInputSource::BindKey instead).
  void SetKeyHandler(std::function<void(const SDL_KeyboardEvent&)> handler) { keyHandler_ = std::move(handler); }
  // Called with every polled event before it is routed (camera controls of a simulated
  // AR view...); the same care as for the key handler.
  void SetEventHandler(std::function<void(const SDL_Event&)> handler) { eventHandler_ = std::move(handler); }

  // Called by Step with each frame's time (seconds, as cut) right before the frame runs:
  // the app's own work per frame outside the scene (a simulated camera, pointer aiming).
  void SetBeforeFrame(std::function<void(float unscaledDt)> handler) { beforeFrame_ = std::move(handler); }

  // Takes every pending event; false once the window was closed or RequestQuit called.
  bool PollEvents();
  // One frame of `unscaledDt` seconds: tick, captures, overlay, swap.
  void RunFrame(float unscaledDt);
  // PollEvents, then the before-frame handler and RunFrame with the real time since the
  // last frame (cut to maxFrameSeconds; 1/60 s for the first), then the pacer's rest.
  // False, without a frame, once quitting.
  bool Step();
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // `receiver` gets the next frame's picture, read after the UI and before the overlay.
  void RequestCapture(std::function<void(const Image&)> receiver);
  // Writes the next frame's picture as a PNG (the folder must exist); logs a failure.
  void SaveNextFrame(std::filesystem::path file);

  // The frame-time overlay at the bottom-left corner (the top corners hold the game's own
  // screen buttons).
  void SetOverlayVisible(bool visible) { overlayVisible_ = visible; }
  bool overlayVisible() const { return overlayVisible_; }
  void ToggleOverlay() { overlayVisible_ = !overlayVisible_; }
  // A few lines the front end shows at the bottom-right corner of every frame until
  // changed (empty: none), outside the game's own screens and never in captures.
  void SetStatusLines(std::vector<std::string> lines) { statusLines_ = std::move(lines); }
  // Real frame periods (start of one RunFrame to the next).
  const FrameTimeStats& frameStats() const { return stats_; }

 private:
  void UpdateSizes();
  void Route(const SDL_Event& event);

  DesktopWindow& window_;
  Scene& scene_;
  DesktopFrameLoopOptions options_;
  SdlSceneSystems systems_;

  std::function<void(const SDL_KeyboardEvent&)> keyHandler_;
  std::function<void(const SDL_Event&)> eventHandler_;
  std::function<void(float)> beforeFrame_;
  std::vector<std::function<void(const Image&)>> captures_;
  std::vector<std::string> statusLines_;
  FrameTimeStats stats_;
  FramePacer pacer_;
  bool overlayVisible_ = false;
  bool quit_ = false;
  bool textInputOn_ = false;
  std::uint64_t lastStepCounter_ = 0;
  std::uint64_t lastFrameCounter_ = 0;
};

}  // namespace engine
