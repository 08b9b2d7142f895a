#pragma once
// Builds Ancient Painter into the shell's scene (before it is loaded).
//
//   ImageTarget/AncientPainter      AncientPainterManager, AncientPainterWordsManager,
//                                   AncientPainterPaintManager, AncientPainterMenusManager,
//                                   AncientPainterUI, BrushColors, AncientPainterPlayerInput,
//                                   the painting sound's AudioSource
//     Rock                          the rock, its collider on the layer "Drawable"
//       Strokes/Turn1_0..4, Turn2_0..4   the ten strokes, in the rock's local space
//     NumPlayersMenu, PaintOptionsMenu, VotationMenu, EndSessionMenu   the 3D menus
//     BackButton
//   Canvas/GamesUI/AncientPainter   Register (WhatsYourName, NameField, Confirm), RevealWordMenu (AreYouReveal,
//                                   ContinueReveal), RevealWordScreen, StartToPaint,
//                                   Votation (VoteButton0..4), HaveNotDrawn, Registered
//
// Where the rock and the menus stand, and the painting's tuning, come from the content;
// the screen panels are laid out here to the screen rules (docs/decisions.md).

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
