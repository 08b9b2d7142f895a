#pragma once
// UiText: a text label on screen, in the box of the UiRect on its object; its font size is
// a line height in screen units (see UiRect), usually 20..60.

#include "engine/text/rich_text_label.h"

namespace engine {

class UiText : public RichTextLabel {
 public:
  UiText() : RichTextLabel(32.0f, TextAlignment::TopLeft) {}
};

}  // namespace engine
