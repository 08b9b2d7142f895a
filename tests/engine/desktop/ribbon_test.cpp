// Line ribbons: width, facing (the viewer or the painted surface) and colour along the
// stroke.
#include "engine/render/gl/ribbon.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Every vertex of a surface strip sits half a width from its point, in the surface's
// tangent plane there, and across the stroke's direction.
void ExpectOnSurface(const EffectBatch& batch, const std::vector<Vec3>& points, const std::vector<Vec3>& normals,
                     float width, const char* what) {
  ASSERT_EQ(batch.vertices.size(), 2 * points.size()) << what;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec3 a = batch.vertices[2 * i].position - points[i];
    const Vec3 b = batch.vertices[2 * i + 1].position - points[i];
    const Vec3 along = glm::normalize(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
    EXPECT_NEAR(glm::dot(a, normals[i]), 0.0f, 1e-5f) << what << " point " << i;
    EXPECT_NEAR(glm::dot(b, normals[i]), 0.0f, 1e-5f) << what << " point " << i;
    EXPECT_NEAR(glm::length(a), 0.5f * width, 1e-5f) << what << " point " << i;
    EXPECT_NEAR(glm::length(b), 0.5f * width, 1e-5f) << what << " point " << i;
    EXPECT_NEAR(glm::dot(glm::normalize(b - a), along), 0.0f, 0.05f) << what << " point " << i;
  }
}

TEST(SurfaceRibbon, LiesOnAFlatSurfaceWhateverItsTilt) {
  // A zigzag on a tilted plane through (1, 2, 3).
  const Vec3 n = glm::normalize(Vec3(1.0f, 2.0f, 0.5f));
  const Vec3 u = glm::normalize(glm::cross(n, Vec3(0.0f, 0.0f, 1.0f)));
  const Vec3 v = glm::cross(n, u);
  const Vec3 origin{1.0f, 2.0f, 3.0f};
  std::vector<Vec3> points;
  for (int i = 0; i < 6; ++i) points.push_back(origin + u * (0.1f * i) + v * (i % 2 ? 0.05f : -0.05f));
  const std::vector<Vec3> normals(points.size(), n);
  EffectBatch batch;
  const RibbonStyle style{Color::White(), Color::White(), 0.04f, 0.04f};
  AppendSurfaceRibbon(points, normals, style, batch);
  ExpectOnSurface(batch, points, normals, 0.04f, "tilted plane");
  for (const EffectVertex& vertex : batch.vertices) EXPECT_NEAR(glm::dot(vertex.position - origin, n), 0.0f, 1e-5f);
}

TEST(SurfaceRibbon, FollowsTheNormalsRoundASphere) {
  // A spiral over a rock of radius 0.5: the strip turns with the surface at every point,
  // wherever the viewer is (it takes none).
  std::vector<Vec3> points;
  std::vector<Vec3> normals;
  const Vec3 centre{0.0f, 0.3f, 2.0f};
  for (int i = 0; i < 24; ++i) {
    const float yaw = 0.25f * static_cast<float>(i);
    const float pitch = -1.0f + 0.08f * static_cast<float>(i);
    const Vec3 n{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    normals.push_back(n);
    points.push_back(centre + 0.5f * n);
  }
  EffectBatch batch;
  AppendSurfaceRibbon(points, normals, {Color::White(), Color::White(), 0.03f, 0.03f}, batch);
  ExpectOnSurface(batch, points, normals, 0.03f, "sphere");
}

TEST(SurfaceRibbon, NormalsAlongTheStrokeOrMissingStillGiveAStripOfTheWidth) {
  const std::vector<Vec3> points{Vec3(0.0f), Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, 2.0f)};
  const std::vector<Vec3> normals{kUp, kUp, Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f)};
  EffectBatch batch;
  AppendSurfaceRibbon(points, normals, kStyle, batch);
  ASSERT_EQ(batch.vertices.size(), 6u) << "the repeated point is dropped with its normal";
  for (const EffectVertex& v : batch.vertices) {
    EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
  }
  // The first point keeps its own normal (+Y): the strip spreads along X there.
  EXPECT_NEAR(std::abs(glm::normalize(batch.vertices[1].position - batch.vertices[0].position).x), 1.0f, 1e-4f);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(glm::distance(batch.vertices[2 * i].position, batch.vertices[2 * i + 1].position), 0.19f) << i;
  }
}

}  // namespace
}  // namespace engine::gl
