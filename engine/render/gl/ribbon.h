#pragma once
// Line ribbons: a LineRenderer's polyline as a flat strip that turns about each segment
// to face the viewer, so a line reads as a brush stroke of constant width from any angle.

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

}  // namespace engine::gl
