/*
 * Turns anchor, pivot, offset, size and rotation into a pixel rect, and tests points against it.
 * ScreenRect first lays out the nearest ancestor's rect, recursing up to the screen, then places
 * its own pivot in that frame. Nothing is cached, so each call reflects the current values of the
 * whole chain.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  const float rad = glm::radians(degrees);
  const float c = std::cos(rad);
  const float s = std::sin(rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

std::array<Vec2, 4> PixelRect::Corners() const {
  std::array<Vec2, 4> out = {position, Vec2{position.x + size.x, position.y}, position + size,
                             Vec2{position.x, position.y + size.y}};
  for (Vec2& corner : out) corner = pivot + Rotate(corner - pivot, rotation);
  return out;
}

bool PixelRect::Contains(Vec2 pixel) const {
  // Undo the rotation about the pivot, then test against the upright rect.
  const Vec2 p = pivot + Rotate(pixel - pivot, -rotation);
  // A thousandth of a pixel absorbs rounding from the rotation, so points on an edge still count
  // as inside.
  const float eps = 1e-3f;
  return p.x >= position.x - eps && p.x <= position.x + size.x + eps && p.y >= position.y - eps &&
         p.y <= position.y + size.y + eps;
}

UiRect* UiRect::parentRect() const {
  for (GameObject* o = gameObject()->parent(); o; o = o->parent()) {
    if (auto* r = o->GetComponent<UiRect>()) return r;
  }
  return nullptr;
}

PixelRect UiRect::ScreenRect(float screenWidth, float screenHeight) const {
  // The negated comparisons also refuse NaN, before the divisions by scale.
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) {
    static bool warned = false;
    Log::WarnOnce(warned, "UiRect::ScreenRect on '" + gameObject()->Path() +
                              "' with an empty screen size; pass the screen's pixel size (e.g. 1280x720)");
    return {};
  }
  const float scale = PixelsPerUnit(screenHeight);

  // The parent's frame: where its pivot is in pixels, where that pivot sits inside it
  // (in units from its bottom-left), its size in units and its total rotation.
  Vec2 parentPivotPixel{0.0f};
  Vec2 parentPivotLocal{0.0f};
  Vec2 parentSize{screenWidth / scale, kReferenceHeight};
  float parentRotation = 0.0f;
  if (const UiRect* parent = parentRect()) {
    const PixelRect p = parent->ScreenRect(screenWidth, screenHeight);
    parentPivotPixel = p.pivot;
    parentSize = parent->size_;
    parentPivotLocal = parent->pivot_ * parentSize;
    parentRotation = p.rotation;
  }

  // On 1920x1080 the scale is 1.5 and the root frame 1280x720 units. A centred 100x100 rect offset
  // by (100, 0) has its pivot at (740, 360) units, so pixel (1110, 540), size 150x150 and
  // bottom-left (1035, 465).
  const Vec2 pivotLocal = parentSize * anchor_ + position_;
  PixelRect out;
  // Measured from the parent's pivot because the parent turns about that point.
  out.pivot = parentPivotPixel + Rotate((pivotLocal - parentPivotLocal) * scale, parentRotation);
  out.size = size_ * scale;
  out.position = out.pivot - pivot_ * out.size;
  out.rotation = parentRotation + rotation_;
  return out;
}

}  // namespace engine
