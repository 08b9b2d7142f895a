#pragma once
// The Museum as an entry of the game's activity list (not listed yet: see museum_scene.h).

#include "world/activity.h"

namespace woolisaurs {

Activity MuseumActivity();

}  // namespace woolisaurs
