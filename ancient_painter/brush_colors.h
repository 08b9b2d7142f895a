#pragma once
// BrushColors: the players' colours, and a player's name written in that colour as rich
// text. Every screen and line of the guide that names a player goes through
// GetColorFormatedText, so a name always shows in its player's colour and exactly as typed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace woolisaurs {

class BrushColors : public engine::Component {
 public:
  static constexpr std::string_view COLOR_RICH_TEXT = "<color=#{0}>{1}</color>";

  // --- scene-configured ---
  // Player i's colour at index i, in registration order; at least five.
  std::vector<engine::Color> playerColors;

  // The instance every other component uses: the first to start. Cleared when it goes.
  static inline BrushColors* brushInstance = nullptr;

  void Start() override;
  void OnDestroy() override;

  // `text` in player `playerIndex`'s colour. The text is taken literally: a name holding
  // "<b>" or "{0}" shows those characters. An index without a colour gives the text
  // escaped and uncoloured.
  std::string GetColorFormatedText(int playerIndex, std::string_view text) const;

  // RRGGBB in uppercase: each channel times 255, rounded half to even, clamped to 0..255;
  // alpha is left out. (1, 0.5, 0) gives FF8000.
  static std::string HexDigits(engine::Color color);
};

}  // namespace woolisaurs
