/*
 * Keeps two strokes per player, one for each painting turn, and adds touched points to the one
 * whose turn it is. The manager's turn number and active player select that stroke on every call,
 * so nothing here needs telling when the turn passes. CreateBrushes shows and colours the strokes
 * for a session; ResetBrushes empties and hides them.
 */
#include "ancient_painter/ancient_painter_paint_manager.h"

#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/brush_colors.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"

namespace woolisaurs {

namespace {

// Null for an index outside the list, so callers test the result instead of the range.
engine::LineRenderer* At(const std::vector<engine::LineRenderer*>& strokes, int index) {
  if (index < 0 || index >= static_cast<int>(strokes.size())) return nullptr;
  return strokes[static_cast<std::size_t>(index)];
}

void SetShown(engine::LineRenderer* stroke, bool shown) {
  if (stroke) stroke->gameObject()->SetActive(shown);
}

}  // namespace

engine::LineRenderer* AncientPainterPaintManager::ActiveBrush() const {
  if (!manager) return nullptr;
  // Turn 1 uses the first list, any other number the second.
  const auto& strokes = manager->TurnNumber() == 1 ? brushesFirstTurn : brushesSecondTurn;
  return At(strokes, manager->ActivePlayerIndex());
}

void AncientPainterPaintManager::CreateBrushes() {
  // Hides every stroke first: after a game of five, a game of three must not leave strokes 3 and 4
  // showing.
  for (std::size_t i = 0; i < brushesFirstTurn.size(); ++i) {
    SetShown(brushesFirstTurn[i], false);
    SetShown(At(brushesSecondTurn, static_cast<int>(i)), false);
  }
  const BrushColors* colors = BrushColors::brushInstance;
  const int players = manager ? manager->NumOfPlayers() : 0;
  for (int j = 0; j < players; ++j) {
    for (engine::LineRenderer* stroke : {At(brushesFirstTurn, j), At(brushesSecondTurn, j)}) {
      if (!stroke) continue;
      SetShown(stroke, true);
      if (colors && j < static_cast<int>(colors->playerColors.size())) {
        stroke->SetEndColor(colors->playerColors[static_cast<std::size_t>(j)]);
        stroke->SetStartColor(colors->playerColors[static_cast<std::size_t>(j)]);
      }
    }
  }
}

void AncientPainterPaintManager::Paint(engine::Vec3 position, engine::Vec3 normal) {
  engine::LineRenderer* brush = ActiveBrush();
  if (!brush) return;
  const engine::Transform* frame = brush->transform();
  const engine::Vec3 p = frame->InverseTransformPoint(position);
  // Distance is measured from the last point kept, in the stroke's local units. With a minimum of
  // 0.01 and the last point at x = 0, a touch at 0.004 is dropped and one at 0.012 is kept, so
  // slow movement still adds up.
  if (glm::distance(p, lastPosition) < minDeltaToPaint) return;
  lastPosition = p;
  brush->AddPosition(p, frame->InverseTransformDirection(normal));
}

void AncientPainterPaintManager::ErasePaint() {
  // The stroke stays shown and coloured, ready to be drawn again, and NextPlayer is refused until
  // it has a point.
  if (engine::LineRenderer* brush = ActiveBrush()) brush->SetPositionCount(0);
}

void AncientPainterPaintManager::ResetBrushes() {
  for (std::size_t i = 0; i < brushesFirstTurn.size(); ++i) {
    for (engine::LineRenderer* stroke :
         {At(brushesFirstTurn, static_cast<int>(i)), At(brushesSecondTurn, static_cast<int>(i))}) {
      if (!stroke) continue;
      SetShown(stroke, false);
      // Hiding alone would keep the points, and the old drawing would return with the next
      // CreateBrushes.
      stroke->SetPositionCount(0);
    }
  }
}

}  // namespace woolisaurs
