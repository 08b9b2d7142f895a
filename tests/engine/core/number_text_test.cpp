// The C-library number parsing and formatting the browser's build uses in place of the
// standard library's floating-point from_chars/to_chars, held to that library's answers.

#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

// Parses the same text with both implementations and compares error code, stopping point and
// value. The stopping point is compared as an offset from the start of the text.
template <class T>
void ExpectSameParse(std::string_view text) {
  SCOPED_TRACE(std::string(text));
  // Both begin at the same odd value, so a parse that fails must leave it alone in both; a
  // fallback that wrote 0 on an error would be caught.
  T ours = T(-7);
  T theirs = T(-7);
  const auto a = engine::number_text::FromCharsFallback(text.data(), text.data() + text.size(), ours);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
  EXPECT_EQ(a.ec, b.ec);
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data());
  // NaN is unequal even to itself, so it needs its own check.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours));
  } else {
    EXPECT_EQ(ours, theirs);
  }
}

TEST(NumberText, ParsesAsTheStandardLibraryDoes) {
  const char* cases[] = {
      "0",        "-0",      "1.5",    "  1",   "+1",     "-",      ".",      "1.",     ".5",      "-.5",
      "1e5",      "1e",      "1e+",    "1e-3x", "2E+10",  "12abc",  "0x1p3",  "0x",     "inf",     "-INF",
      "infinity", "infin",   "nan",    "NaN(1_a)", "nan(", "nan()", "1e400",  "-1e400", "1e-400",  "1e-50",
      "3.4028236e38", "1e-310", "4.9e-324", "0.1000000000000000055511151231257827", "",  "e5", "1..2",
      "123456789012345678901234567890",
  };
  for (const char* c : cases) {
    // The type matters: 3.4028236e38 and 1e-50 are out of range for float but fit a double.
    ExpectSameParse<float>(c);
    ExpectSameParse<double>(c);
  }
}

// to_chars writes no terminating zero, so each text is built from its start up to the returned
// pointer.
template <class T>
void ExpectSameText(T value) {
  char ours[64];
  char theirs[64];
  const auto a = engine::number_text::ToCharsFallback(ours, ours + sizeof ours, value);
  const auto b = std::to_chars(theirs, theirs + sizeof theirs, value);
  ASSERT_EQ(a.ec, std::errc());
  EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << "for " << value;
}

TEST(NumberText, WritesTheShortestTextAsTheStandardLibraryDoes) {
  const double doubles[] = {0.0, -0.0, 1.0, 0.1, -2.5, 1e30, 1e-7, 123456.0, 1e21, 1e22, 5e-324,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 100.0, 1e16, 0.3};
  for (double d : doubles) ExpectSameText(d);
  const float floats[] = {0.0f, 1.0000001f, 0.1f, 3.4028235e38f, 1e-45f, 16777216.0f, 0.001f, 1234.5f};
  for (float f : floats) ExpectSameText(f);
  // And a spread of values of every magnitude, as content files hold them.
  std::mt19937_64 rng(3);
  // The generator's seed is fixed, so every run tests the same values. Flooring the exponent gives
  // whole powers of ten, and the mantissa supplies the digits.
  std::uniform_real_distribution<double> exponent(-40.0, 40.0);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 2000; ++i) {
    const double d = mantissa(rng) * std::pow(10.0, std::floor(exponent(rng)));
    ExpectSameText(d);
    ExpectSameText(static_cast<float>(d));
    // Rounding to two decimals yields short texts, such as 3.14159 becoming 3.14, beside the long
    // ones above.
    ExpectSameText(std::round(d * 100.0) / 100.0);
  }
}

TEST(NumberText, NaNAndTooShortABuffer) {
  char text[64];
  auto r = engine::number_text::ToCharsFallback(text, text + sizeof text, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(std::string(text, r.ptr), "nan");
  // The text 0.125 needs five characters and only three are offered, so the call must report the
  // lack of room.
  r = engine::number_text::ToCharsFallback(text, text + 3, 0.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

}  // namespace
