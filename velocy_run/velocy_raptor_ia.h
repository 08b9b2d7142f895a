#pragma once
// VelocyRaptorIA: a computer raptor. At the start signal it accelerates smoothly to
// `minVelocity` in `acelerationTime` seconds, then wanders between `minVelocity` and
// `maxVelocity` with a random step every 0.1 s of game time until it crosses the line.
// Its speed bounds and step are dealt for every race by VelocyRunIAManager.

#include "engine/core/color.h"
#include "velocy_run/velocyraptor.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class VelocyRaptorIA : public Velocyraptor {
 public:
  // --- dealt per race ---
  float maxVelocity = 0.0f;        // scene units per second
  float minVelocity = 0.0f;        // scene units per second
  float velocityVariation = 0.0f;  // size of one wandering step
  // --- scene-configured ---
  float variationRange = 0.05f;           // spread of each step, [-range, range]
  engine::GameObject* forward = nullptr;  // heading reference: travels along its -right
  float acelerationTime = 1.0f;           // seconds, > 0

  // Colours the skin: the first mesh renderer on this object or below it. Each raptor's
  // renderer holds its own colour, so raptors never share one.
  void SetMaterial(engine::Color color);

  void OnEnable() override;

  void OnRaceStartedListener();

 private:
  engine::Sequence StartToRun();
  engine::Sequence Acelerate();
  engine::Sequence SetVelocity();
};

}  // namespace woolisaurs
