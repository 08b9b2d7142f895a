#pragma once
// UiRect: where a piece of screen UI sits. Every panel, image, button, text and input
// field has one; the front end draws the UI tree in object order (parents first, then
// children in order, so later siblings cover earlier ones).
//
// Layout rules:
// - Sizes and offsets are in screen units. How many pixels a unit is comes from the
//   UiCanvasScaler on the tree's top rect (see ui_canvas_scaler.h); a tree without one
//   scales by the screen's height, one unit being screenHeight / 720 pixels.
// - The parent rect is the nearest ancestor object's UiRect; without one it is the whole
//   screen (screen pixels / scale units).
// - Anchors are points of the parent rect (0,0 its bottom-left, 1,1 its top-right).
//   With one anchor (anchorMin == anchorMax) the rect has the fixed `size`; with two, it
//   stretches between them and `size` is added to their distance (-40: 20 units inside
//   each anchor), never growing past `maxSize` where that is set.
// - `position` is the offset from the anchors' point under the pivot to this rect's
//   pivot; `pivot` is a point of this rect (0..1 of its size) and the centre of its
//   rotation.
// - `rotation` is in degrees, counter-clockwise on screen, about the pivot; children turn
//   with their parent.
// - The object's Transform plays no part in screen layout.

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A laid-out rect in pixels, x from the left and y from the bottom of the screen.
struct PixelRect {
  Vec2 position{0.0f};  // bottom-left corner before rotation
  Vec2 size{0.0f};
  Vec2 pivot{0.0f};       // the pixel the rect turns about
  float rotation = 0.0f;  // degrees counter-clockwise: own rotation plus every ancestor's

  // Corners after rotation: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> Corners() const;
  // True if the pixel lies inside the rotated rect (edges included); for hit tests.
  bool Contains(Vec2 pixel) const;
};

class UiRect : public Component {
 public:
  // The height a tree without a UiCanvasScaler is laid out for.
  static constexpr float kReferenceHeight = 720.0f;

  // Pixels per screen unit for this rect's tree on a screen of that size: its top rect's
  // UiCanvasScaler decides, else screenHeight / 720.
  float PixelsPerUnit(float screenWidth, float screenHeight) const;

  // One point of the parent rect the rect hangs from, 0..1 per axis; usually (0.5, 0.5).
  void SetAnchor(Vec2 anchor) { anchorMin_ = anchorMax_ = anchor; }
  // Two points it stretches between: bottom-left and top-right, 0..1 per axis.
  void SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
  }
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  // Point of this rect placed at anchor + position and turned about, 0..1 per axis.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  // Offset from the anchor point to the pivot, in screen units (y up).
  Vec2 position() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  // Width and height in screen units; for a stretched axis, what is added to the anchors'
  // distance (negative: smaller than it).
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // The largest a stretched rect grows, per axis in units; 0: no limit.
  Vec2 maxSize() const { return maxSize_; }
  void SetMaxSize(Vec2 maxSize) { maxSize_ = maxSize; }
  // Degrees counter-clockwise about the pivot.
  float rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }

  // The rect's pixels on a screen of that size (usually the scene's Screen).
  // A screen with no pixels gives an empty rect and a warning.
  PixelRect ScreenRect(float screenWidth, float screenHeight) const;

  // The nearest ancestor's UiRect, or null when the parent is the screen itself.
  UiRect* parentRect() const;

 private:
  // The rect in its parent's frame: pivot in pixels, size in units, total rotation.
  struct Frame {
    Vec2 pivotPixel{0.0f};
    Vec2 size{0.0f};
    Vec2 pivot{0.0f};
    float rotation = 0.0f;
  };
  Frame Layout(float screenWidth, float screenHeight, float scale) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 maxSize_{0.0f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 position_{0.0f};
  Vec2 size_{100.0f, 100.0f};
  float rotation_ = 0.0f;
};

}  // namespace engine
