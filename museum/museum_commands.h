#pragma once
// The Museum's scenario commands (docs/scenarios.md):
//   tap-museum NAME   touches the museum button NAME where the AR camera sees it: a
//                     dinosaur button (TRex, Branchiosaurus, Pteranodon, Stegosaurus,
//                     Triceratops, Velociraptor) or an animation button by its state's
//                     name (Idle, ...); two frames. It fails where a finger could not
//                     touch it: hidden, off screen, under a screen control or behind
//                     another collider on the Input layer.

#include <vector>

#include "world/script_command.h"

namespace woolisaurs {

std::vector<script::Command> MuseumCommands();

}  // namespace woolisaurs
