#include "app/desktop/race_close_up.h"

#include <cmath>

#include "app/desktop/simulated_ar.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/game_world.h"
#include "engine/core/scene.h"
#include "velocy_run/velocy_run_scene.h"

namespace woolisaurs::desktop {

RaceCloseUp::RaceCloseUp(GameWorld& world) {
  for (const Activity& a : world.activities()) {
    if (a.index == GameIndex::VelocyRun) velocyRun_ = &world.activityParts<VelocyRunScene>(GameIndex::VelocyRun);
  }
  runButtons_ = world.scene().Find("Canvas/GamesUI/VelocyRun/RunButtons");
}

void RaceCloseUp::Update(SimulatedAr& ar, float realSeconds) {
  if (!velocyRun_ || !velocyRun_->track || !runButtons_) return;
  const bool on = runButtons_->activeInHierarchy();
  const float target = on ? 1.0f : 0.0f;
  weight_ += (target - weight_) * (1.0f - std::exp(-realSeconds / kEaseSeconds));
  if (std::abs(target - weight_) < 1e-3f) weight_ = target;
  ar.SetCloseUp(velocyRun_->track->transform()->position(), kDistance, weight_);
}

}  // namespace woolisaurs::desktop
