// The game's activities: the one list that says which are built in, each in the slot of
// its GameIndex. A slot no entry takes keeps the shell's placeholder. Each folder included
// here needs its wool_activity() line in the root CMakeLists.txt (the configure step
// checks); docs/adding_an_activity.md says how to add one.

#include "ancient_painter/ancient_painter_activity.h"
#include "falling_rocks/falling_rocks_activity.h"
#include "game/game_world.h"
#include "museum/museum_activity.h"
#include "velocy_run/velocy_run_activity.h"

namespace woolisaurs {

std::vector<Activity> GameActivities() {
  return {FallingRocksActivity(), AncientPainterActivity(), VelocyRunActivity(), MuseumActivity()};
}

}  // namespace woolisaurs
