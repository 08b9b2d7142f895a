#pragma once
// Falling Rocks' models, assembled from primitives and registered by name in the engine's
// ModelLibrary: the volcano, the knitted dinosaur figure, rocks, the big rock, the yarn-ball
// projectile, the pteranodon, the three shootable targets, the game-over plaque and the
// scoreboard sign. Units are metres; each model stands on (or is centred at) its origin and
// faces -Z, towards the player; the game-over plaque is a board centred on its origin.

#include <string_view>

namespace woolisaurs::falling_rocks_models {

inline constexpr std::string_view kVolcano = "frVolcano";
inline constexpr std::string_view kAmigurumi = "amigurumi";
inline constexpr std::string_view kRock = "frRock";
inline constexpr std::string_view kBigRock = "frBigRock";
inline constexpr std::string_view kProjectile = "frProjectile";
inline constexpr std::string_view kPteranodon = "pteranodon";
inline constexpr std::string_view kStartButton = "frStartButton";
inline constexpr std::string_view kResetButton = "frResetButton";
inline constexpr std::string_view kBackButton = "frBackButton";
inline constexpr std::string_view kGameOverTitle = "frGameOverTitle";
inline constexpr std::string_view kScoreboard = "frScoreboard";

// Height above its foot of a target button's centre, and its radius: where shots must go.
inline constexpr float kTargetHeight = 0.07f;
inline constexpr float kTargetRadius = 0.026f;
// Height of the volcano's crater above its foot: rocks leave from there.
inline constexpr float kCraterHeight = 0.11f;

// Registers (or replaces) every model above; safe to call more than once.
void RegisterFallingRocksModels();

}  // namespace woolisaurs::falling_rocks_models
