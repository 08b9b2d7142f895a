#pragma once
// Ancient Painter's scenario command (docs/scenarios.md):
//   paint-rock X1 Y1 X2 Y2 ...   a finger dragged over the rock as the camera sees it
// Each pair is a point in the rock's outline on screen: (0, 0) its middle, (1, 0) its
// right edge, (0, 1) its top; beyond 1 lies beside the rock. The finger goes down at the
// first point and moves to each of the others on one frame each, then lifts: one frame
// per point and one more.

#include <vector>

#include "world/script_command.h"

namespace woolisaurs {

std::vector<script::Command> AncientPainterCommands();

}  // namespace woolisaurs
