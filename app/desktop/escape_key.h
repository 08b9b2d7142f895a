#pragma once
// The desktop's Escape key: the way out a player looks for. It presses the screen control
// that leaves where the player is, as a tap on it would: the pause menu's resume button
// while the game is paused, else the pause button, else a screen button that goes back to
// the menu (an activity without a pause menu), else the Museum's camera control while in
// camera mode, else a 3D button back to the menu (the Museum's). Nothing in the menu, on
// the start-up warning or over a tutorial, which have no way out to take.

#include <string_view>

namespace engine {
class Scene;
}

namespace woolisaurs::desktop {

// Presses that control; returns the handler it pressed ("UIManager.OnPauseButtonClick"...,
// "BackToMenu" for the 3D button), or empty when Escape does nothing here. Call between
// frames.
std::string_view PressEscape(const engine::Scene& scene);

}  // namespace woolisaurs::desktop
