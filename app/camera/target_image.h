#pragma once
// The printable image target (drawn with OpenCV, so part of the camera module; the rest of
// the program reads only the sizes here): a picture for the table that the camera tracker can find
// from any side. A knitted landscape under a sky with the game's name, dinosaurs'
// silhouettes, trees, a volcano, flowers and stones, each drawn once at its own place and
// size, so that its corners are many, spread over the whole card and unlike each other
// at every scale (a tracker matches corners, and alike ones match ambiguously).

#include "engine/core/math.h"
#include "engine/platform/image.h"

namespace woolisaurs::desktop {

// The printed target's card, world units (metres in the scene: its "printedTarget" model
// lies on it). The camera tracker measures its pose in these units, so the picture may be
// printed at any size: the diorama scales with the paper.
inline constexpr engine::Vec2 kPrintedTargetSize{0.3f, 0.2f};

// The simulated table's card shows the picture at this size: 1536 pixels across, sharp on
// a 1280-pixel window. The build draws it into kCardPictureFile, beside the program, so the
// window need not open the camera module that draws it.
inline constexpr float kCardPixelsPerMetre = 1536.0f / kPrintedTargetSize.x;
inline constexpr const char* kCardPictureFile = "printed-target-card.png";

// The picture printed as the target, `pixelsPerMetre` of the card (11811 is 300 dots per
// inch). The same at every size and every run (drawn from a fixed seed). Rows run bottom-up
// (the picture's top at the last row), as engine images do.
engine::Image PrintedTargetImage(float pixelsPerMetre);

}  // namespace woolisaurs::desktop
