#pragma once
// The systems an SDL front end (the desktop's window, the browser's canvas) installs into
// a scene, in the order the frame needs them: Input fed by the SDL input source (or left
// to the source it has, for scripted runs), a UiInputSystem right after it (so the UI
// meets each touch before the game's components read it), GlRenderer, ImGuiUiRenderer
// sharing the renderer's fonts, and an AudioMixer on an SdlAudioDevice unless the scene
// has a mixer already.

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

}  // namespace engine
