#include "velocy_run/trex_ia.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "shell/game_events.h"
#include "velocy_run/velocy_raptor_follow_endless.h"
#include "velocy_run/velocyraptor.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace woolisaurs {

void TRexIA::OnEnable() {
  Listen(events::VelocyRunEndlessManager::OnEndlessGameStartToRun, &TRexIA::OnRaceStartedListener);
}

void TRexIA::OnRaceStartedListener() {
  canRun = true;
  if (anim) anim->SetTrigger("Run");
  // StartToRun first: its first step moves at the speed the last run left.
  StartSequence(StartToRun());
  StartSequence(Acelerate());
}

engine::Sequence TRexIA::StartToRun() { return RunAtCurrentSpeed(*this); }

engine::Sequence TRexIA::Acelerate() {
  return AccelerateToMinimum(*this, [this] { StartSequence(SetVelocity()); });
}

engine::Sequence TRexIA::SetVelocity() {
  // Counts frames, not seconds; the climb value itself is never capped, only the speed.
  float a = minVelocity;
  while (canRun) {
    a += velocityVariation;
    currentVelocity = std::min(a, maxVelocity);
    if (anim) anim->SetSpeed(currentVelocity);
    if (playerFollow && followPathSystem && player &&
        playerFollow->numPathPointsReached - followPathSystem->numPathPointsReached > kCatchUpGap) {
      currentVelocity = player->currentVelocity + kCatchUpSpeed;
    }
    co_await engine::EndOfFrame{};
  }
}

void TRexIA::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->CompareTag("Player") || !canRun) return;
  if (anim) {
    anim->SetSpeed(1.0f);
    anim->SetTrigger("Stop");
  }
  canRun = false;  // the run and the climb end at their next step
  events::TRexIA::OnTRexCachedPlayer.Raise();
}

}  // namespace woolisaurs
