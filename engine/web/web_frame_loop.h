#pragma once
// WebFrameLoop: runs a Scene on the page's canvas, one frame each time the browser asks
// for one (requestAnimationFrame, through emscripten_set_main_loop_arg): the browser owns
// the loop, so the game never blocks it and frames follow the display's refresh.
//
// Implemented features:
// - installs, in this order: Input with the SDL input source (the desktop's: the mouse is
//   finger 0, a touch screen's fingers are 1, 2...; the first finger down is the one the
//   game reads), a UiInputSystem (unless there is one), GlRenderer, ImGuiUiRenderer
//   (sharing the renderer's fonts) and an AudioMixer on SDL's Web Audio output (unless
//   the scene has a mixer already). Browsers start sound only after a gesture: SDL resumes
//   its audio context on the first touch, click or key, and until then the mixer's output
//   is dropped, so the game's clock never waits for sound;
// - routes events: touches and the mouse to Input, typing to a focused text field, from
//   the keyboard SDL hears on the canvas or from the page's text box
//   (engine::web::ShowTextInput): while a field is focused the page's hidden <input> lies
//   over it with the field's text and has the keyboard focus, so a phone shows its
//   on-screen keyboard; the box's keystrokes never reach SDL, so nothing is typed twice;
// - keeps the viewport, the UI layout and the scene's Screen on the canvas's drawable size
//   (CSS size x device pixel ratio) as the page is resized or turned, and the device
//   orientation on the screen's;
// - frame time: the browser's clock between frames, cut to maxFrameSeconds.
//
// Typical app:
//   auto canvas = WebCanvas::Create(&error);
//   Scene scene;
//   auto* loop = new WebFrameLoop(*canvas, scene);   // before Load: the mixer first
//   BuildGame(scene); scene.Load();
//   loop->Start();   // returns at once; the browser calls the frames
// The canvas must outlive the scene, and the scene the loop.

#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/desktop/sdl_scene_systems.h"
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine {

class AudioMixer;
class ImGuiUiRenderer;
class Input;
class Scene;
class SdlInputSource;
class WebCanvas;

struct WebFrameLoopOptions {
  GlRendererOptions renderer;
  gl::FontSetOptions fonts;
  // Installs an AudioMixer on SDL's Web Audio output when the scene has no mixer.
  bool audio = true;
  // Whether the page's touches and mouse feed Input. False: Input keeps the source it has
  // (a scenario's scripted input), or none.
  bool windowInput = true;
  int sampleRate = 48000;
  // A frame's time is cut to this many seconds, so a tab in the background (where the
  // browser stops asking for frames) does not come back with one huge frame.
  float maxFrameSeconds = 0.1f;
};

class WebFrameLoop {
 public:
  // Installs the backends into `scene` (see above). The canvas's context must be current.
  WebFrameLoop(WebCanvas& canvas, Scene& scene, WebFrameLoopOptions options = {});
  ~WebFrameLoop();
  WebFrameLoop(const WebFrameLoop&) = delete;
  WebFrameLoop& operator=(const WebFrameLoop&) = delete;

  Input& input() { return *systems_.input; }
  SdlInputSource& inputSource() { return *systems_.source; }
  GlRenderer& renderer() { return *systems_.renderer; }
  ImGuiUiRenderer& ui() { return *systems_.ui; }
  // The scene's mixer, or null when audio was left out.
  AudioMixer* mixer() { return systems_.mixer; }

  // Called with each frame's time (seconds, as cut) right before the frame runs.
  void SetBeforeFrame(std::function<void(float unscaledDt)> handler) { beforeFrame_ = std::move(handler); }

  // Hands the loop to the browser and returns at once: from now on the browser calls one
  // frame per display refresh, for the page's life. Call once.
  void Start();
  // Takes every pending event, then runs one frame of `unscaledDt` seconds.
  void RunFrame(float unscaledDt);

 private:
  static void BrowserFrame(void* loop);
  void UpdateSizes();
  void Route(const SDL_Event& event);
  // What the player typed into the page's text box, to the focused field; true if
  // anything was.
  bool TakePageTyping();
  // Keeps the page's text box over the focused field with its text (sent again after
  // `typed`), or hides it.
  void ShowPageTextBox(bool typed);

  WebCanvas& canvas_;
  Scene& scene_;
  WebFrameLoopOptions options_;
  SdlSceneSystems systems_;
  std::function<void(float)> beforeFrame_;
  double lastFrameMs_ = 0.0;
  bool textInputOn_ = false;
  // What the page's text box was last given (ShowPageTextBox): sent again only on change.
  bool textBoxShown_ = false;
  std::string textBoxText_;
  std::array<float, 4> textBoxPlace_{};
};

}  // namespace engine
