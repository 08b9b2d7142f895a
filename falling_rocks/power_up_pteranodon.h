#pragma once
// PowerUpPteranodon: during a game a pteranodon now and then takes off, climbs while
// circling above the diorama and keeps circling for the rest of its flight. A projectile
// hit makes it vanish and gives the figure life back (PowerUpPteranodon.OnPteranodonHit).
// Whether it takes off is rolled again and again, with a chance that grows after every
// failed roll.
//
// The component sits on the flying object, which carries the tag "Pteranodon", a
// kinematic body and the collider; the circle's centre is the origin of its parent, and
// `pteranodon` is the model below it.
//
// Exactly one take-off loop runs during a game and none outside one: a game start and a
// game over end every sequence of the power-up (the flight and its hide included), and
// closing the activity puts it back to rest, hidden and not hittable.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "shell/game_index.h"

namespace woolisaurs {

class PowerUpPteranodon : public engine::Component {
 public:
  // Degrees to radians, in single precision.
  static constexpr float kDegToRad = 0.017453292f;

  // --- scene-configured: set from the content file, no tuned value here ---
  engine::GameObject* pteranodon = nullptr;       // the model, shown only while it flies
  float flytime = 0.0f;                           // seconds of one flight
  float percentFlytimeClimbing = 0.0f;            // share of flytime spent climbing, (0, 1]
  float speed = 0.0f;                             // degrees per second around the circle
  float radius = 0.0f;                            // in the parent's local units
  float maxAltitude = 0.0f;                       // height reached at the end of the climb
  int powerAmount = 0;                            // life given for a hit
  engine::GameObject* initialPosition = nullptr;  // its world position is the reset local position
  float minShowTime = 0.0f;                       // seconds: range of the wait before each roll
  float maxShowTime = 0.0f;
  float initialShowProbability = 0.0f;  // chance of the first roll after a reset
  float probabilityIncrement = 0.0f;    // added after each failed roll

  // Flying and hittable.
  bool isActive = false;
  // Chance of the next roll (not clamped).
  float currentProbability = 0.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Starts one flight.
  void ShowPteranodon();

  void OnGameStartedListener(GameIndex gameIndex);
  void OnGameOverListener();

  // Where the flight formulas put the object `t` seconds after take-off, in the parent's
  // units, and its yaw in degrees.
  engine::Vec3 FlightPosition(float t) const;
  float FlightYaw(float t) const { return t * speed + 90.0f; }

 private:
  bool CanShowPteranodon();
  void ResetPteranodon();
  engine::Sequence Show();
  engine::Sequence Fly();
  engine::Sequence HidePteranodon();
};

}  // namespace woolisaurs
