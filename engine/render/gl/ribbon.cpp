#include "engine/render/gl/ribbon.h"

#include <cassert>
#include <cmath>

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
// unit tangent)` gives the unit direction across the strip there. Builds straight into
// the batch: no list of its own, so a frame's strokes allocate only where the batch grows.
template <class SideAt>
void AppendStrip(std::span<const Vec3> points, const RibbonStyle& style, EffectBatch& batch, SideAt sideAt) {
  // The next point after `i` that is not a repeat of it (points.size(): none).
  auto next = [&](std::size_t i) {
    std::size_t j = i + 1;
    while (j < points.size() && glm::distance(points[i], points[j]) <= kSamePoint) ++j;
    return j;
  };
  if (points.empty()) return;
  std::size_t count = 1;
  float total = 0.0f;
  for (std::size_t i = 0, j = next(0); j < points.size(); i = j, j = next(j)) {
    total += glm::distance(points[i], points[j]);
    ++count;
  }
  if (count < 2) return;

  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  float along = 0.0f;
  std::size_t previous = points.size();  // none yet
  for (std::size_t i = 0; i < points.size(); previous = i, i = next(i)) {
    const Vec3 p = points[i];
    const std::size_t after = next(i);
    if (previous < points.size()) along += glm::distance(points[previous], p);
    const Vec3 in = previous < points.size() ? glm::normalize(p - points[previous]) : Vec3(0.0f);
    const Vec3 out = after < points.size() ? glm::normalize(points[after] - p) : Vec3(0.0f);
    Vec3 tangent = in + out;
    // A stroke that doubles back on itself has no average direction: keep the incoming one.
    tangent = glm::length(tangent) > 1e-4f ? glm::normalize(tangent) : (previous < points.size() ? in : out);
    const Vec3 side = sideAt(i, p, tangent);

    const float t = along / total;
    const float halfWidth = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
    const std::uint32_t rgba = PackColor(Blend(style.startColor, style.endColor, t));
    batch.vertices.push_back({p - side * halfWidth, Vec2(0.0f, t), rgba});
    batch.vertices.push_back({p + side * halfWidth, Vec2(1.0f, t), rgba});
  }
  for (std::uint32_t k = 0; k + 1 < count; ++k) {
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
