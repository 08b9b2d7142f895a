#pragma once
// Text layout: styled runs (rich_text.h) to positioned glyph quads, shared by screen
// labels and world labels so both break and align text the same way.
//
// Coordinates are pixels with y growing downwards from the top-left corner of the box,
// as in the font atlas. Lines break at '\n' and, when wrapping, at the last space that
// keeps the line inside the box (a word longer than the box breaks where it overflows);
// spaces at a wrap are dropped. Alignment places each line horizontally and the block
// vertically inside the box; a zero-sized box aligns around its origin instead (Center:
// the block is centred on it, TopLeft: its top-left corner sits on it).

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl/font_set.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_alignment.h"

namespace engine::gl {

struct GlyphQuad {
  Vec2 min{0.0f};  // top-left, pixels
  Vec2 max{0.0f};  // bottom-right, pixels
  Vec2 uvMin{0.0f};
  Vec2 uvMax{0.0f};
  Color color;
  // Which character of the text this is (0-based, markup excluded, '\r' not counted), so
  // a typewriter can show the first n glyphs of the whole text's layout.
  int character = 0;
};

struct TextLayoutRequest {
  float pixelSize = 32.0f;  // line height in pixels
  TextAlignment alignment = TextAlignment::TopLeft;
  Vec2 box{0.0f};     // pixels; see above for a zero box
  bool wrap = false;  // break lines to the box width (needs a box wider than 0)
  // Keep the text inside a box of non-zero size: only the lines that fit its height are laid
  // out (at least one), starting at its top when they overflow it whatever the vertical
  // alignment, so a text too long for its panel shows its beginning; glyphs whose place
  // in the line lies past the box's sides are left out (ink may overhang by a pixel or two).
  bool clip = false;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  // visible glyphs only (no quads for spaces)
  Vec2 size{0.0f};               // the block: widest line by the lines' total height
  int lineCount = 0;
  // Top-left of the block in box coordinates, and where the pen ended (a caret goes
  // there), both after alignment.
  Vec2 origin{0.0f};
  Vec2 caret{0.0f};
};

TextLayout LayoutText(std::span<const TextRun> runs, const FontSet& fonts, const TextLayoutRequest& request);

}  // namespace engine::gl
