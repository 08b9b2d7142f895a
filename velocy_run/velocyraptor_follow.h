#pragma once
// VelocyraptorFollow: the race-path follower of a racer. It counts the path points its
// figure passes (strictly in order), keeps the heading marker `forward` aimed at the next
// one every frame, turns the visible model `mesh` smoothly toward the heading after each
// point, and puts the figure back on its start point at every race set-up.
//
// The follower never moves the figure: the racer moves itself along its own heading
// reference, which the scene ties to `forward`.
//
// Invariants: `nextPathPointIndex` is in [0, pathPoints.size()); at most one
// TurnMeshToPoint and one LookNextPathPoint run at a time; `hasReachAllPathPoints` turns
// true when `numPathPointsReached` first equals the route's length and stays true until
// the next SetStartingPosition.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class VelocyraptorFollow : public engine::Component {
 public:
  // --- scene-configured ---
  std::vector<engine::GameObject*> pathPoints;  // the route's points in running order
  engine::GameObject* startPoint = nullptr;     // its local position is the reset local position
  int route = 0;
  engine::GameObject* mesh = nullptr;     // the visible model, turned toward the heading
  engine::GameObject* forward = nullptr;  // the heading marker: its +Z is aimed at the next point
  float rotationSpeed = 4.0f;             // 1/s: one turn takes 1/rotationSpeed seconds
  int firstPathPointIndex = 0;

  // --- state ---
  int nextPathPointIndex = 0;
  bool hasReachAllPathPoints = false;
  int numPathPointsReached = 0;

  // The point the figure runs to; null while the route is empty.
  engine::GameObject* NextPathPoint() const;
  int NextPathPoitIndex() const { return nextPathPointIndex; }

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void OnRaceSettedListener(int raceNumber);

 protected:
  // Aims the heading marker at the next point at once and restarts the model's turn.
  void LookToPoint();
  // Start point, first index, heading marker and model aimed at the first point, counts 0.
  void SetStartingPosition();
  // The entry rule shared by both followers; `wrapped` tells whether the next index went
  // from the last point back to 0. Returns false when the volume was ignored.
  bool ReachPathPoint(engine::Collider& other, bool* wrapped);

  engine::Sequence TurnMeshToPoint();
  engine::Sequence LookNextPathPoint();

  engine::SequenceHandle turnHandle{};
  engine::SequenceHandle lookHandle{};
};

}  // namespace woolisaurs
