/*
 * Turns nested, anchored rects into pixels and tests pixels against them. ScreenRect takes one
 * scale for the whole tree from its top rect, then Layout recurses up to the screen and works back
 * down, giving each rect its pivot in pixels, its size in units and its summed rotation.
 * ScreenRect then scales the size and steps back from the pivot to the unrotated corner. Nothing
 * is cached, so a changed ancestor shows in the next call.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_canvas_scaler.h"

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
  // A thousandth of a pixel of slack, so rounding in the rotation does not drop a pixel lying on
  // an edge.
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

float UiRect::PixelsPerUnit(float screenWidth, float screenHeight) const {
  const UiRect* top = this;
  while (const UiRect* up = top->parentRect()) top = up;
  // A missing or disabled scaler falls back to the height: 1080 pixels give 1080 / 720 = 1.5 per
  // unit.
  if (const auto* scaler = top->gameObject()->GetComponent<UiCanvasScaler>(); scaler && scaler->enabled()) {
    return scaler->ScaleFactor({screenWidth, screenHeight});
  }
  return screenHeight / kReferenceHeight;
}

UiRect::Frame UiRect::Layout(float screenWidth, float screenHeight, float scale) const {
  // The parent's frame; the screen's own has its pivot at the bottom-left pixel.
  Frame parent{Vec2(0.0f), Vec2(screenWidth, screenHeight) / scale, Vec2(0.0f), 0.0f};
  if (const UiRect* p = parentRect()) parent = p->Layout(screenWidth, screenHeight, scale);

  Vec2 size = (anchorMax_ - anchorMin_) * parent.size + size_;
  for (int axis = 0; axis < 2; ++axis) {
    // The cap holds only on a stretched axis: anchors 0 and 1 in a 1280-unit parent with size -40
    // give 1240, cut to 600 by a maxSize of 600.
    if (anchorMax_[axis] != anchorMin_[axis] && maxSize_[axis] > 0.0f) size[axis] = std::min(size[axis], maxSize_[axis]);
    size[axis] = std::max(size[axis], 0.0f);
  }
  // Where the pivot hangs: the anchors' point under it, as if the rect filled them.
  const Vec2 anchorPoint = parent.size * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  const Vec2 pivotLocal = anchorPoint + position_;
  Frame out;
  // Measured from the parent's pivot, the point the parent turns about; this rect's own rotation
  // leaves its pivot in place, so it plays no part here.
  out.pivotPixel = parent.pivotPixel + Rotate((pivotLocal - parent.pivot * parent.size) * scale, parent.rotation);
  out.size = size;
  out.pivot = pivot_;
  out.rotation = parent.rotation + rotation_;
  return out;
}

PixelRect UiRect::ScreenRect(float screenWidth, float screenHeight) const {
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) {
    static bool warned = false;
    Log::WarnOnce(warned, "UiRect::ScreenRect on '" + gameObject()->Path() +
                              "' with an empty screen size; pass the screen's pixel size (e.g. 1280x720)");
    return {};
  }
  const float scale = PixelsPerUnit(screenWidth, screenHeight);
  const Frame f = Layout(screenWidth, screenHeight, scale);
  PixelRect out;
  out.pivot = f.pivotPixel;
  out.size = f.size * scale;
  out.position = out.pivot - f.pivot * out.size;
  out.rotation = f.rotation;
  return out;
}

}  // namespace engine
