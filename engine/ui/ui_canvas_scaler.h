#pragma once
// UiCanvasScaler: how big a screen unit is for one UI tree, so that a layout made for a
// reference screen works on a screen of any size and shape. Put it on the tree's top
// object, beside its UiRect; stretch that rect over the whole screen (anchors 0,0 and
// 1,1) and anchor everything else to its edges and corners.
//
// The reference resolution is given for a landscape screen and turned for a portrait
// one (1280x720 becomes 720x1280), so a phone shows the UI at the same size whichever
// way it is held. `matchShortSide` blends, in log space as canvas scalers do, between
// matching the screen's long side to the reference's (0) and its short side (1). With 1
// the short side is always exactly the reference's short side in units, so the canvas
// is never smaller than reference-short x reference-short units: a layout kept within
// that square fits every screen.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class UiCanvasScaler : public Component {
 public:
  // Landscape reference in units; 1280x720 by default.
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
  // 0: long side to long side, 1 (the default): short side to short side.
  float matchShortSide() const { return matchShortSide_; }
  void SetMatchShortSide(float match) { matchShortSide_ = match; }

  // Pixels per unit on a screen of `screen` pixels; 1 for an empty screen or reference.
  float ScaleFactor(Vec2 screen) const;

 private:
  Vec2 referenceResolution_{1280.0f, 720.0f};
  float matchShortSide_ = 1.0f;
};

}  // namespace engine
