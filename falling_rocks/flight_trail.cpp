#include "falling_rocks/flight_trail.h"

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"

namespace woolisaurs {

void FlightTrail::OnEnable() {
  if (!line) return;
  line->SetUseWorldSpace(true);
  line->SetPositionCount(points);
  const engine::Vec3 here = transform()->position();
  for (int i = 0; i < line->positionCount(); ++i) line->SetPosition(i, here);
}

void FlightTrail::Update() {
  // Paused: the rock stands still, and so does its streak.
  if (!line || time().deltaTime <= 0.0f) return;
  // Point 0 is the rock; older positions move one step back, in place (no allocation).
  for (int i = line->positionCount() - 1; i > 0; --i) line->SetPosition(i, line->GetPosition(i - 1));
  if (line->positionCount() > 0) line->SetPosition(0, transform()->position());
}

}  // namespace woolisaurs
