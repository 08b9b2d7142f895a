#pragma once
// The Museum as an entry of the game's activity list.

#include "world/activity.h"

namespace woolisaurs {

Activity MuseumActivity();

}  // namespace woolisaurs
