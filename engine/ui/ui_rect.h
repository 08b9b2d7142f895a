#pragma once
// UiRect: where a piece of screen UI sits. Every panel, image, button, text and input
// field has one; the front end draws the UI tree in object order (parents first, then
// children in order, so later siblings cover earlier ones).
//
// Layout rules:
// - Sizes and offsets are in screen units of a 1280x720 reference screen. The real screen
//   scales them by its height: one unit is screenHeight / 720 pixels, so the UI keeps its
//   proportions vertically and a wider screen gains room at the sides.
// - The parent rect is the nearest ancestor object's UiRect; without one it is the whole
//   screen (screenWidth * 720 / screenHeight units wide, 720 high).
// - `anchor` is a point of the parent rect (0,0 its bottom-left, 1,1 its top-right);
//   `position` is the offset from that point to this rect's pivot; `pivot` is a point of
//   this rect (0..1 of its size) and the centre of its rotation.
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
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  // Pixels per screen unit on a screen `screenHeight` pixels high (720 px: 1).
  static float PixelsPerUnit(float screenHeight) { return screenHeight / kReferenceHeight; }

  // Point of the parent rect the rect hangs from, 0..1 per axis; usually (0.5, 0.5).
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor) { anchor_ = anchor; }
  // Point of this rect placed at anchor + position and turned about, 0..1 per axis.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  // Offset from the anchor point to the pivot, in screen units (y up).
  Vec2 position() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  // Width and height in screen units.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // Degrees counter-clockwise about the pivot.
  float rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }

  // The rect's pixels on a screen of that size (usually the scene's Screen).
  // A screen with no pixels gives an empty rect and a warning.
  PixelRect ScreenRect(float screenWidth, float screenHeight) const;

  // The nearest ancestor's UiRect, or null when the parent is the screen itself.
  UiRect* parentRect() const;

 private:
  Vec2 anchor_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 position_{0.0f};
  Vec2 size_{100.0f, 100.0f};
  float rotation_ = 0.0f;
};

}  // namespace engine
