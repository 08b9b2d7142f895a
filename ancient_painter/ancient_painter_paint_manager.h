#pragma once
// AncientPainterPaintManager: the players' strokes of both turns on the rock. Each player
// has one stroke per turn: a polyline that grows point by point while its player paints,
// can be emptied and painted again, and stays until the game is played again or closed.
//
// The strokes are LineRenderers kept in the rock's local frame (useWorldSpace false), so
// they move with the rock, and laid on its surface (LineAlignment::Surface): each point
// keeps the normal of the rock where the finger met it, so a stroke seen from the side is
// still paint on the stone, not a ribbon standing off it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class LineRenderer;
}

namespace woolisaurs {

class AncientPainterManager;

class AncientPainterPaintManager : public engine::Component {
 public:
  // --- scene-configured ---
  AncientPainterManager* manager = nullptr;
  // Smallest distance between a new point and the last point added, in the strokes'
  // local units.
  float minDeltaToPaint = 0.0f;
  // Stroke i is player i's stroke of the turn; at least five each, and as many in the
  // second turn as in the first.
  std::vector<engine::LineRenderer*> brushesFirstTurn;
  std::vector<engine::LineRenderer*> brushesSecondTurn;

  // The last point added, in the local space of the stroke that took it; never reset, so
  // a new stroke's first point is compared with the previous stroke's last.
  engine::Vec3 lastPosition{0.0f};

  // The stroke of the active player in the current turn; null outside the strokes' range.
  engine::LineRenderer* ActiveBrush() const;

  // Shows one empty stroke per player and turn in the players' colours; the others hidden.
  void CreateBrushes();
  // Adds a world position on the rock, with the rock's world normal there, to the active
  // stroke, unless it lies within minDeltaToPaint of the last point added. Allocates
  // nothing while the stroke stays within the room its builder reserved.
  void Paint(engine::Vec3 position, engine::Vec3 normal = engine::kUp);
  // Empties the active stroke; it stays shown and can be painted again.
  void ErasePaint();
  // Empties and hides every stroke.
  void ResetBrushes();
};

}  // namespace woolisaurs
