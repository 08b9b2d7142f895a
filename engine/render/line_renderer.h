#pragma once
// LineRenderer: a polyline through a list of points, its colour and width blended from
// the first point to the last (the painter's strokes, aiming guides).
//
// Two ways to lay the strip (alignment):
// - View (the default): the strip turns about each segment to face the viewer, so a
//   guide line reads at the same width from anywhere.
// - Surface: every point carries the normal of the surface it was painted on, and the
//   strip lies flat on that surface, its width across the stroke and along the surface
//   (perpendicular to the normal and to the stroke's direction). Paint on a rock stays
//   paint on the rock when seen from the side.
//
// Invariant: normals() has one entry per point, in the same space as the points (local
// or world, see useWorldSpace). Points given without a normal get +Y of that space.
//
// Memory: the point lists only grow when they run out of room. A stroke that grows point
// by point (AddPosition, or SetPositionCount + SetPosition) allocates nothing while it
// stays within Reserve(n); emptying it (SetPositionCount(0)) keeps the room.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LineAlignment {
  View,     // faces the viewer
  Surface,  // lies on the surface given by each point's normal
};

class LineRenderer : public Component {
 public:
  // The points, in world space or in the object's local space (see useWorldSpace).
  const std::vector<Vec3>& positions() const { return positions_; }
  // The surface normal at each point, in the points' space (need not be unit length).
  const std::vector<Vec3>& normals() const { return normals_; }
  // Replaces every point; their normals become +Y.
  void SetPositions(std::span<const Vec3> positions);
  void SetPositions(std::initializer_list<Vec3> positions) {
    SetPositions(std::span<const Vec3>(positions.begin(), positions.size()));
  }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows (new points at the origin, normal +Y) or cuts the list; negative counts give 0
  // and a warning.
  void SetPositionCount(int count);
  // One point; an index outside 0..positionCount-1 is ignored (warning) / reads the origin.
  // The first form keeps the point's normal.
  void SetPosition(int index, Vec3 position);
  void SetPosition(int index, Vec3 position, Vec3 normal);
  Vec3 GetPosition(int index) const;
  // The normal of one point; outside 0..positionCount-1: +Y (warning).
  Vec3 GetNormal(int index) const;
  // Appends a point with the surface normal where it was painted.
  void AddPosition(Vec3 position, Vec3 normal = kUp);

  // Makes room for `count` points, so that growing to that many allocates nothing.
  void Reserve(int count);
  // How many points fit before the lists must allocate again.
  int capacity() const { return static_cast<int>(positions_.capacity()); }

  // True (the default): points are world positions. False: they are kept in the object's
  // local frame and follow its Transform (a stroke on a rock moves with the rock).
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  // The points in world space, whichever space they are kept in; what the front end draws.
  std::vector<Vec3> WorldPositions() const;
  // The points and their unit normals in world space, written over `positions` and
  // `normals` (the front end's scratch, so a frame reuses their memory). Normals go
  // through the inverse transpose, so they stay normal to a surface that is scaled
  // unevenly; a zero normal stays zero.
  void WorldPoints(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const;

  LineAlignment alignment() const { return alignment_; }
  void SetAlignment(LineAlignment alignment) { alignment_ = alignment; }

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
  std::vector<Vec3> normals_;  // parallel to positions_
  bool useWorldSpace_ = true;
  LineAlignment alignment_ = LineAlignment::View;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  float startWidth_ = 0.01f;
  float endWidth_ = 0.01f;
};

}  // namespace engine
