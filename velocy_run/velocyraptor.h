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

// The two moves every computer runner (the raptors of a race, the T-Rex of the chase)
// makes at its start signal. `Runner` has `canRun`, `currentVelocity`, `minVelocity`
// (scene units per second), `acelerationTime` (seconds, > 0) and `forward`; the sequences
// live no longer than the runner that starts them.
//
// Moves the runner every frame at its current speed while it may run.
template <class Runner>
engine::Sequence RunAtCurrentSpeed(Runner& runner) {
  while (runner.canRun) {
    MoveAlongHeading(*runner.transform(), runner.forward, runner.currentVelocity, runner.time().deltaTime);
    co_await engine::EndOfFrame{};
  }
}

// Raises the speed linearly from 0 towards `minVelocity` over `acelerationTime`; the last
// speed set is the one for the last t below 1, just under `minVelocity`. Then calls
// `atSpeed` once, which starts the runner's own speed rule.
template <class Runner, class AtSpeed>
engine::Sequence AccelerateToMinimum(Runner& runner, AtSpeed atSpeed) {
  float t = 0.0f;
  while (t < 1.0f) {
    runner.currentVelocity = runner.minVelocity * t;
    t += runner.time().deltaTime / runner.acelerationTime;
    co_await engine::EndOfFrame{};
  }
  atSpeed();
}

}  // namespace woolisaurs
