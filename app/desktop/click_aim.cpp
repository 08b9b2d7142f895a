#include "app/desktop/click_aim.h"

#include "engine/desktop/sdl_input_source.h"
#include "engine/render/camera.h"
#include "falling_rocks/aim_assist.h"

namespace woolisaurs::desktop {

void ClickAim::OnEvent(const SDL_Event& e) {
  if (e.type != SDL_MOUSEBUTTONDOWN || e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
    return;
  AimAssist* aim = AimAssist::Active();
  // A press while one is held waits behind it and is not aimed (the reload drops it).
  if (!aim || source_.touchesHeld()) return;
  const engine::Vec2 pixel = source_.WindowToPixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  if (aim->PressAt(camera_, pixel)) source_.HoldTouches(true);
}

void ClickAim::BeforeFrame(engine::Quat rest, float dt) {
  AimAssist* aim = AimAssist::Active();
  if (aim) aim->StepClick(camera_, rest, dt);
  // Whatever ends a turn (the shot, a pause, the activity closing) lets the press through.
  source_.HoldTouches(aim && aim->Turning());
}

}  // namespace woolisaurs::desktop
