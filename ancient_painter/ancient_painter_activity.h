#pragma once
// Ancient Painter as an entry of the game's activity list.

#include "world/activity.h"

namespace woolisaurs {

Activity AncientPainterActivity();

}  // namespace woolisaurs
