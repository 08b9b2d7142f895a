/*
 * Converts between the shared identifiers and their names by using each enum value as a position
 * in a constant table, with a linear search for the way back.
 */
#include "shell/game_index.h"

#include <array>

namespace woolisaurs {

namespace {
// Order must follow the ButtonID values: NumPlayers5 is 11, so it comes right after BackToMenu
// (10), not after NumPlayers4 (7).
constexpr std::array<std::string_view, kButtonIdCount> kButtonNames = {
    "MenuGame1",   "MenuGame2",   "MenuGame3", "MenuMuseum", "NumPlayers1",    "NumPlayers2",
    "NumPlayers3", "NumPlayers4", "ResetGame", "StartGame",  "BackToMenu",     "NumPlayers5",
    "NextPlayer",  "Delete",      "Vote",      "NextRace",   "AlternativeMode"};
constexpr std::array<std::string_view, 5> kGameNames = {"None", "FallingRocks", "AncientPainter", "VelocyRun",
                                                        "Museum"};
}  // namespace

std::string_view ButtonIdName(ButtonID id) {
  // A negative id wraps to a huge unsigned value, so the one upper-bound test rejects it too.
  const auto i = static_cast<std::size_t>(id);
  return i < kButtonNames.size() ? kButtonNames[i] : std::string_view{};
}

// The match is exact, case included; on failure `out` keeps its old value.
bool ParseButtonId(std::string_view name, ButtonID& out) {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
    if (kButtonNames[i] == name) {
      out = static_cast<ButtonID>(i);
      return true;
    }
  }
  return false;
}

std::string_view GameIndexName(GameIndex index) {
  const auto i = static_cast<std::size_t>(index);
  return i < kGameNames.size() ? kGameNames[i] : std::string_view{};
}

}  // namespace woolisaurs
