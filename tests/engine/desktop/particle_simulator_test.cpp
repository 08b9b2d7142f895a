// CPU particles of ParticleEffect bursts: where they start, how they age with game time,
// and when they go.
#include "engine/render/gl/particle_simulator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/particle_effect.h"
#include "tests/support/scene_fixture.h"

namespace engine::gl {
namespace {

// Drives a particle simulator by hand against one effect in a small scene. Play marks the effect
// as running, and the next Update, given the list of effects being drawn, creates its burst. After
// that each frame advances the scene first and the simulator second, so particles age by the game
// time just passed. The tests then read the particles back and compare their places, colours and
// number.
class ParticleSimulatorTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    GameObject* o = scene.CreateObject("Dust");
    o->transform()->SetPosition(kOrigin);
    o->transform()->SetLocalScale(Vec3(0.5f));
    effect = o->AddComponent<ParticleEffect>();
    effect->SetBurstCount(25);
    effect->SetDuration(1.0f);
    effect->SetColor(Color{0.2f, 0.8f, 0.4f, 1.0f});
    scene.Load();
  }
  // A frame: the scene advances, then the renderer updates its particles.
  void StepAndUpdate(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step();
      simulator.Update(std::vector<ParticleEffect*>{effect});
    }
  }
  // Measured from kOrigin, not from where the effect is now. It is also 0 when there are no
  // particles, so a zero spread says something only next to a check of the count.
  float Spread() const {
    float far = 0.0f;
    for (const Particle& p : simulator.particles()) far = std::max(far, glm::distance(p.position, kOrigin));
    return far;
  }

  // Away from the world's origin, so particles that ignored the effect's position would show up as
  // spread.
  static constexpr Vec3 kOrigin{1.0f, 2.0f, 3.0f};
  ParticleEffect* effect = nullptr;
  ParticleSimulator simulator;
};

TEST_F(ParticleSimulatorTest, BurstLeavesTheEffectAndFadesOverItsDuration) {
  effect->Play();
  simulator.Update(std::vector<ParticleEffect*>{effect});
  ASSERT_EQ(simulator.particles().size(), 25u);
  EXPECT_FLOAT_EQ(Spread(), 0.0f) << "every particle starts at the effect";

  StepAndUpdate(15);  // a quarter second
  const float early = Spread();
  float alpha = simulator.particles().front().color.a;
  EXPECT_GT(early, 0.0f);
  // Scale 0.5: after a quarter second nothing has flown much past half a unit per second.
  EXPECT_LT(early, 0.5f * 1.5f * 0.25f + 0.05f);
  // The fade is linear: 15 frames of 1/60 s out of a 1 s duration leave 1 - 0.25 = 0.75.
  EXPECT_NEAR(alpha, 0.75f, 0.05f);

  StepAndUpdate(15);
  EXPECT_GT(Spread(), early);
  EXPECT_LT(simulator.particles().front().color.a, alpha);
  for (const Particle& p : simulator.particles())
    EXPECT_NEAR(p.color.g, 0.8f, 0.2f) << "the effect's colour, varied a little";

  // 15 + 15 + 35 = 65 frames, about 1.08 s against a duration of 1 s.
  StepAndUpdate(35);  // past the duration: the effect stops by itself
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_TRUE(simulator.particles().empty());
  EXPECT_EQ(simulator.burstCount(), 0u);
}

TEST_F(ParticleSimulatorTest, PausedGameFreezesTheBurstAndReplayStartsAfresh) {
  effect->Play();
  StepAndUpdate(10);
  // A copy, so the updates that follow cannot change what is compared.
  const std::vector<Particle> before = simulator.particles();
  scene.time().timeScale = 0.0f;
  StepAndUpdate(10);
  ASSERT_EQ(simulator.particles().size(), before.size());
  // Exact equality is meant: with no game time passing, a particle must not move at all.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(simulator.particles()[i].position, before[i].position);

  scene.time().timeScale = 1.0f;
  effect->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  // The first burst is only 10 moving frames old here, so its particles would still be alive if
  // the replay did not replace them.
  effect->Play();
  simulator.Update(std::vector<ParticleEffect*>{effect});
  for (const Particle& p : simulator.particles()) EXPECT_EQ(p.position, Vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(ParticleSimulatorTest, EffectsNoLongerDrawnLoseTheirBurst) {
  effect->Play();
  StepAndUpdate(5);
  // The effect is still playing, 5 frames into its second; being left out of the list is enough to
  // drop its burst.
  simulator.Update({});
  EXPECT_TRUE(simulator.particles().empty());
  EXPECT_EQ(simulator.burstCount(), 0u);
  effect->gameObject()->SetActive(false);  // stops the effect
  // Listed again, but an inactive effect must not get a new burst.
  simulator.Update(std::vector<ParticleEffect*>{effect});
  EXPECT_TRUE(simulator.particles().empty());
}

}  // namespace
}  // namespace engine::gl
