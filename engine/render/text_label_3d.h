#pragma once
// TextLabel3D: text standing in the scene at its object's position (a dinosaur's name
// over its head, a score over a target), with the same rich-text markup and
// visible-character limit as screen labels (see engine/ui/rich_text.h).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_alignment.h"

namespace engine {

class Camera;

class TextLabel3D : public Component {
 public:
  // The text with its markup, UTF-8.
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Colour of text outside <color> tags; its alpha fades the whole label.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Line height in world units, before the object's scale; usually 0.02..0.2.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  // How the text sits around the object's position.
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  // Characters shown, markup excluded; negative: all.
  int maxVisibleCharacters() const { return maxVisibleCharacters_; }
  void SetMaxVisibleCharacters(int count) { maxVisibleCharacters_ = count; }
  // True (the default): the text turns to face the camera. False: it lies in the
  // object's XY plane, read from the object's -Z side.
  bool billboard() const { return billboard_; }
  void SetBillboard(bool billboard) { billboard_ = billboard; }

  // Characters of the whole text, markup excluded and ignoring the limit.
  int VisibleCharacterCount() const { return engine::VisibleCharacterCount(text_); }
  // The styled runs shown now (limit applied).
  std::vector<TextRun> Runs() const { return ParseRichText(text_, color_, maxVisibleCharacters_); }
  // The plain text shown now (limit applied).
  std::string DisplayedText() const { return VisibleText(text_, maxVisibleCharacters_); }

  // The world rotation to draw the text with for `camera`: the camera's own rotation
  // when billboarding (upright and square to the view), the object's otherwise or when
  // there is no camera.
  Quat DisplayRotation(const Camera* camera) const;

 private:
  std::string text_;
  Color color_ = Color::White();
  float fontSize_ = 0.1f;
  TextAlignment alignment_ = TextAlignment::Center;
  int maxVisibleCharacters_ = -1;
  bool billboard_ = true;
};

}  // namespace engine
