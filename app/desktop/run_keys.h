#pragma once
// VelocyRun's run buttons on the keyboard: Left or A presses the left run button, Right or
// D the right one, as a tap on them would. Only a run button the player can see counts, so
// while none is shown the arrow keys keep turning the device camera round the table.

namespace engine {
class Scene;
}

namespace woolisaurs::desktop {

// A run button is on screen now.
bool RunButtonsShown(const engine::Scene& scene);
// Presses the left (or right) run button; false when it is not shown. Call between frames.
bool PressRunButton(const engine::Scene& scene, bool left);

}  // namespace woolisaurs::desktop
