#pragma once
// VelocyRun as an entry of the game's activity list.

#include "world/activity.h"

namespace woolisaurs {

Activity VelocyRunActivity();

}  // namespace woolisaurs
