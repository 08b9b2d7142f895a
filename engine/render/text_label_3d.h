#pragma once
// TextLabel3D: text standing in the scene at its object's position (a dinosaur's name
// over its head, a score over a target), with the same rich-text markup and
// visible-character limit as screen labels (see engine/text/rich_text.h).

#include "engine/core/math.h"
#include "engine/text/rich_text_label.h"

namespace engine {

class Camera;

class TextLabel3D : public RichTextLabel {
 public:
  // Font size: line height in world units, before the object's scale; usually 0.02..0.2.
  // The alignment says how the text sits around the object's position.
  TextLabel3D() : RichTextLabel(0.1f, TextAlignment::Center) {}

  // True (the default): the text turns to face the camera. False: it lies in the
  // object's XY plane, read from the object's -Z side.
  bool billboard() const { return billboard_; }
  void SetBillboard(bool billboard) { billboard_ = billboard; }

  // The text's box, in world units before the object's scale, centred on the object's
  // position. Zero (the default): no box, the text is one block around the position as
  // aligned. With a box the text wraps to its width, sits in it as aligned, and what does
  // not fit is left out (a text too long shows its first lines). With only a width (height
  // 0) the text wraps to it and keeps every line, the block placed around the position as
  // aligned: for texts of any length, such as facts read from the content.
  Vec2 box() const { return box_; }
  void SetBox(Vec2 size) { box_ = size; }

  // A rim of this colour round every glyph, so the text reads over whatever stands behind
  // it (props, a printed patch of its own colour). Alpha 0 (the default): none.
  Color outline() const { return outline_; }
  void SetOutline(Color color) { outline_ = color; }

  // The world rotation to draw the text with for `camera`: the camera's own rotation
  // when billboarding (upright and square to the view), the object's otherwise or when
  // there is no camera.
  Quat DisplayRotation(const Camera* camera) const;

 private:
  bool billboard_ = true;
  Vec2 box_{0.0f};
  Color outline_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
