/*
 * Bundles the museum's content reader, scene builder and commands into one Activity, with content
 * passed between them as std::any.
 */
#include "museum/museum_activity.h"

#include "museum/museum_commands.h"
#include "museum/museum_content.h"
#include "museum/museum_manager.h"
#include "museum/museum_scene.h"

namespace woolisaurs {

Activity MuseumActivity() {
  Activity a;
  a.index = GameIndex::Museum;
  a.contentFile = kMuseumContentFile;
  a.read = [](const content::Node& root) -> std::any { return ReadMuseumContent(root); };
  a.build = [](ActivityBuild& at, const std::any& content) {
    // The cast throws std::bad_any_cast unless `content` holds a MuseumContent, so `read` must
    // keep returning that type.
    MuseumScene parts = BuildMuseum(at, std::any_cast<const MuseumContent&>(content));
    return BuiltActivity{parts.manager, parts};
  };
  a.commands = MuseumCommands();
  return a;
}

}  // namespace woolisaurs
