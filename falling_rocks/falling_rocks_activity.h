#pragma once
// Falling Rocks as one entry of the game's activity list: its content file, its scene
// builder, its sounds and its scenario commands. GameWorld holds its content as a
// FallingRocksContent and its parts as a FallingRocksScene:
//   world.activityParts<FallingRocksScene>(GameIndex::FallingRocks)

#include "falling_rocks/falling_rocks_content.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "world/activity.h"

namespace woolisaurs {

inline constexpr const char* kFallingRocksContentFile = "falling_rocks.json";

Activity FallingRocksActivity();

}  // namespace woolisaurs
