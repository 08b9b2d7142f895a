// DesktopFrameLoop: a Scene run in a DesktopWindow (details in the header).
// Implemented features: installs input, renderers and audio; routes events; follows
// resizes; captures and PNGs of frames; the frame-time overlay.

#include "engine/desktop/desktop_frame_loop.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/sdl_audio_device.h"
#include "engine/desktop/sdl_input_source.h"
#include "engine/desktop/sdl_scene_systems.h"
#include "engine/input/input.h"
#include "engine/platform/png.h"
#include "engine/ui/imgui/imgui_ui_renderer.h"
#include "engine/ui/ui_input_system.h"

namespace engine {

DesktopFrameLoop::DesktopFrameLoop(DesktopWindow& window, Scene& scene, DesktopFrameLoopOptions options)
    : window_(window),
      scene_(scene),
      options_(std::move(options)),
      pacer_(window.vsync(), static_cast<double>(window.refreshRate())) {
  window_.MakeCurrent();
  SdlSceneSystemsOptions systemsOptions;
  systemsOptions.renderer = options_.renderer;
  systemsOptions.fonts = options_.fontSet ? options_.fontSet : std::make_shared<gl::FontSet>(options_.fonts);
  systemsOptions.windowInput = options_.windowInput;
  systemsOptions.audio = options_.audio;
  systemsOptions.sampleRate = options_.sampleRate;
  systems_ = InstallSdlSceneSystems(scene_,
                                    std::make_unique<SdlInputSource>(window_.drawableWidth(), window_.drawableHeight(),
                                                                     window_.windowWidth(), window_.windowHeight()),
                                    systemsOptions);
  // Desktop SDL starts with text input on; it is turned on while a field has the focus.
  SDL_StopTextInput();
  UpdateSizes();
}

DesktopFrameLoop::~DesktopFrameLoop() {
  // Leaves text input alone unless this loop turned it on.
  if (textInputOn_) SDL_StopTextInput();
}

void DesktopFrameLoop::UpdateSizes() {
  const int w = window_.drawableWidth();
  const int h = window_.drawableHeight();
  scene_.screen().SetSize(w, h);
  systems_.renderer->SetViewportSize(w, h);
  systems_.ui->SetScreenSize(w, h);
  systems_.source->SetScreenSize(w, h, window_.windowWidth(), window_.windowHeight());
}

void DesktopFrameLoop::Route(const SDL_Event& e) {
  if (eventHandler_) eventHandler_(e);
  if (e.type == SDL_QUIT) {
    quit_ = true;
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
    if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) pacer_.SetRefreshHz(window_.refreshRate());
  }
  if (RouteSceneEvent(systems_, e)) return;
  // Keys no text field takes: the input source's, and the front end's shortcuts.
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    systems_.source->HandleEvent(e);
    if (keyHandler_) keyHandler_(e.key);
  }
}

bool DesktopFrameLoop::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Route(e);
  return !quit_;
}

void DesktopFrameLoop::RunFrame(float unscaledDt) {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (lastFrameCounter_ != 0) {
    stats_.Add(static_cast<double>(now - lastFrameCounter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
  }
  lastFrameCounter_ = now;

  window_.MakeCurrent();
  UpdateSizes();
  scene_.Tick(unscaledDt);
  if (!captures_.empty()) {
    const Image picture = window_.ReadPixels();
    // Receivers may ask for another picture; that one is the next frame's.
    std::vector<std::function<void(const Image&)>> receivers = std::move(captures_);
    captures_.clear();
    for (auto& receive : receivers) receive(picture);
  }
  // 16 px on a 720 px short side, as the screen UI scales: a portrait window's is its width.
  const float overlayPixels =
      16.0f * static_cast<float>(std::min(window_.drawableWidth(), window_.drawableHeight())) / 720.0f;
  if (overlayVisible_) {
    const std::vector<std::string> lines = stats_.Lines();
    systems_.ui->DrawOverlayText(lines, overlayPixels, ImGuiUiRenderer::Corner::BottomLeft);
  }
  if (!statusLines_.empty())
    systems_.ui->DrawOverlayText(statusLines_, overlayPixels, ImGuiUiRenderer::Corner::BottomRight);
  window_.Swap();

  // Text input follows the focus; on a phone this is what shows the keyboard.
  const bool wantText = systems_.ui->wantsTextInput();
  if (wantText != textInputOn_) {
    textInputOn_ = wantText;
    if (wantText) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}

bool DesktopFrameLoop::Step() {
  const std::uint64_t frameStart = SDL_GetPerformanceCounter();
  if (!PollEvents()) return false;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  float dt = 1.0f / 60.0f;
  if (lastStepCounter_ != 0) {
    dt = static_cast<float>(static_cast<double>(now - lastStepCounter_) /
                            static_cast<double>(SDL_GetPerformanceFrequency()));
    dt = std::clamp(dt, 0.0f, options_.maxFrameSeconds);
  }
  lastStepCounter_ = now;
  if (beforeFrame_) beforeFrame_(dt);
  RunFrame(dt);
  if (options_.capFrameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double rest = pacer_.SleepAfterFrame(static_cast<double>(frameStart) / frequency,
                                               static_cast<double>(SDL_GetPerformanceCounter()) / frequency);
    if (rest > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
  }
  return !quit_;
}

// Served once, by the next RunFrame to reach its capture step; a request made in beforeFrame_ is
// therefore filled within the same Step.
void DesktopFrameLoop::RequestCapture(std::function<void(const Image&)> receiver) {
  captures_.push_back(std::move(receiver));
}

// The lambda owns the path because the write happens later, inside RunFrame; a failed write is
// logged and the loop goes on.
void DesktopFrameLoop::SaveNextFrame(std::filesystem::path file) {
  RequestCapture([file = std::move(file)](const Image& picture) {
    std::string error;
    if (!WritePng(picture, file, &error)) Log::Warn("Screenshot to '" + file.string() + "' failed: " + error);
  });
}

}  // namespace engine
