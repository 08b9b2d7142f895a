/*
 * Fills in one activity entry with its content file, sounds, commands and two callbacks. The
 * content passes from the read callback to the build callback inside a std::any, so both must name
 * the same type.
 */
#include "ancient_painter/ancient_painter_activity.h"

#include <any>

#include "ancient_painter/ancient_painter_commands.h"
#include "ancient_painter/ancient_painter_content.h"
#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_scene.h"
#include "ancient_painter/ancient_painter_sounds.h"

namespace woolisaurs {

Activity AncientPainterActivity() {
  Activity a;
  a.index = GameIndex::AncientPainter;
  a.contentFile = kAncientPainterContentFile;
  a.read = [](const content::Node& root) -> std::any { return ReadAncientPainterContent(root); };
  a.build = [](ActivityBuild& at, const std::any& content) {
    // Borrows the stored content by reference; std::any_cast throws if another type is inside.
    AncientPainterScene parts = BuildAncientPainter(at, std::any_cast<const AncientPainterContent&>(content));
    return BuiltActivity{parts.manager, parts};
  };
  a.sounds = AncientPainterSounds();
  a.commands = AncientPainterCommands();
  return a;
}

}  // namespace woolisaurs
