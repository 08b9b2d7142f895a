#pragma once
// The printable image target, drawn from the same model the scene shows on the table, so
// the paper and the diorama's card match: a top-down view of the model's parts.

#include "engine/platform/image.h"
#include "engine/render/model_library.h"

namespace woolisaurs::desktop {

// The printed target's card, metres (the scene's "printedTarget" model lies on it, and
// the camera tracker measures its pose in these units).
inline constexpr engine::Vec2 kPrintedTargetSize{0.3f, 0.2f};

// The picture printed as the target, `pixelsPerMetre` of the card (11811 is 300 dots per
// inch). Rows run bottom-up (+Z at the top).
engine::Image PrintedTargetImage(float pixelsPerMetre);

// A top-down picture of `model` over a card of `widthMetres` x `depthMetres` centred on the
// origin, at `pixelsPerMetre` (11811 is 300 dots per inch). Parts are painted from the
// lowest to the highest; boxes and planes as their footprint, round meshes as discs;
// a part without its own colour is white paper. Image rows run bottom-up (+Z at the top).
engine::Image DrawTargetImage(const engine::Model& model, float widthMetres, float depthMetres, float pixelsPerMetre);

}  // namespace woolisaurs::desktop
