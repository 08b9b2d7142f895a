// The synthesised sounds: themes are whole bars long and loop without a click, the two
// Ancient Painter versions stay in step, and unknown names are silent.

#include <gtest/gtest.h>

#include <cmath>

#include "world/sound_bank.h"

namespace {

using woolisaurs::SoundBank;

TEST(SoundBank, ThemesAreFourWholeBarsAndLoopWithoutAClick) {
  SoundBank bank;
  for (std::string_view name : SoundBank::Names()) {
    if (!name.ends_with("Theme")) continue;
    const auto clip = bank.Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->sampleRate(), 48000);
    EXPECT_GT(clip->Length(), 4.0f) << name;
    EXPECT_LT(clip->Length(), 20.0f) << name;
    EXPECT_EQ(clip->SampleCount() % 32, 0) << name << ": not a whole number of eighth notes";
    const auto s = clip->samples();
    for (float v : s) ASSERT_LE(std::abs(v), 1.0f) << name;
    // The seam: the last and first samples are both near silence.
    EXPECT_LT(std::abs(s.back() - s.front()), 0.05f) << name;
  }
}

TEST(SoundBank, PainterVersionsShareLengthAndRateSoTheyStayInStep) {
  SoundBank bank;
  const auto normal = bank.Get("ancientPainterTheme");
  const auto metal = bank.Get("ancientPainterMetalTheme");
  ASSERT_TRUE(normal && metal);
  EXPECT_EQ(normal->SampleCount(), metal->SampleCount());
  EXPECT_EQ(normal->sampleRate(), metal->sampleRate());
  // Different voices: the same notes must not give the same samples.
  double difference = 0;
  for (std::size_t i = 0; i < normal->samples().size(); i += 97) {
    difference += std::abs(normal->samples()[i] - metal->samples()[i]);
  }
  EXPECT_GT(difference, 1.0);
}

TEST(SoundBank, ClipsAreMadeOnceAndUnknownNamesAreSilent) {
  SoundBank bank(44100);
  EXPECT_EQ(bank.Get("buttonClick"), bank.Get("buttonClick"));
  EXPECT_EQ(bank.Get("buttonClick")->sampleRate(), 44100);
  EXPECT_EQ(bank.Get("noSuchSound"), nullptr);
}

}  // namespace
