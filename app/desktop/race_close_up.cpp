/*
 * Eases a weight between 0 and 1 as the run buttons show or hide, and passes it to the simulated
 * AR with the track's position and a distance fitted to the window's shape.
 */
#include "app/desktop/race_close_up.h"

#include <cmath>

#include "app/desktop/simulated_ar.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/game_world.h"
#include "velocy_run/velocy_run_scene.h"

namespace woolisaurs::desktop {

RaceCloseUp::RaceCloseUp(GameWorld& world) {
  for (const Activity& a : world.activities()) {
    if (a.index == GameIndex::VelocyRun) velocyRun_ = &world.activityParts<VelocyRunScene>(GameIndex::VelocyRun);
  }
  runButtons_ = world.scene().Find("Canvas/GamesUI/VelocyRun/RunButtons");
  camera_ = world.shell().camera;
}

float RaceCloseUp::distance() const {
  if (!camera_) return kDistance;
  // Half the view's width at unit distance, against the 16:9 window's at 60° the close-up
  // was framed for.
  constexpr float kDegrees = 3.14159265f / 180.0f;
  const float reference = std::tan(30.0f * kDegrees) * (16.0f / 9.0f);
  const float across = std::tan(camera_->verticalFieldOfView() * 0.5f * kDegrees) * camera_->aspect();
  // At 60° a 16:9 window gives 0.29 m, but a 4:3 one about 0.387, past kTableDistance, so Update
  // keeps the close-up off.
  return across > 0.0f ? kDistance * reference / across : kTableDistance;
}

void RaceCloseUp::Update(SimulatedAr& ar, float realSeconds) {
  if (!velocyRun_ || !velocyRun_->track || !runButtons_) return;
  const float distance = this->distance();
  const bool on = runButtons_->activeInHierarchy() && distance < kTableDistance;
  const float target = on ? 1.0f : 0.0f;
  // The exponential step keeps the easing independent of frame rate: 0.6 s closes about 63% of the
  // gap in however many frames.
  weight_ += (target - weight_) * (1.0f - std::exp(-realSeconds / kEaseSeconds));
  if (std::abs(target - weight_) < 1e-3f) weight_ = target;
  ar.SetCloseUp(velocyRun_->track->transform()->position(), distance, weight_);
}

}  // namespace woolisaurs::desktop
