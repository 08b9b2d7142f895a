#pragma once
// Where the desktop game gets its camera module: opened on first use from beside the
// program (or linked in, in a build without the module), so that a run without a camera
// loads none of OpenCV.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/camera/camera_module.h"
#include "engine/platform/image.h"

namespace woolisaurs::desktop {

// The camera module, opened on the first call and kept for the process's life (the feeds
// it makes run its code). Null when it cannot be opened, with `problem` set to one line
// for the console naming the file and why; every later call gives the same answer.
// Call from the main thread.
//
// The module is looked for only beside the program as the kernel names it
// (/proc/self/exe): in the program's own folder (the build tree) and in
// ../lib/woolisaurs/ from there (an installed game). Never the current folder or a path
// from the environment, which could make the game run someone else's code.
const CameraModule* LoadCameraModule(std::string& problem);

// Where a file of the program's own (the module, the card's picture) is looked for, in
// order: beside the program, then in ../lib/woolisaurs/ from there. Empty, with `problem`
// set, when the program's own path cannot be read.
std::vector<std::filesystem::path> ProgramFilePlaces(std::string_view file, std::string& problem);

// The picture the simulated table's card shows (PrintedTargetImage at kCardPixelsPerMetre):
// with the module, the one the build drew beside the program, so that the window starts
// without it; linked in, drawn. Null, with `problem` set, when it is missing or damaged.
// Any thread.
std::shared_ptr<const engine::Image> LoadCardPicture(std::string& problem);

}  // namespace woolisaurs::desktop
