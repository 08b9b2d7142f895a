#include "ancient_painter/brush_colors.h"

#include <algorithm>
#include <cmath>

#include "engine/text/rich_text.h"

namespace woolisaurs {

void BrushColors::Start() {
  if (!brushInstance) brushInstance = this;
}

void BrushColors::OnDestroy() {
  if (brushInstance == this) brushInstance = nullptr;
}

std::string BrushColors::HexDigits(engine::Color color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const float channel : {color.r, color.g, color.b}) {
    // lrint rounds in the current mode, which is to nearest, ties to even: 127.5 -> 128.
    const long v = std::clamp(std::lrint(channel * 255.0f), 0L, 255L);
    out.push_back(kDigits[v >> 4]);
    out.push_back(kDigits[v & 0xF]);
  }
  return out;
}

std::string BrushColors::GetColorFormatedText(int playerIndex, std::string_view text) const {
  const std::string safe = engine::EscapeRichText(text);
  if (playerIndex < 0 || playerIndex >= static_cast<int>(playerColors.size())) return safe;
  // One pass over the format: the name is inserted after the placeholders are found, so
  // braces in it are never read as placeholders.
  std::string out;
  const std::string_view format = COLOR_RICH_TEXT;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += HexDigits(playerColors[static_cast<std::size_t>(playerIndex)]);
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += safe;
      i += 2;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

}  // namespace woolisaurs
