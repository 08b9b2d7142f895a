// The knitted models: the raptor's skin takes the colour dealt to it, the T-Rex stands
// clearly taller than a raptor, and the podium's first step is the highest.

#include <algorithm>

#include "engine/render/model_library.h"
#include "tests/velocy_run/racers_fixture.h"
#include "velocy_run/velocy_run_models.h"

namespace velocy_run_test {
namespace {

namespace models = woolisaurs::velocy_run_models;

// Height of a model's highest part centre plus half its size: near enough for comparisons.
float Top(const engine::Model& model) {
  float top = 0.0f;
  for (const engine::ModelPart& p : model.parts) top = std::max(top, p.position.y + p.scale.y * 0.5f);
  return top;
}

TEST(VelocyRunModels, RaptorSkinIsTheDealtColourAndTheTRexTowersOverIt) {
  models::RegisterVelocyRunModels();
  for (std::string_view name : {models::kRaptor, models::kTRex, models::kPodium, models::kTrack, models::kStartLine,
                                models::kFinishLine}) {
    EXPECT_NE(engine::ModelLibrary::Find(name), nullptr) << name;
  }
  const engine::Model& raptor = *engine::ModelLibrary::Find(models::kRaptor);
  // Most of its bulk wears the dealt colour (the renderer's: parts without a colour).
  float skin = 0.0f;
  float rest = 0.0f;
  for (const engine::ModelPart& p : raptor.parts) (p.color ? rest : skin) += p.scale.x * p.scale.y * p.scale.z;
  EXPECT_GT(skin, 2.0f * rest);
  const engine::Model& trex = *engine::ModelLibrary::Find(models::kTRex);
  EXPECT_TRUE(std::none_of(trex.parts.begin(), trex.parts.end(),
                           [](const engine::ModelPart& p) { return !p.color.has_value(); }));
  EXPECT_GT(Top(trex), 1.8f * Top(raptor));
  EXPECT_GT(models::kPodiumStepTop[0], models::kPodiumStepTop[1]);
  EXPECT_GT(models::kPodiumStepTop[1], models::kPodiumStepTop[2]);
}

}  // namespace
}  // namespace velocy_run_test
