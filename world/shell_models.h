#pragma once
// The shell scene's models, built from primitives in code (engine/render/model_library.h):
// the printed target, the diorama's knitted ground, the menu button and its pressed pose,
// the guide and her speech box, and the scenery props (tree, fern, palm, easel, museum plinth).
//
// Units are metres, sized for the printed target (about 0.3 x 0.2 m) the diorama stands
// on. Each model stands on its origin with +Y up and shows its front to -Z, where the
// player's camera usually is; the speech box is centred on its origin instead, its text
// side facing -Z.
//
// Parts whose colour is left open take the drawing MeshRenderer's colour: the ground's
// knitted green, the menu button's cap (one colour per activity) and the speech box's
// board. Everything else has a colour of its own.

namespace woolisaurs {

// Registers "printedTarget", "dioramaGround", "menuButton", "menuButtonPressed",
// "speechBox", "guide", "tree", "fern", "palm", "easel" and "museumPlinth". Call before the first
// frame that draws them; calling again replaces them with identical models.
void RegisterShellModels();

}  // namespace woolisaurs
