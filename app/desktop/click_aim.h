#pragma once
// ClickAim: the window's side of Falling Rocks' click aiming. A left press on the view is
// a shot at what it is on: AimAssist turns the device camera to it, and the press is held
// back in the window's input source until the camera looks there, so the game, which fires
// from the camera along its view, hits what was clicked. Presses on the screen UI, and
// every press while Falling Rocks is closed or takes no shot, go through at once.

#include <SDL.h>

#include "engine/core/math.h"

namespace engine {
class Camera;
class SdlInputSource;
}  // namespace engine

namespace woolisaurs::desktop {

class ClickAim {
 public:
  // Both outlive this object.
  ClickAim(engine::SdlInputSource& source, engine::Camera& camera) : source_(source), camera_(camera) {}

  // Every polled event, before the input source takes it (it then queues a press already
  // held back).
  void OnEvent(const SDL_Event& event);
  // Once per frame before it runs, with `rest` the camera rotation the table controls give
  // and `dt` the frame's seconds: the turn or the way back, and the press let through on
  // the frame the camera looks at the clicked target (or when the turn is given up).
  void BeforeFrame(engine::Quat rest, float dt);

 private:
  engine::SdlInputSource& source_;
  engine::Camera& camera_;
};

}  // namespace woolisaurs::desktop
