/*
 * Binds VelocyRun's content reader and scene builder into one Activity; the content crosses
 * between the two callbacks type-erased in a std::any.
 */
#include "velocy_run/velocy_run_activity.h"

#include "velocy_run/velocy_run_content.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_scene.h"

namespace woolisaurs {

Activity VelocyRunActivity() {
  Activity a;
  a.index = GameIndex::VelocyRun;
  a.contentFile = kVelocyRunContentFile;
  a.read = [](const content::Node& root) -> std::any { return ReadVelocyRunContent(root); };
  a.build = [](ActivityBuild& at, const std::any& content) {
    // The cast throws std::bad_any_cast unless `read` stored exactly a VelocyRunContent.
    VelocyRunScene parts = BuildVelocyRun(at, std::any_cast<const VelocyRunContent&>(content));
    return BuiltActivity{parts.manager, parts};
  };
  return a;
}

}  // namespace woolisaurs
