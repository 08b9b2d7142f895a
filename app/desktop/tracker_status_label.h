#pragma once
// The simulated tracker's state on the window (SimulatedAr::StatusLines): a small label of
// the game's own screen UI, in the right half of the strip the layout keeps free along
// the bottom edge, so it never sits over a control on any shape of window.

#include <string>
#include <vector>

namespace engine {
class Scene;
class UiText;
}  // namespace engine

namespace woolisaurs::desktop {

// Adds the label (Canvas/TrackerStatus, empty) to the scene's screen UI; null without a
// Canvas.
engine::UiText* AddTrackerStatusLabel(engine::Scene& scene);
// Shows `lines` in it, one a line.
void ShowTrackerStatus(engine::UiText& label, const std::vector<std::string>& lines);

}  // namespace woolisaurs::desktop
