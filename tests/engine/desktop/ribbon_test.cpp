// Line ribbons: width, facing and colour along the stroke.
#include "engine/render/gl/ribbon.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::gl {
namespace {

constexpr RibbonStyle kStyle{Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 0.0f, 1.0f, 0.0f}, 0.2f, 0.6f};

void ExpectColor(std::uint32_t rgba, Color expected) {
  const Color c = UnpackColor(rgba);
  EXPECT_NEAR(c.r, expected.r, 0.01f);
  EXPECT_NEAR(c.g, expected.g, 0.01f);
  EXPECT_NEAR(c.b, expected.b, 0.01f);
  EXPECT_NEAR(c.a, expected.a, 0.01f);
}

TEST(Ribbon, FacesTheViewerWithWidthAndColourBlendedByDistance) {
  // Along +X, seen from -Z: the strip spreads along Y. The middle point is a quarter of
  // the way along the stroke, so it is a quarter blended, whatever its index.
  const std::vector<Vec3> points{Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(4.0f, 0.0f, 0.0f)};
  EffectBatch batch;
  AppendRibbon(points, kStyle, {2.0f, 0.0f, -10.0f}, batch);
  ASSERT_EQ(batch.vertices.size(), 6u);
  ASSERT_EQ(batch.indices.size(), 12u);
  const float widths[] = {0.2f, 0.2f + 0.4f * 0.25f, 0.6f};
  const float blend[] = {0.0f, 0.25f, 1.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    const Vec3 a = batch.vertices[2 * i].position;
    const Vec3 b = batch.vertices[2 * i + 1].position;
    EXPECT_NEAR(glm::distance(a, b), widths[i], 1e-5f);
    EXPECT_NEAR(std::abs(glm::normalize(b - a).y), 1.0f, 1e-3f) << "across the line and the view";
    EXPECT_NEAR(glm::distance((a + b) * 0.5f, points[i]), 0.0f, 1e-5f);
    const float t = blend[i];
    ExpectColor(batch.vertices[2 * i].rgba, Color{1.0f - t, 0.0f, t, 1.0f - t});
  }
}

TEST(Ribbon, TurnsWithTheViewerAndAppendsAfterWhatIsThere) {
  const std::vector<Vec3> points{Vec3(0.0f), Vec3(0.0f, 0.0f, 2.0f)};
  EffectBatch batch;
  AppendRibbon(points, kStyle, {0.0f, 5.0f, 1.0f}, batch);  // from above: spreads along X
  AppendRibbon(points, kStyle, {5.0f, 0.0f, 1.0f}, batch);  // from the side: along Y
  ASSERT_EQ(batch.vertices.size(), 8u);
  EXPECT_NEAR(std::abs(glm::normalize(batch.vertices[1].position - batch.vertices[0].position).x), 1.0f, 1e-3f);
  EXPECT_NEAR(std::abs(glm::normalize(batch.vertices[5].position - batch.vertices[4].position).y), 1.0f, 1e-3f);
  for (std::size_t i = 6; i < batch.indices.size(); ++i)
    EXPECT_GE(batch.indices[i], 4u) << "second strip's own vertices";
}

TEST(Ribbon, DegenerateStrokesStayFiniteOrDrawNothing) {
  EffectBatch batch;
  AppendRibbon(std::vector<Vec3>{Vec3(1.0f)}, kStyle, Vec3(0.0f), batch);
  AppendRibbon(std::vector<Vec3>{Vec3(1.0f), Vec3(1.0f), Vec3(1.0f)}, kStyle, Vec3(0.0f), batch);
  EXPECT_TRUE(batch.empty()) << "fewer than two distinct points";

  // Repeated points are dropped; a viewer looking straight down the line still gets a
  // strip of the right width.
  AppendRibbon(std::vector<Vec3>{Vec3(0.0f), Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)}, kStyle, {0.0f, 0.0f, -3.0f}, batch);
  ASSERT_EQ(batch.vertices.size(), 4u);
  for (const EffectVertex& v : batch.vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
  EXPECT_NEAR(glm::distance(batch.vertices[0].position, batch.vertices[1].position), 0.2f, 1e-5f);
}

}  // namespace
}  // namespace engine::gl
