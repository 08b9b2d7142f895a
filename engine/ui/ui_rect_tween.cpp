/*
 * Poses a UiRect relative to its captured rest pose, so successive poses do not add up.
 */
#include "engine/ui/ui_rect_tween.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiRectTween::CaptureRestPose() {
  const UiRect* rect = gameObject()->GetComponent<UiRect>();
  if (!rect) return;
  restPosition_ = rect->position();
  restSize_ = rect->size();
  restRotation_ = rect->rotation();
}

void UiRectTween::ApplyPose(const TweenPose& pose) {
  UiRect* rect = gameObject()->GetComponent<UiRect>();
  if (!rect) return;
  rect->SetPosition(restPosition_ + Vec2(pose.offset.x, pose.offset.y));
  // On a stretched axis this scales only the amount added to the anchors' distance, not the whole
  // width or height.
  rect->SetSize(restSize_ * Vec2(pose.scale.x, pose.scale.y));
  rect->SetRotation(restRotation_ + pose.eulerAngles.z);
}

}  // namespace engine
