#pragma once
// The game in a desktop window: the GameWorld drawn by the OpenGL renderer, its screen UI
// by ImGui, its sounds through SDL, the mouse as the first finger, and the simulated AR
// table (see simulated_ar.h). Controls are in docs/controls.md.

#include <filesystem>

#include "app/runner/command_line.h"

namespace woolisaurs::desktop {

// Plays until the window is closed. With --script, plays the script in fixed frames of
// 1/60 s instead (its trace on standard output, `shot` saving the window's frame) and
// closes; with --benchmark-frames N, runs N frames (the menu's, or those after the
// script's end) and prints frame-time figures.
// Returns the process's exit status.
int RunDesktopGame(const runner::CommandLine& commandLine);

// Writes the printable target as a PNG at 300 dots per inch; returns the exit status.
int WriteTargetImage(const std::filesystem::path& file);

}  // namespace woolisaurs::desktop
