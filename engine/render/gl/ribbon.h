#pragma once
// Line ribbons: a LineRenderer's polyline as a flat strip, either turned about each
// segment to face the viewer (a line that reads at constant width from any angle) or
// laid on the surface the line was painted on (paint that stays on its rock).

#include <span>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl/effect_batch.h"

namespace engine::gl {

struct RibbonStyle {
  Color startColor = Color::White();
  Color endColor = Color::White();
  float startWidth = 0.01f;  // world units, across the strip
  float endWidth = 0.01f;
};

// Appends the strip through `points` (world space) to `batch`: two vertices per point,
// `width / 2` either side of it, perpendicular to the line and to the direction towards
// `viewPoint`. Colour and width blend from start to end by distance along the line.
// Repeated points are skipped; fewer than two distinct points add nothing.
void AppendRibbon(std::span<const Vec3> points, const RibbonStyle& style, Vec3 viewPoint, EffectBatch& batch);

// As AppendRibbon, but the strip lies on the surface: at each point its two vertices sit
// `width / 2` either side, along cross(normal, direction of the line), so they stay in the
// surface's tangent plane there. `normals` are unit vectors, one per point (world space).
// Where a normal is zero or runs along the line, the strip turns about the line instead.
void AppendSurfaceRibbon(std::span<const Vec3> points, std::span<const Vec3> normals, const RibbonStyle& style,
                         EffectBatch& batch);

}  // namespace engine::gl
