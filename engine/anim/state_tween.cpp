#include "engine/anim/state_tween.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

TweenPose Blend(const TweenPose& from, const TweenPose& to, float k) {
  // Unclamped: an overshooting easing carries the pose past its target and back.
  return TweenPose{
      .offset = from.offset + (to.offset - from.offset) * k,
      .scale = from.scale + (to.scale - from.scale) * k,
      .eulerAngles = from.eulerAngles + (to.eulerAngles - from.eulerAngles) * k,
  };
}

}  // namespace

float Ease(Easing easing, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::EaseIn:
      return t * t;
    case Easing::EaseOutBack: {
      // The customary overshoot constant: a peak of 1.1 at t = 0.58, exactly 1 at t = 1.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1.0f;
      return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

void StateTween::SetState(std::string state, TweenPose pose, Easing easing) {
  for (StatePose& s : states_) {
    if (s.state == state) {
      s.pose = pose;
      s.easing = easing;
      return;
    }
  }
  states_.push_back(StatePose{std::move(state), pose, easing});
}

bool StateTween::HasState(std::string_view state) const { return Find(state) != nullptr; }

void StateTween::SetTargets(const std::vector<GameObject*>& targets) {
  targets_.clear();
  for (GameObject* o : targets) {
    if (o) targets_.push_back(Target{.object = o});
  }
  if (awake_) {
    CaptureRestPose();
    current_ = TweenPose{};
  }
}

void StateTween::Awake() {
  animator_ = gameObject()->GetComponent<Animator>();
  if (!animator_) {
    Log::Warn("StateTween on '" + gameObject()->Path() +
              "' found no Animator on its object and does nothing; add the Animator to the same object");
  }
  awake_ = true;
  CaptureRestPose();
  current_ = TweenPose{};
}

void StateTween::OnEnable() {
  if (!animator_) return;
  listenerKey_ = animator_->AddStateListener([this](std::string_view state) { OnStateEntered(state); });
  // A live animator may have entered a state before this listened (it came first in this
  // activation, or this alone was re-enabled). If its own enable is still to come, it will
  // either enter a state, heard as entered on enable, or resume the one this follows.
  CatchUp();
}

void StateTween::OnDisable() {
  if (animator_ && listenerKey_ != 0) animator_->RemoveStateListener(listenerKey_);
  listenerKey_ = 0;
}

void StateTween::CatchUp() {
  if (!animator_ || !animator_->isActiveAndEnabled() || animator_->currentState().empty()) return;
  if (animator_->stateEntries() == following_) return;
  following_ = animator_->stateEntries();
  Snap(animator_->currentState());
}

void StateTween::Update() {
  // The pose always follows the animator's current entry, whatever order the two were
  // enabled in.
  CatchUp();
  if (!running_) return;
  const float progress = animator_->normalizedTime();
  if (progress >= 1.0f) {
    running_ = false;
    Apply(to_);  // exactly: a blend at 1 may round off the target
    return;
  }
  Apply(Blend(from_, to_, Ease(easing_, progress)));
}

const StateTween::StatePose* StateTween::Find(std::string_view state) const {
  for (const StatePose& s : states_) {
    if (s.state == state) return &s;
  }
  return nullptr;
}

void StateTween::OnStateEntered(std::string_view state) {
  following_ = animator_->stateEntries();
  if (animator_->enteredOnEnable()) {
    Snap(state);
    return;
  }
  const StatePose* s = Find(state);
  running_ = s != nullptr;
  if (!s) return;
  from_ = current_;
  to_ = s->pose;
  easing_ = s->easing;
}

void StateTween::Snap(std::string_view state) {
  running_ = false;
  const StatePose* s = Find(state);
  if (!s) return;
  Apply(s->pose);
}

void StateTween::Apply(const TweenPose& pose) {
  current_ = pose;
  ApplyPose(pose);
}

void StateTween::ApplyPose(const TweenPose& pose) {
  const Quat turn = EulerToQuat(pose.eulerAngles);
  for (const Target& t : targets_) {
    GameObject* o = t.object.Get();
    if (!o) continue;
    Transform* tr = o->transform();
    tr->SetLocalPosition(t.restPosition + pose.offset);
    tr->SetLocalRotation(t.restRotation * turn);
    tr->SetLocalScale(t.restScale * pose.scale);
  }
}

void StateTween::CaptureRestPose() {
  if (targets_.empty()) targets_.push_back(Target{.object = gameObject()});
  for (Target& t : targets_) {
    GameObject* o = t.object.Get();
    if (!o) continue;
    t.restPosition = o->transform()->localPosition();
    t.restRotation = o->transform()->localRotation();
    t.restScale = o->transform()->localScale();
  }
}

}  // namespace engine
