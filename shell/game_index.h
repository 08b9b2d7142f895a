#pragma once
// The two identifiers the whole game shares. Their integer values are stored and indexed
// (per-activity arrays use GameIndex value minus 1), so they never change.

#include <cstdint>
#include <string_view>

namespace woolisaurs {

enum class GameIndex : std::int32_t {
  None = 0,
  FallingRocks = 1,
  AncientPainter = 2,
  VelocyRun = 3,
  Museum = 4,
};

// Index into the per-activity arrays (games, props, panels): value minus 1.
constexpr int ActivitySlot(GameIndex index) { return static_cast<int>(index) - 1; }

// The function a 3D button reports to the Manager it is wired to.
enum class ButtonID : std::int32_t {
  MenuGame1 = 0,
  MenuGame2 = 1,
  MenuGame3 = 2,
  MenuMuseum = 3,
  NumPlayers1 = 4,
  NumPlayers2 = 5,
  NumPlayers3 = 6,
  NumPlayers4 = 7,
  ResetGame = 8,
  StartGame = 9,
  BackToMenu = 10,
  NumPlayers5 = 11,
  NextPlayer = 12,
  Delete = 13,
  Vote = 14,
  NextRace = 15,
  AlternativeMode = 16,
};

inline constexpr int kButtonIdCount = 17;

// Name of a ButtonID as written in content files and scripts ("MenuGame1"), "" if none.
std::string_view ButtonIdName(ButtonID id);
// ButtonID from its name; false if the name is unknown.
bool ParseButtonId(std::string_view name, ButtonID& out);
std::string_view GameIndexName(GameIndex index);

}  // namespace woolisaurs
