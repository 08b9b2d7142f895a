#pragma once
// PathPoint: one point of a VelocyRun route. Its object carries a trigger volume; a
// follower of the same route counts the point when its figure enters the volume while
// heading for exactly this index.
//
// Invariant the scene keeps: `index` equals the position of this point's object in the
// `pathPoints` array of every follower of route `route`.

#include "engine/core/component.h"

namespace woolisaurs {

class PathPoint : public engine::Component {
 public:
  // --- scene-configured ---
  int route = 0;  // a follower reacts only to the points of its own route
  int index = 0;  // position in the route, from 0
};

}  // namespace woolisaurs
