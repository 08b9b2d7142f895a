/*
 * Hands the world ownership of a capture and a clock, keeping raw pointers so that shots and the
 * clock's start can reach them later.
 */
#include "app/desktop/offscreen_rendering.h"

#include <memory>
#include <string>

#include "engine/desktop/offscreen_render_capture.h"
#include "engine/platform/png.h"

namespace woolisaurs::desktop {

void OffscreenRendering::Install(GameWorldOptions& options) {
  // Runs only when the capture is asked for, so capture_ stays null until then; it holds this, so
  // the object must stay in place.
  options.screenCapture = [this](engine::Scene& scene) {
    auto capture = std::make_unique<engine::OffscreenRenderCapture>(scene);
    capture_ = capture.get();
    return capture;
  };
  auto clock = std::make_unique<runner::RunClock>();
  clock_ = clock.get();
  options.clock = std::move(clock);
}

void OffscreenRendering::FollowClock(GameWorld& world) {
  if (clock_) clock_->Follow(world.scene().time());
}

runner::RunnerHooks OffscreenRendering::Hooks() {
  runner::RunnerHooks hooks;
  // An empty result means the PNG was written; otherwise it is the error text.
  hooks.shot = [this](const std::filesystem::path& file) -> std::string {
    if (!capture_) return "this run draws nothing";
    std::string error;
    const std::optional<engine::Image> picture = capture_->Render(&error);
    if (!picture) return error;
    if (!engine::WritePng(*picture, file, &error)) return error;
    return {};
  };
  return hooks;
}

}  // namespace woolisaurs::desktop
