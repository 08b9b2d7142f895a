/*
 * Assembles the activity's entry from its parts: one callback reads the content, the other builds
 * the scene from it, and std::any carries the content between them.
 */
#include "falling_rocks/falling_rocks_activity.h"

#include "falling_rocks/falling_rocks_commands.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_sounds.h"

namespace woolisaurs {

Activity FallingRocksActivity() {
  Activity a;
  a.index = GameIndex::FallingRocks;
  a.contentFile = kFallingRocksContentFile;
  a.read = [](const content::Node& root) -> std::any { return ReadFallingRocksContent(root); };
  a.build = [](ActivityBuild& at, const std::any& content) {
    // Throws std::bad_any_cast unless the content holds exactly the type that `read` returns.
    FallingRocksScene parts = BuildFallingRocks(at, std::any_cast<const FallingRocksContent&>(content));
    return BuiltActivity{parts.manager, parts};
  };
  a.sounds = FallingRocksSounds();
  a.commands = FallingRocksCommands();
  return a;
}

}  // namespace woolisaurs
