#include "engine/render/gl/ribbon.h"

#include <cmath>
#include <vector>

namespace engine::gl {

namespace {

// Points closer than this are one point: a stroke sampled twice at the same spot.
constexpr float kSamePoint = 1e-6f;

Color Blend(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Any unit vector perpendicular to `v` (unit length).
Vec3 AnyPerpendicular(Vec3 v) {
  const Vec3 other = std::abs(v.y) < 0.9f ? kUp : kRight;
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

void AppendRibbon(std::span<const Vec3> points, const RibbonStyle& style, Vec3 viewPoint, EffectBatch& batch) {
  std::vector<Vec3> p;
  p.reserve(points.size());
  for (const Vec3& q : points) {
    if (p.empty() || glm::distance(p.back(), q) > kSamePoint) p.push_back(q);
  }
  if (p.size() < 2) return;

  std::vector<float> along(p.size(), 0.0f);
  float total = 0.0f;
  for (std::size_t i = 1; i < p.size(); ++i) {
    total += glm::distance(p[i - 1], p[i]);
    along[i] = total;
  }

  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec3 in = i > 0 ? glm::normalize(p[i] - p[i - 1]) : Vec3(0.0f);
    const Vec3 out = i + 1 < p.size() ? glm::normalize(p[i + 1] - p[i]) : Vec3(0.0f);
    Vec3 tangent = in + out;
    // A stroke that doubles back on itself has no average direction: keep the incoming one.
    tangent = glm::length(tangent) > 1e-4f ? glm::normalize(tangent) : (i > 0 ? in : out);
    Vec3 side = glm::cross(tangent, viewPoint - p[i]);
    side = glm::length(side) > 1e-8f ? glm::normalize(side) : AnyPerpendicular(tangent);

    const float t = along[i] / total;
    const float halfWidth = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
    const std::uint32_t rgba = PackColor(Blend(style.startColor, style.endColor, t));
    batch.vertices.push_back({p[i] - side * halfWidth, Vec2(0.0f, t), rgba});
    batch.vertices.push_back({p[i] + side * halfWidth, Vec2(1.0f, t), rgba});
  }
  for (std::uint32_t i = 0; i + 1 < p.size(); ++i) {
    const std::uint32_t a = base + 2 * i;
    batch.indices.insert(batch.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace engine::gl
