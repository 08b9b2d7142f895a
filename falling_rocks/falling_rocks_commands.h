#pragma once
// Falling Rocks' scenario commands (docs/scenarios.md):
//   shoot-button StartGame|ResetGame|BackToMenu   fire at a shown target button
//   shoot-tag TAG                                 fire at the nearest hittable object tagged TAG
// Both turn the AR camera and touch the screen centre: two frames.

#include <vector>

#include "world/script_command.h"

namespace woolisaurs {

std::vector<script::Command> FallingRocksCommands();

}  // namespace woolisaurs
