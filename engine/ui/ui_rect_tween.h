#pragma once
// UiRectTween: a StateTween for a piece of screen UI. It moves the UiRect of its object
// instead of the Transform (which plays no part in screen layout), so a panel can slide,
// turn or grow in on its animator's states like anything in the scene:
//
//   auto* anim = panel->AddComponent<Animator>();        // "Hidden", "Shown"
//   auto* tween = panel->AddComponent<UiRectTween>();    // after the Animator
//   tween->SetState("Hidden", {.offset = Vec3(0.0f, -200.0f, 0.0f)});
//   tween->SetState("Shown", {}, Easing::EaseOutBack);
//
// A pose reads, for a rect: `offset` x and y in screen units (y up) added to the rect's
// rest position; `eulerAngles.z` degrees added to its rest rotation; `scale` x and y
// multiplying its rest size. Children follow a move and a turn (they hang from the rect);
// they keep their own sizes when it grows. The other fields are ignored. Every rule of
// StateTween holds otherwise; targets named with SetTargets are ignored: it moves its own
// object's rect. An object without a UiRect is left alone.

#include "engine/anim/state_tween.h"
#include "engine/core/math.h"

namespace engine {

class UiRectTween : public StateTween {
 protected:
  void CaptureRestPose() override;
  void ApplyPose(const TweenPose& pose) override;

 private:
  Vec2 restPosition_{0.0f};
  Vec2 restSize_{0.0f};
  float restRotation_ = 0.0f;
};

}  // namespace engine
