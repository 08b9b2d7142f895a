#pragma once
// Velocyraptor: the racer base of VelocyRun: identity, name, speed, the slow-down after
// the finish line and the reset at every race set-up. The player's raptor
// (VelocyrunVelocyraptor) and the computer raptors (VelocyRaptorIA) derive from it and
// move themselves every frame by `currentVelocity` along their own heading reference.
//
// States in race mode: Set (canRun false, hasFinishRace false) -> Running (true, false) ->
// Slowing (true, true; Stop running) -> Halted (false, true; "Stop" fired).

#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace woolisaurs {

class VelocyraptorFollow;

class Velocyraptor : public engine::Component {
 public:
  // --- scene-configured ---
  VelocyraptorFollow* followPathSystem = nullptr;  // the race-path follower
  float desacelerationMultiplier = 1.0f;           // speed units per second after the line
  engine::Animator* anim = nullptr;                // triggers "Run" and "Stop"
  int velocyraptorID = 1;                          // 1 the player, 2..4 the computer raptors
  std::string velocyraptorName;                    // shown on the results board

  // --- state ---
  bool canRun = false;
  bool hasFinishRace = false;
  float currentVelocity = 0.0f;  // scene units per second along the heading

  float CurrentVelocity() const { return currentVelocity; }
  bool HasReachedAllPathPoints() const;
  bool HasFinishRace() const { return hasFinishRace; }

  void OnEnable() override;
  // Called by the finish line when it records this racer's arrival.
  virtual void FinishLaneReached();

  void OnRaceSettedListener(int raceNumber);

 protected:
  virtual void ResetVelocyraptor();
  engine::Sequence Stop();
};

// The step every runner of VelocyRun takes each frame: d = -(world right axis of
// `heading`) * speed * dt, applied along the mover's own axes (its world rotation turns d
// before it is added to its position), in the units of the mover's parent: scaled by the
// parent's scale, so a runner on a scaled track keeps its speed in track units. A null
// heading moves nothing.
void MoveAlongHeading(engine::Transform& mover, const engine::GameObject* heading, float speed, float dt);

}  // namespace woolisaurs
