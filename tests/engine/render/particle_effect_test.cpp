/*
 * Checks when a particle effect starts, runs out and is cut short, by stepping a scene frame by
 * frame. Time comes only from Tick, scaled by the scene's timeScale, so no test waits on a real
 * clock. Showing and hiding the effect's object matters as much as Play and Stop.
 */
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace engine {
namespace {

struct EffectFixture {
  Scene scene;
  ParticleEffect* dust = scene.CreateObject("Dust")->AddComponent<ParticleEffect>();

  EffectFixture() {
    dust->SetDuration(0.5f);
    scene.Load();
  }
  void RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.25 s gives 15 ticks even if the product falls
    // just short.
    for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) scene.Tick(1.0f / 60.0f);
  }
};

TEST(ParticleEffect, StopsByItselfAfterItsDurationOfGameTime) {
  EffectFixture f;
  f.dust->Play();
  f.RunSeconds(0.25f);
  // Paused, the effect freezes however long the pause lasts.
  f.scene.time().timeScale = 0.0f;
  // 180 ticks at zero scale have to add nothing to elapsed.
  f.RunSeconds(3.0f);
  EXPECT_TRUE(f.dust->isPlaying());
  EXPECT_NEAR(f.dust->elapsed(), 0.25f, 1e-4f);
  f.scene.time().timeScale = 1.0f;
  // Makes 0.45 s of the 0.5; the next 0.1 s passes the end.
  f.RunSeconds(0.2f);
  EXPECT_TRUE(f.dust->isPlaying());
  f.RunSeconds(0.1f);
  EXPECT_FALSE(f.dust->isPlaying());
  EXPECT_EQ(f.dust->playCount(), 1);
}

TEST(ParticleEffect, PlayingAgainRestartsTheDuration) {
  EffectFixture f;
  f.dust->Play();
  f.RunSeconds(0.4f);
  f.dust->Play();
  // 0.8 s have passed in all, but only 0.4 since the restart, so it still plays.
  f.RunSeconds(0.4f);
  EXPECT_TRUE(f.dust->isPlaying());
  EXPECT_EQ(f.dust->playCount(), 2);
  f.RunSeconds(0.2f);
  EXPECT_FALSE(f.dust->isPlaying());
}

TEST(ParticleEffect, PlayDuringAFrameCountsFromTheNextFrame) {
  // Started from a component updated before the effect: that frame's time was already spent.
  struct Trigger : Component {
    // Set before the scene loads; Update uses it unchecked.
    ParticleEffect* effect = nullptr;
    void Update() override {
      if (time().frameCount == 2) effect->Play();
    }
  };
  Scene scene;
  // Created before Spark so that its Update comes first in the frame.
  auto* trigger = scene.CreateObject("Trigger")->AddComponent<Trigger>();
  auto* spark = scene.CreateObject("Spark")->AddComponent<ParticleEffect>();
  trigger->effect = spark;
  spark->SetDuration(0.1f);
  scene.Load();
  // Play happens in the second tick, which must not count.
  for (int i = 0; i < 2; ++i) scene.Tick(0.05f);
  EXPECT_EQ(spark->elapsed(), 0.0f);
  scene.Tick(0.05f);
  EXPECT_TRUE(spark->isPlaying());
  // 0.05 + 0.05 reaches the 0.1 duration, and reaching it is enough to stop.
  scene.Tick(0.05f);
  EXPECT_FALSE(spark->isPlaying());
}

TEST(ParticleEffect, StopAndDeactivationEndIt) {
  EffectFixture f;
  f.dust->Play();
  f.dust->Stop();
  EXPECT_FALSE(f.dust->isPlaying());

  f.dust->Play();
  f.dust->gameObject()->SetActive(false);
  EXPECT_FALSE(f.dust->isPlaying());
  f.dust->Play();
  EXPECT_EQ(f.dust->playCount(), 2) << "Play on a hidden effect is ignored";
  f.dust->gameObject()->SetActive(true);
  // Showing the object again does not resume what hiding ended.
  EXPECT_FALSE(f.dust->isPlaying());
}

TEST(ParticleEffect, PlayOnEnableGoesOffEachTimeItIsShown) {
  Scene scene;
  auto* burst = scene.CreateObject("Confetti")->AddComponent<ParticleEffect>();
  // Set before loading: the effect goes off when Load enables it, not when the flag is set.
  burst->SetPlayOnEnable(true);
  EXPECT_FALSE(burst->isPlaying());
  scene.Load();
  EXPECT_TRUE(burst->isPlaying());
  burst->gameObject()->SetActive(false);
  burst->gameObject()->SetActive(true);
  EXPECT_TRUE(burst->isPlaying());
  // One start from Load and one from being shown again.
  EXPECT_EQ(burst->playCount(), 2);
}

}  // namespace
}  // namespace engine
