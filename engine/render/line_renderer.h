#pragma once
// LineRenderer: a polyline through a list of points, its colour and width blended from
// the first point to the last (the painter's strokes, aiming guides).

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class LineRenderer : public Component {
 public:
  // The points, in world space or in the object's local space (see useWorldSpace).
  const std::vector<Vec3>& positions() const { return positions_; }
  // Replaces every point.
  void SetPositions(std::span<const Vec3> positions) { positions_.assign(positions.begin(), positions.end()); }
  void SetPositions(std::initializer_list<Vec3> positions) { positions_.assign(positions); }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows (new points at the origin) or cuts the list; negative counts give 0 and a warning.
  void SetPositionCount(int count);
  // One point; an index outside 0..positionCount-1 is ignored (warning) / reads the origin.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;

  // True (the default): points are world positions. False: they follow the object's
  // Transform.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  // The points in world space, whichever space they are kept in; what the front end draws.
  std::vector<Vec3> WorldPositions() const;

  // Colour at the first point and at the last; blended along the line.
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }
  // Width in world units at the first point and at the last; usually 0.005..0.05.
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }

  // Drawn this frame: enabled, on an active object, with at least two points.
  bool visible() const { return isActiveAndEnabled() && positions_.size() >= 2; }

 private:
  bool IndexOk(int index, const char* what) const;

  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  float startWidth_ = 0.01f;
  float endWidth_ = 0.01f;
};

}  // namespace engine
