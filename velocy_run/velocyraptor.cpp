#include "velocy_run/velocyraptor.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "shell/game_events.h"
#include "velocy_run/velocyraptor_follow.h"

namespace woolisaurs {

void MoveAlongHeading(engine::Transform& mover, const engine::GameObject* heading, float speed, float dt) {
  if (!heading) return;
  const engine::Vec3 d = -heading->transform()->right() * speed * dt;
  // Speeds are in the units of the runner's parent, the track, which the scene scales to
  // fit the printed target; an unscaled parent leaves the step as it is.
  const engine::Transform* track = mover.parent();
  mover.Translate(track ? d * track->lossyScale().x : d);
}

bool Velocyraptor::HasReachedAllPathPoints() const {
  return followPathSystem && followPathSystem->hasReachAllPathPoints;
}

void Velocyraptor::OnEnable() { Listen(events::RaceManager::OnRaceSettedEvent, &Velocyraptor::OnRaceSettedListener); }

void Velocyraptor::OnRaceSettedListener(int /*raceNumber*/) { ResetVelocyraptor(); }

void Velocyraptor::FinishLaneReached() {
  hasFinishRace = true;
  StartSequence(Stop());
}

void Velocyraptor::ResetVelocyraptor() {
  canRun = false;
  hasFinishRace = false;
  currentVelocity = 0.0f;
}

engine::Sequence Velocyraptor::Stop() {
  // The racer's own run sequence keeps moving it at the falling speed.
  while (currentVelocity > 0.0f) {
    currentVelocity = std::max(0.0f, currentVelocity - time().deltaTime * desacelerationMultiplier);
    co_await engine::EndOfFrame{};
  }
  canRun = false;
  if (anim) anim->SetTrigger("Stop");
}

}  // namespace woolisaurs
