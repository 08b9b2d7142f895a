#include "velocy_run/velocy_raptor_ia.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "shell/game_events.h"

namespace woolisaurs {

namespace {
// Game seconds between two wandering steps.
constexpr float kStepInterval = 0.1f;
}  // namespace

void VelocyRaptorIA::SetMaterial(engine::Color color) {
  // The renderer's colour is its own: setting it never touches another raptor's skin.
  if (auto* skin = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)) skin->SetColor(color);
}

void VelocyRaptorIA::OnEnable() {
  Velocyraptor::OnEnable();
  Listen(events::RaceManager::OnRaceStartedEvent, &VelocyRaptorIA::OnRaceStartedListener);
}

void VelocyRaptorIA::OnRaceStartedListener() {
  canRun = true;
  if (anim) anim->SetTrigger("Run");
  StartSequence(StartToRun());
  StartSequence(Acelerate());
}

engine::Sequence VelocyRaptorIA::StartToRun() { return RunAtCurrentSpeed(*this); }

engine::Sequence VelocyRaptorIA::Acelerate() {
  return AccelerateToMinimum(*this, [this] { StartSequence(SetVelocity()); });
}

engine::Sequence VelocyRaptorIA::SetVelocity() {
  // Ends at the finish line whatever canRun says; the base's Stop then brings it to 0.
  while (!hasFinishRace) {
    const float r = engine::Random::Value();
    const float s = engine::Random::Range(-variationRange, variationRange);
    if (r < 0.5f) {
      currentVelocity = std::min(maxVelocity, currentVelocity + velocityVariation + s);
    } else {
      currentVelocity = std::max(minVelocity, currentVelocity - velocityVariation + s);
    }
    co_await engine::WaitSeconds{kStepInterval};
  }
}

}  // namespace woolisaurs
