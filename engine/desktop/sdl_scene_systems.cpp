/*
 * Connects a scene to SDL and measures what its frames cost. InstallSdlSceneSystems adds the
 * systems a scene lacks, plus both renderers, and returns pointers to them; RouteSceneEvent then
 * uses that result to pass each SDL event to the input source or the screen UI. DrawTotals and
 * TimeUndrawnFrames serve measurement, one summing the renderers' frame statistics and the other
 * timing ticks with rendering off.
 */
#include "engine/desktop/sdl_scene_systems.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/desktop/sdl_audio_device.h"
#include "engine/desktop/sdl_input_source.h"
#include "engine/input/input.h"
#include "engine/ui/imgui/imgui_ui_renderer.h"
#include "engine/ui/ui_input_system.h"

namespace engine {

SdlSceneSystems InstallSdlSceneSystems(Scene& scene, std::unique_ptr<SdlInputSource> source,
                                       const SdlSceneSystemsOptions& options) {
  SdlSceneSystems s;
  // Taken before the move below. The pointer stays good because the source only changes owner, to
  // Input or to unusedSource.
  s.source = source.get();
  s.input = scene.GetSystem<Input>();
  if (!options.windowInput) {
    // Events are still routed to this source, so the returned struct must be kept alive for as
    // long as they are.
    s.unusedSource = std::move(source);
    if (!s.input) s.input = scene.AddSystem(std::make_unique<Input>());
  } else if (s.input) {
    s.input->SetSource(std::move(source));
  } else {
    s.input = scene.AddSystem(std::make_unique<Input>(std::move(source)));
  }
  if (!scene.GetSystem<UiInputSystem>()) scene.AddSystem(std::make_unique<UiInputSystem>(scene));
  s.renderer = scene.AddSystem(std::make_unique<GlRenderer>(scene, options.renderer, options.fonts));
  s.ui = scene.AddSystem(std::make_unique<ImGuiUiRenderer>(scene, options.fonts));
  // A mixer already in the scene is returned even when options.audio is false.
  s.mixer = scene.GetSystem<AudioMixer>();
  if (!s.mixer && options.audio) {
    s.mixer = scene.AddSystem(
        std::make_unique<AudioMixer>(scene.time(), std::make_unique<SdlAudioDevice>(options.sampleRate)));
  }
  return s;
}

void PressEditingKey(ImGuiUiRenderer& ui, int key) {
  switch (key) {
    case SDLK_BACKSPACE:
      ui.PressKey(UiKey::Backspace);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      ui.PressKey(UiKey::Enter);
      break;
    case SDLK_ESCAPE:
      ui.PressKey(UiKey::Escape);
      break;
    default:
      break;
  }
}

bool RouteSceneEvent(const SdlSceneSystems& systems, const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      // The source's own answer is dropped: these events count as handled even when it had no use
      // for them.
      systems.source->HandleEvent(e);
      return true;
    case SDL_TEXTINPUT:
      // Without a focused text field the text is discarded, yet still reported as handled.
      if (systems.ui->wantsTextInput()) systems.ui->TypeText(e.text.text);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!systems.ui->wantsTextInput()) return false;
      if (e.type == SDL_KEYDOWN) PressEditingKey(*systems.ui, e.key.keysym.sym);
      return true;
    default:
      return false;
  }
}

// Reads the statistics of the last frame only, so call it once after each drawn frame.
void DrawTotals::Add(const GlRenderer& renderer, const ImGuiUiRenderer& ui) {
  const GlRenderer::FrameStats& scene = renderer.lastFrameStats();
  const ImGuiUiRenderer::FrameStats screen = ui.lastFrameStats();
  ++frames;
  draws += scene.meshDraws + screen.draws;
  // An effect quad is two triangles: 100 scene triangles, 10 quads and 30 UI triangles add 150.
  triangles += scene.triangles + scene.effectQuads * 2 + screen.triangles;
  uploads += scene.uploads + screen.uploads;
  uploadBytes += scene.uploadBytes;
}

UndrawnFrameTimes TimeUndrawnFrames(Scene& scene, std::size_t frames, int warmStretches, float frameSeconds) {
  using Clock = std::chrono::steady_clock;
  scene.SetRenderingEnabled(false);
  const auto stretch = [&] {
    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < frames; ++i) scene.Tick(frameSeconds);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // A stretch of no frames gives 0 instead of dividing by zero.
    return frames ? ms / static_cast<double>(frames) : 0.0;
  };
  UndrawnFrameTimes out;
  out.firstMs = stretch();
  std::vector<double> warm;
  for (int i = 0; i < warmStretches; ++i) warm.push_back(stretch());
  // With no warm stretches asked for, the first figure stands in for the warm one.
  if (warm.empty()) {
    out.warmMs = out.firstMs;
  } else {
    // Only the middle element needs its sorted place. Nine stretches give index 4, the fifth
    // smallest; an even count such as four gives index 2, the upper of the two middle values.
    std::nth_element(warm.begin(), warm.begin() + static_cast<std::ptrdiff_t>(warm.size() / 2), warm.end());
    out.warmMs = warm[warm.size() / 2];
  }
  return out;
}

}  // namespace engine
