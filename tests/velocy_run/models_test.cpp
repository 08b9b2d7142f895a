// The knitted models: the raptor's skin takes the colour dealt to it, the T-Rex stands
// clearly taller than a raptor, and the podium's first step is the highest.

#include <algorithm>
#include <cstdint>

#include "engine/anim/animator.h"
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
  for (std::string_view name :
       {models::kRaptor, models::kTRex, models::kPodium, models::kTrack, models::kStartLine, models::kFinishLine}) {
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

class RunAnimation : public RacersFixture {};

// The stride's rate follows the animator's speed, which the runners set from their velocity.
TEST_F(RunAnimation, StridesAtARateThatFollowsTheSpeedAndFreezesAtZero) {
  GameObject* holder = scene.CreateObject("Model");
  GameObject* body = scene.CreateObject("Body", holder);
  engine::Animator* anim = models::AddRunAnimation(holder, body, 0.01f);
  scene.Load();
  Step();
  auto stridesIn = [&](float speed, float seconds) {
    anim->SetSpeed(speed);
    const std::uint64_t before = anim->stateEntries();
    RunSeconds(seconds);
    return static_cast<int>(anim->stateEntries() - before);
  };
  anim->SetTrigger("Run");
  Step();
  EXPECT_EQ(anim->currentState(), "RunUp");
  const int slow = stridesIn(1.0f, 1.8f);
  const int fast = stridesIn(2.0f, 1.8f);
  EXPECT_NEAR(slow, 10, 1);
  EXPECT_NEAR(fast, 2 * slow, 1);
  EXPECT_EQ(stridesIn(0.0f, 1.0f), 0);
  const engine::Vec3 frozen = body->transform()->localPosition();
  Step(5);
  EXPECT_EQ(body->transform()->localPosition(), frozen);
  anim->SetSpeed(1.0f);
  anim->SetTrigger("Stop");
  RunSeconds(1.5f);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_NEAR(body->transform()->localPosition().y, 0.0f, 1e-5f);
}

// The winner's "Win" on the podium: it hops well above its stride, turning one way and the
// other, and is back at rest within two and a half seconds.
TEST_F(RunAnimation, WinHopsAndTurnsThenRests) {
  GameObject* holder = scene.CreateObject("Model");
  GameObject* body = scene.CreateObject("Body", holder);
  const float bob = 0.01f;
  engine::Animator* anim = models::AddRunAnimation(holder, body, bob);
  scene.Load();
  Step();
  anim->SetTrigger("Win");
  float highest = 0.0f;
  float leftmost = 0.0f;
  float rightmost = 0.0f;
  for (int f = 0; f < 150; ++f) {
    Step();
    highest = std::max(highest, body->transform()->localPosition().y);
    const float yaw = engine::QuatToEuler(body->transform()->localRotation()).y;
    const float signedYaw = yaw > 180.0f ? yaw - 360.0f : yaw;
    leftmost = std::min(leftmost, signedYaw);
    rightmost = std::max(rightmost, signedYaw);
  }
  EXPECT_GT(highest, 3.0f * bob);
  EXPECT_GT(rightmost, 20.0f);
  EXPECT_LT(leftmost, -20.0f);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_NEAR(body->transform()->localPosition().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace velocy_run_test
