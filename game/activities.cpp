// The game's activities: the one list that says which are built in. An activity not in it
// keeps the shell's placeholder (its panel's start button, straight back to the menu).
// docs/adding_an_activity.md says how to add one.

#include "falling_rocks/falling_rocks_activity.h"
#include "game/game_world.h"
#include "velocy_run/velocy_run_activity.h"

namespace woolisaurs {

std::vector<Activity> GameActivities() { return {FallingRocksActivity(), VelocyRunActivity()}; }

}  // namespace woolisaurs
