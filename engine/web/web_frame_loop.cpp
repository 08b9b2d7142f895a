// WebFrameLoop: a Scene run on the page's canvas by the browser's frames (details in the
// header). Implemented features: installs input, renderers and audio; routes events;
// follows the canvas's size and the screen's orientation; the browser-driven loop.

#include "engine/web/web_frame_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/scene.h"
#include "engine/desktop/sdl_audio_device.h"
#include "engine/desktop/sdl_input_source.h"
#include "engine/desktop/sdl_scene_systems.h"
#include "engine/input/input.h"
#include "engine/ui/imgui/imgui_ui_renderer.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_input_system.h"
#include "engine/ui/ui_rect.h"
#include "engine/web/browser.h"
#include "engine/web/web_canvas.h"

namespace engine {

WebFrameLoop::WebFrameLoop(WebCanvas& canvas, Scene& scene, WebFrameLoopOptions options)
    : canvas_(canvas), scene_(scene), options_(std::move(options)) {
  SdlSceneSystemsOptions systemsOptions;
  systemsOptions.renderer = options_.renderer;
  systemsOptions.fonts = std::make_shared<gl::FontSet>(options_.fonts);
  systemsOptions.windowInput = options_.windowInput;
  systemsOptions.audio = options_.audio;
  systemsOptions.sampleRate = options_.sampleRate;
  systems_ = InstallSdlSceneSystems(scene_,
                                    std::make_unique<SdlInputSource>(canvas_.drawableWidth(), canvas_.drawableHeight(),
                                                                     canvas_.windowWidth(), canvas_.windowHeight()),
                                    systemsOptions);
  SDL_StopTextInput();
  UpdateSizes();
}

WebFrameLoop::~WebFrameLoop() {
  if (textInputOn_) SDL_StopTextInput();
  if (textBoxShown_) web::HideTextInput();
}

void WebFrameLoop::UpdateSizes() {
  const int w = canvas_.drawableWidth();
  const int h = canvas_.drawableHeight();
  scene_.screen().SetSize(w, h);
  systems_.renderer->SetViewportSize(w, h);
  systems_.ui->SetScreenSize(w, h);
  systems_.source->SetScreenSize(w, h, canvas_.windowWidth(), canvas_.windowHeight());
  const DeviceOrientation orientation = web::ScreenOrientation();
  if (orientation != DeviceOrientation::Unknown) systems_.input->SetDeviceOrientation(orientation);
}

void WebFrameLoop::Route(const SDL_Event& e) { RouteSceneEvent(systems_, e); }

bool WebFrameLoop::TakePageTyping() {
  std::vector<web::TypedInput> all = web::TakeTypedInput();
  for (web::TypedInput& typed : all) {
    // The box may still hold a keystroke made as the field lost the focus: dropped, as SDL's.
    if (!systems_.ui->wantsTextInput()) continue;
    switch (typed.kind) {
      case web::TypedInput::Kind::Text:
        systems_.ui->TypeText(typed.text);
        break;
      case web::TypedInput::Kind::Backspace:
        systems_.ui->PressKey(UiKey::Backspace);
        break;
      case web::TypedInput::Kind::Enter:
        systems_.ui->PressKey(UiKey::Enter);
        break;
      case web::TypedInput::Kind::Escape:
        systems_.ui->PressKey(UiKey::Escape);
        break;
    }
  }
  return !all.empty();
}

void WebFrameLoop::ShowPageTextBox(bool typed) {
  const UiInputField* field = systems_.ui->focusedField();
  if (!field) {
    if (textBoxShown_) web::HideTextInput();
    textBoxShown_ = false;
    return;
  }
  // The field's place in CSS pixels from the top left (the layout's pixels are the
  // drawable's, y from the bottom), so that the page's box lies over it and a phone's
  // browser scrolls the field into view above its keyboard.
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  if (const UiRect* rect = field->gameObject()->GetComponent<UiRect>()) {
    const float screenW = static_cast<float>(canvas_.drawableWidth());
    const float screenH = static_cast<float>(canvas_.drawableHeight());
    const PixelRect pixels = rect->ScreenRect(screenW, screenH);
    const float toCss = canvas_.drawableWidth() > 0
                            ? static_cast<float>(canvas_.windowWidth()) / static_cast<float>(canvas_.drawableWidth())
                            : 1.0f;
    x = pixels.position.x * toCss;
    y = (screenH - pixels.position.y - pixels.size.y) * toCss;
    w = pixels.size.x * toCss;
    h = pixels.size.y * toCss;
  }
  const std::array<float, 4> place{x, y, w, h};
  // After typing the text goes back even when unchanged: the field may have refused what
  // the box took (past its limit, a control character), and the box must not keep it.
  if (!typed && textBoxShown_ && field->text() == textBoxText_ && place == textBoxPlace_) return;
  textBoxShown_ = true;
  textBoxText_ = field->text();
  textBoxPlace_ = place;
  web::ShowTextInput(textBoxText_, x, y, w, h);
}

void WebFrameLoop::RunFrame(float unscaledDt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Route(e);
  const bool typed = TakePageTyping();
  if (beforeFrame_) beforeFrame_(unscaledDt);
  UpdateSizes();
  scene_.Tick(unscaledDt);
  // The browser presents the canvas when this returns: no swap to call.
  const bool wantText = systems_.ui->wantsTextInput();
  if (wantText != textInputOn_) {
    textInputOn_ = wantText;
    if (wantText) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  if (options_.windowInput) ShowPageTextBox(typed);
}

void WebFrameLoop::BrowserFrame(void* loop) {
  auto& self = *static_cast<WebFrameLoop*>(loop);
  const double now = emscripten_get_now();
  float dt = 1.0f / 60.0f;
  if (self.lastFrameMs_ > 0.0) {
    dt = std::clamp(static_cast<float>((now - self.lastFrameMs_) / 1000.0), 0.0f, self.options_.maxFrameSeconds);
  }
  self.lastFrameMs_ = now;
  self.RunFrame(dt);
}

void WebFrameLoop::Start() {
  // 0 frames a second: the browser's own pace (requestAnimationFrame). Not simulating an
  // infinite loop: Start returns, and the caller's objects stay alive.
  emscripten_set_main_loop_arg(&WebFrameLoop::BrowserFrame, this, 0, false);
}

}  // namespace engine
