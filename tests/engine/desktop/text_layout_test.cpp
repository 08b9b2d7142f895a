// Text layout over the real DejaVu metrics: wrapping, alignment, colours, the Spanish
// characters. Skipped where DejaVu Sans is not installed (fonts-dejavu-core).
#include "engine/render/gl/text_layout.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>

namespace engine::gl {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = std::make_unique<FontSet>(); }
  static void TearDownTestSuite() { fonts_.reset(); }
  void SetUp() override {
    if (!fonts_->hasDejaVu()) GTEST_SKIP() << "DejaVu Sans not installed";
  }

  static TextLayout Layout(std::vector<TextRun> runs, TextLayoutRequest request) {
    return LayoutText(runs, *fonts_, request);
  }
  static std::vector<TextRun> Plain(std::string text) { return {TextRun{std::move(text), Color::White()}}; }
  static float Left(const TextLayout& l) {
    float v = 1e9f;
    for (const GlyphQuad& q : l.quads) v = std::min(v, q.min.x);
    return v;
  }
  static float Right(const TextLayout& l) {
    float v = -1e9f;
    for (const GlyphQuad& q : l.quads) v = std::max(v, q.max.x);
    return v;
  }

  static inline std::unique_ptr<FontSet> fonts_;
};

TEST_F(TextLayoutTest, SpanishCharactersHaveGlyphsOfTheirOwn) {
  for (ImWchar c : {u'ñ', u'Ñ', u'¿', u'¡', u'á', u'é', u'í', u'ó', u'ú', u'ü', u'—', u'…'}) {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
      EXPECT_NE(fonts_->Pick(style, 32.0f)->FindGlyphNoFallback(c), nullptr) << static_cast<int>(c);
    }
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheBoxAndBreaksLongWords) {
  const float size = 20.0f;
  const TextLayout one = Layout(Plain("hola hola"), {size, TextAlignment::TopLeft, {1000.0f, 100.0f}, true});
  ASSERT_EQ(one.lineCount, 1);
  const float word = one.size.x;  // "hola hola"

  // A box a little wider than "hola hola" holds it; a narrower one splits it at the space,
  // and the second line starts at the left edge (its space dropped).
  const TextLayout fits = Layout(Plain("hola hola hola"), {size, TextAlignment::TopLeft, {word + 2.0f, 100.0f}, true});
  EXPECT_EQ(fits.lineCount, 2);
  const TextLayout split = Layout(Plain("hola hola"), {size, TextAlignment::TopLeft, {word - 2.0f, 100.0f}, true});
  ASSERT_EQ(split.lineCount, 2);
  ASSERT_EQ(split.quads.size(), 8u);
  const GlyphQuad& secondLine = split.quads[4];  // the second word's first letter
  EXPECT_LT(secondLine.min.x, size * 0.3f);
  EXPECT_GE(secondLine.min.y, size * 0.9f);

  const TextLayout broken = Layout(Plain("pterodáctilo"), {size, TextAlignment::TopLeft, {3.0f * size, 100.0f}, true});
  EXPECT_GT(broken.lineCount, 1);
  EXPECT_LE(Right(broken), 3.0f * size + 0.5f);

  const TextLayout unwrapped = Layout(Plain("hola hola\nhola"), {size, TextAlignment::TopLeft, {10.0f, 100.0f}, false});
  EXPECT_EQ(unwrapped.lineCount, 2) << "only the line break counts without wrapping";
}

// A text far too long for its panel (10,000 characters) stays inside the box: wrapped or
// not, whatever the alignment, and it shows its beginning rather than its middle.
TEST_F(TextLayoutTest, ClippedTextStaysInsideItsBoxAndShowsItsBeginning) {
  const float size = 20.0f;
  const Vec2 box{200.0f, 100.0f};
  std::string text;
  while (text.size() < 10000) text += "roca ";
  const struct {
    TextAlignment alignment;
    bool wrap;
  } cases[] = {{TextAlignment::Center, true}, {TextAlignment::BottomRight, true}, {TextAlignment::Center, false}};
  for (const auto& c : cases) {
    const TextLayout layout = Layout(Plain(text), {size, c.alignment, box, c.wrap, /*clip=*/true});
    EXPECT_EQ(layout.lineCount, c.wrap ? 5 : 1);
    ASSERT_FALSE(layout.quads.empty());
    for (const GlyphQuad& q : layout.quads) {
      ASSERT_GE(q.min.x, -0.5f);
      ASSERT_LE(q.max.x, box.x + 0.5f);
      ASSERT_GE(q.min.y, 0.0f);
      ASSERT_LE(q.max.y, box.y + 0.5f);
    }
    if (c.wrap) {
      EXPECT_LT(layout.quads.front().min.y, size) << "the first line is at the top";
    }
  }
  // A text that fits is laid out as without clipping, even a letter whose ink starts left
  // of the pen at the box's left edge.
  for (const TextAlignment alignment : {TextAlignment::Center, TextAlignment::TopLeft}) {
    const TextLayout fits = Layout(Plain("Juego Todos"), {size, alignment, box, true, true});
    const TextLayout free = Layout(Plain("Juego Todos"), {size, alignment, box, true, false});
    EXPECT_EQ(fits.origin, free.origin);
    EXPECT_EQ(fits.quads.size(), free.quads.size());
  }
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlockInTheBoxOrAroundTheOrigin) {
  struct Case {
    TextAlignment alignment;
    Vec2 box;
    float expectLeft;   // where the text's ink starts, roughly
    float expectRight;  // where it ends
    float expectTop;    // the block's top
  };
  const float size = 20.0f;
  const float w = Layout(Plain("Museo"), {size, TextAlignment::TopLeft, Vec2(0.0f), false}).size.x;
  const Case cases[] = {
      {TextAlignment::TopLeft, {200.0f, 100.0f}, 0.0f, w, 0.0f},
      {TextAlignment::Center, {200.0f, 100.0f}, 100.0f - w / 2, 100.0f + w / 2, 50.0f - size / 2},
      {TextAlignment::BottomRight, {200.0f, 100.0f}, 200.0f - w, 200.0f, 100.0f - size},
      {TextAlignment::Center, Vec2(0.0f), -w / 2, w / 2, -size / 2},
      {TextAlignment::TopRight, Vec2(0.0f), -w, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const TextLayout l = Layout(Plain("Museo"), {size, c.alignment, c.box, false});
    SCOPED_TRACE(static_cast<int>(c.alignment));
    EXPECT_NEAR(Left(l), c.expectLeft, 3.0f);
    EXPECT_NEAR(Right(l), c.expectRight, 3.0f);
    EXPECT_NEAR(l.origin.y, c.expectTop, 0.01f);
  }
}

TEST_F(TextLayoutTest, EachRunKeepsItsColourAndSpacesDrawNothing) {
  const Color red{1.0f, 0.0f, 0.0f};
  const Color green{0.0f, 1.0f, 0.0f};
  const TextLayout l = Layout({TextRun{"ab ", red}, TextRun{"c", green, true}}, {20.0f});
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_EQ(l.quads[0].color, red);
  EXPECT_EQ(l.quads[1].color, red);
  EXPECT_EQ(l.quads[2].color, green);
  EXPECT_GT(l.quads[2].min.x, l.quads[1].max.x) << "in order, the space between";
  EXPECT_GT(l.caret.x, l.quads[2].max.x - 1.0f);
}

}  // namespace
}  // namespace engine::gl
