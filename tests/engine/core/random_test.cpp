/*
 * Checks that seeded random draws repeat and keep to their ranges, and that layer names turn into
 * slots and bit masks. The generator is static state shared by all callers, so tests that sample
 * it call InitState first and thus see the same draws on every run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/random.h"

namespace {

TEST(Random, SameSeedSameDrawsAndRangesHold) {
  auto draw = [](std::uint64_t seed) {
    engine::Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(engine::Random::Range(-2.0f, 3.0f));
      out.push_back(static_cast<float>(engine::Random::Range(0, 7)));
    }
    return out;
  };
  const auto a = draw(42);
  EXPECT_EQ(a, draw(42));
  EXPECT_NE(a, draw(43));
  // Floats and integers were pushed in turn, so the even indices hold the floats.
  for (std::size_t i = 0; i < a.size(); i += 2) {
    EXPECT_GE(a[i], -2.0f);
    EXPECT_LE(a[i], 3.0f);
  }
}

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  engine::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(3, 8));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST(Random, FloatRangeIsClosedAndEmptyRangesGiveMin) {
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // A reversed range counts as empty and gives its first argument.
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
  // Both ends are reachable: the unit draw has 2^24 + 1 values, ends included.
  engine::Random::InitState(1);
  // Each starts at the opposite end, so the draws pull them outwards.
  float lo = 1.0f;
  float hi = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float v = engine::Random::Value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // With 200000 draws, about 20 are expected within 1e-4 of each end.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
}

TEST(Layers, NamedLayersAndMasks) {
  const int input = engine::Layers::Define("Input");
  EXPECT_EQ(engine::Layers::Define("Input"), input) << "defining twice gives the same slot";
  EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(engine::Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(engine::Layers::LayerToName(input), "Input");
  // An unknown name adds no bit; its layer number of -1 must not reach the shift.
  EXPECT_EQ(engine::Layers::GetMask({"Input", "Nope"}), engine::Layers::MaskOf(input));
  EXPECT_EQ(engine::Layers::GetMask({"Default", "Input"}), 1u | (1u << input));
}

}  // namespace
