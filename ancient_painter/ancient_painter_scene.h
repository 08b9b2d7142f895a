#pragma once
// Builds Ancient Painter into the shell's scene (before it is loaded).
//
//   ImageTarget/AncientPainter      AncientPainterManager, AncientPainterWordsManager,
//                                   AncientPainterPaintManager, AncientPainterMenusManager,
//                                   AncientPainterUI, BrushColors, AncientPainterPlayerInput
//     Rock                          the rock, its collider on the layer "Drawable"
//       Strokes/Turn1_0..4, Turn2_0..4   the ten strokes, in the rock's local space
//     NumPlayersMenu, PaintOptionsMenu, VotationMenu, EndSessionMenu   the 3D menus
//     BackButton
//   Canvas/GamesUI/AncientPainter   Register, RevealWordMenu (AreYouReveal,
//                                   ContinueReveal), RevealWordScreen, StartToPaint,
//                                   Votation (VoteButton0..4), HaveNotDrawn, Registered
//
// Not yet listed in the game's activities: the panels stand but are not laid out against
// the finished screen design, and the name field waits for the engine's focus and Enter.

#include <vector>

#include "ancient_painter/ancient_painter_content.h"
#include "world/activity.h"

namespace woolisaurs {

class AncientPainterManager;
class AncientPainterMenusManager;
class AncientPainterPaintManager;
class AncientPainterPlayerInput;
class AncientPainterUI;
class AncientPainterWordsManager;
class BrushColors;

struct AncientPainterScene {
  AncientPainterManager* manager = nullptr;
  AncientPainterWordsManager* words = nullptr;
  AncientPainterPaintManager* paint = nullptr;
  AncientPainterMenusManager* menus = nullptr;
  AncientPainterUI* ui = nullptr;
  BrushColors* colors = nullptr;
  AncientPainterPlayerInput* input = nullptr;
  engine::GameObject* rock = nullptr;
};

AncientPainterScene BuildAncientPainter(ActivityBuild& at, const AncientPainterContent& c);

}  // namespace woolisaurs
