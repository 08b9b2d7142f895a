#include "engine/render/gl/ribbon.h"

#include <cassert>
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

// The strip through the distinct points of `points`; `sideAt(index into points, point,
// unit tangent)` gives the unit direction across the strip there.
template <class SideAt>
void AppendStrip(std::span<const Vec3> points, const RibbonStyle& style, EffectBatch& batch, SideAt sideAt) {
  std::vector<std::size_t> kept;  // indices of the points that are not repeats
  kept.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (kept.empty() || glm::distance(points[kept.back()], points[i]) > kSamePoint) kept.push_back(i);
  }
  if (kept.size() < 2) return;
  auto p = [&](std::size_t k) { return points[kept[k]]; };

  std::vector<float> along(kept.size(), 0.0f);
  float total = 0.0f;
  for (std::size_t k = 1; k < kept.size(); ++k) {
    total += glm::distance(p(k - 1), p(k));
    along[k] = total;
  }

  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const Vec3 in = k > 0 ? glm::normalize(p(k) - p(k - 1)) : Vec3(0.0f);
    const Vec3 out = k + 1 < kept.size() ? glm::normalize(p(k + 1) - p(k)) : Vec3(0.0f);
    Vec3 tangent = in + out;
    // A stroke that doubles back on itself has no average direction: keep the incoming one.
    tangent = glm::length(tangent) > 1e-4f ? glm::normalize(tangent) : (k > 0 ? in : out);
    const Vec3 side = sideAt(kept[k], p(k), tangent);

    const float t = along[k] / total;
    const float halfWidth = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
    const std::uint32_t rgba = PackColor(Blend(style.startColor, style.endColor, t));
    batch.vertices.push_back({p(k) - side * halfWidth, Vec2(0.0f, t), rgba});
    batch.vertices.push_back({p(k) + side * halfWidth, Vec2(1.0f, t), rgba});
  }
  for (std::uint32_t k = 0; k + 1 < kept.size(); ++k) {
    const std::uint32_t a = base + 2 * k;
    batch.indices.insert(batch.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
}

}  // namespace

void AppendRibbon(std::span<const Vec3> points, const RibbonStyle& style, Vec3 viewPoint, EffectBatch& batch) {
  AppendStrip(points, style, batch, [&](std::size_t, Vec3 at, Vec3 tangent) {
    const Vec3 side = glm::cross(tangent, viewPoint - at);
    return glm::length(side) > 1e-8f ? glm::normalize(side) : AnyPerpendicular(tangent);
  });
}

void AppendSurfaceRibbon(std::span<const Vec3> points, std::span<const Vec3> normals, const RibbonStyle& style,
                         EffectBatch& batch) {
  assert(normals.size() == points.size() && "one normal per point");
  if (normals.size() != points.size()) return;
  AppendStrip(points, style, batch, [&](std::size_t i, Vec3, Vec3 tangent) {
    const Vec3 side = glm::cross(normals[i], tangent);
    return glm::length(side) > 1e-6f ? glm::normalize(side) : AnyPerpendicular(tangent);
  });
}

}  // namespace engine::gl
