#pragma once
// The systems an SDL front end (the desktop's window, the browser's canvas) installs into
// a scene, in the order the frame needs them: Input fed by the SDL input source (or left
// to the source it has, for scripted runs), a UiInputSystem right after it (so the UI
// meets each touch before the game's components read it), GlRenderer, ImGuiUiRenderer
// sharing the renderer's fonts, and an AudioMixer on an SdlAudioDevice unless the scene
// has a mixer already.

#include <SDL.h>

#include <cstddef>
#include <memory>

#include "engine/render/gl/font_set.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine {

class AudioMixer;
class ImGuiUiRenderer;
class Input;
class Scene;
class SdlInputSource;

struct SdlSceneSystemsOptions {
  GlRendererOptions renderer;
  std::shared_ptr<gl::FontSet> fonts;  // must be set
  // Whether `source` feeds Input. False: Input keeps the source it has, or none.
  bool windowInput = true;
  bool audio = true;
  int sampleRate = 48000;
};

struct SdlSceneSystems {
  Input* input = nullptr;
  SdlInputSource* source = nullptr;
  // The source when it does not feed Input (windowInput false); kept for its sizes.
  std::unique_ptr<SdlInputSource> unusedSource;
  GlRenderer* renderer = nullptr;
  ImGuiUiRenderer* ui = nullptr;
  AudioMixer* mixer = nullptr;  // null when audio was left out
};

SdlSceneSystems InstallSdlSceneSystems(Scene& scene, std::unique_ptr<SdlInputSource> source,
                                       const SdlSceneSystemsOptions& options);

// While a text field has the focus, letters arrive as SDL_TEXTINPUT; of the key presses
// only the editing keys (Backspace, Enter, Escape) are the field's. `key` is an SDL_Keycode.
void PressEditingKey(ImGuiUiRenderer& ui, int key);

// The events every SDL front end gives the scene alike: pointer, touch and window events to
// the input source (the screen UI sees touches through Input, as the game does); typed
// text to the screen UI; and while a text field has the focus, every key, pressed or
// released, is the field's (PressEditingKey), nobody else's. False for any other event,
// which is the front end's own.
bool RouteSceneEvent(const SdlSceneSystems& systems, const SDL_Event& e);

// What frames asked of GL, the scene's meshes and effects and the screen UI together:
// draw calls, triangles and data uploads, summed to give means per frame (benchmarks).
struct DrawTotals {
  long long frames = 0, draws = 0, triangles = 0, uploads = 0, uploadBytes = 0;
  void Add(const GlRenderer& renderer, const ImGuiUiRenderer& ui);
  double PerFrame(long long total) const {
    return frames ? static_cast<double>(total) / static_cast<double>(frames) : 0.0;
  }
};

// The game's work alone (logic and physics, nothing drawn), frames run back to back and
// timed a stretch at a time, one clock read per stretch (the browser's clock is coarse).
// The first stretch after a drawn run is the figure the benchmarks always gave; the warm
// one is the median of `warmStretches` more. They differ where the code is not yet at its
// steady speed: the browser compiles WebAssembly first with a quick baseline compiler and
// optimises a function only once it has run a while, so the first few thousand undrawn
// frames after a 600-frame drawn run still run part of the game in baseline code, and one
// stretch of a few milliseconds also takes the whole of any hitch of a shared machine.
// Leaves rendering off. Means per frame in milliseconds.
inline constexpr int kUndrawnWarmStretches = 9;
struct UndrawnFrameTimes {
  double firstMs = 0.0;
  double warmMs = 0.0;
};
UndrawnFrameTimes TimeUndrawnFrames(Scene& scene, std::size_t frames, int warmStretches, float frameSeconds);

}  // namespace engine
