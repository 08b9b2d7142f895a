#include "app/desktop/race_close_up.h"

#include <cmath>

#include "app/desktop/simulated_ar.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/game_world.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_scene.h"

namespace woolisaurs::desktop {

RaceCloseUp::RaceCloseUp(GameWorld& world) {
  for (const Activity& a : world.activities()) {
    if (a.index == GameIndex::VelocyRun) velocyRun_ = &world.activityParts<VelocyRunScene>(GameIndex::VelocyRun);
  }
}

void RaceCloseUp::Update(SimulatedAr& ar, float realSeconds) {
  if (!velocyRun_ || !velocyRun_->manager || !velocyRun_->track) return;
  const bool on = velocyRun_->root->activeInHierarchy() && velocyRun_->manager->isRunning;
  const float target = on ? 1.0f : 0.0f;
  weight_ += (target - weight_) * (1.0f - std::exp(-realSeconds / kEaseSeconds));
  if (std::abs(target - weight_) < 1e-3f) weight_ = target;
  ar.SetCloseUp(velocyRun_->track->transform()->position(), kDistance, weight_);
}

}  // namespace woolisaurs::desktop
