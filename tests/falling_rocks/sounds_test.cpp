// Falling Rocks' synthesised effects: every sound its content names exists, is short, stays
// within full scale and starts and ends without a click.

#include <gtest/gtest.h>

#include <cmath>

#include "falling_rocks/falling_rocks_sounds.h"
#include "tests/falling_rocks/falling_rocks_world.h"
#include "world/sound_bank.h"

namespace {

TEST(FallingRocksSounds, EveryNamedEffectIsShortAndClean) {
  const auto c = woolisaurs::ReadFallingRocksContent(falling_rocks_test::LoadAsset("falling_rocks.json").Root());
  woolisaurs::SoundBank bank(48000, woolisaurs::FallingRocksSounds());
  for (const std::string& name :
       {c.volcano.throwSound, c.rock.sound, c.bigRock.sound, c.projectile.sounds[0], c.projectile.sounds[1],
        c.startButton.sound, c.resetButton.sound, c.backButton.sound}) {
    SCOPED_TRACE(name);
    const auto clip = bank.Get(name);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->Length(), 0.05f);
    EXPECT_LT(clip->Length(), 0.6f);
    const auto s = clip->samples();
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LT(std::abs(s.front()), 0.05f);
    EXPECT_LT(std::abs(s.back()), 0.05f);
  }
  EXPECT_NE(bank.Get(c.projectile.sounds[0]), bank.Get(c.projectile.sounds[1]));
}

}  // namespace
