#pragma once
// AimAssist: what a front end or a script needs to aim Falling Rocks' shots, which always
// leave the camera's position along its view at projectileSpeed and then fall with the
// physics world's gravity (the activity's, a few millimetres over the table's distances).
//
// - A click on the view is a shot at what it is on (the desktop's mouse, and the bots that
//   play like it). The device camera is what shoots, so the click turns it: PressAt picks
//   the rock, the pteranodon or the point under the click, StepClick turns the camera over
//   turnSeconds to look where a shot fired then meets it (leading a moving target and
//   allowing for the shot's fall), and says when the held touch-down may reach the game,
//   which fires along the camera's view as always. Then the view goes back to its rest
//   view, so between clicks the player sees the same framing, volcano and figure in it.
//   A click on the screen UI, or while no shot can be taken, does not aim.
// - Scripts lead a moving target: LeadPoint is where to look so that a shot fired now
//   meets it, the shot's drop included.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace woolisaurs {

class FallingRocksManager;
class FallingRocksVolcano;
class PowerUpPteranodon;

class AimAssist : public engine::Component {
 public:
  // --- scene-configured: set from the content file, no tuned value here ---
  // The activity whose shots are aimed: a click aims only while it takes shots.
  const FallingRocksManager* manager = nullptr;
  // What a click can pick as a moving target: the rocks in flight, the flying pteranodon.
  const FallingRocksVolcano* volcano = nullptr;
  const PowerUpPteranodon* pteranodon = nullptr;
  // Metres per second a shot flies at: the projectile's launch impulse over its mass.
  float projectileSpeed = 0.0f;
  // The shot's radius, m: a click passing that close to a target's collider is on it, as a
  // shot along the click's line would touch it.
  float projectileRadius = 0.0f;
  // Seconds from the touch to the shot's first physics step: the touch is read in one
  // frame and the shot first moves in the next one.
  float launchDelay = 0.025f;

  // --- the feel of a click, not content: the same for every front end that aims clicks ---
  // Seconds the camera takes to turn to a clicked target (quick enough to feel like the
  // click, slow enough to be seen as the phone turning), and to come back to rest after.
  float turnSeconds = 0.1f;
  float returnSeconds = 0.25f;

  // Where a click stands, frame by frame: Turning holds its touch-down back; Fire is the
  // one frame in which it must reach the game; Returning goes back to the rest view.
  enum class Click { Idle, Turning, Fire, Returning };

  // The aim assist of the open Falling Rocks activity, or null when it is closed.
  static AimAssist* Active();

  void OnEnable() override;
  void OnDisable() override;

  // Where to look from `origin` so that a shot fired now meets a target now at `position`
  // with `velocity` (m/s) and constant `acceleration` (m/s², gravity for a falling rock):
  // above the meeting point by as much as the shot falls on its way there. A target the
  // shot cannot catch gives its current position.
  engine::Vec3 LeadPoint(engine::Vec3 origin, engine::Vec3 position, engine::Vec3 velocity,
                         engine::Vec3 acceleration) const;

  // The camera rotation looking along `direction` with no roll against `rest`: it swings
  // about the rest view's own up axis, then tilts about its right axis, so what lies level
  // in the rest view (the table, seen from above) stays level.
  static engine::Quat LevelLook(engine::Quat rest, engine::Vec3 direction);

  // True if a pointer at `pointer` (pixels from the bottom-left) would aim a click now:
  // the activity takes shots (open, not paused, no tutorial) and the pointer is not over
  // the screen UI. The desktop shows its crosshair cursor while this holds.
  bool PointerAims(engine::Vec2 pointer) const;
  // A first finger comes down at `pixel` on the view `camera` shows now. True: the click
  // aims; hold its touch-down (and what follows it) back until StepClick gives Fire. False
  // (on the screen UI, no shot can be taken, reloading, a turn already under way): let the
  // touch through at once, as any touch.
  bool PressAt(const engine::Camera& camera, engine::Vec2 pixel);
  // Once per frame, before the frame runs, with `rest` the rotation the camera has without
  // aiming (the table controls' on the desktop) and `dt` the frame's seconds: turns
  // `camera` for this frame and says where the click stands. A click whose shot can no
  // longer be taken (paused, a tutorial) stops turning and returns; its touch then goes
  // through and is dropped by the game as any touch would be.
  Click StepClick(engine::Camera& camera, engine::Quat rest, float dt);
  // True while a click's touch-down must be held back.
  bool Turning() const { return click == Click::Turning; }

 private:
  engine::Vec3 LeadPointAfter(engine::Vec3 origin, engine::Vec3 position, engine::Vec3 velocity,
                              engine::Vec3 acceleration, float delay) const;
  // Where the camera must look, from `eye`, for the click's target `delay` seconds from
  // now (the rest of the turn); the last such point once the target is gone or broken.
  engine::Vec3 ClickGoal(engine::Vec3 eye, float delay);

  static inline AimAssist* active = nullptr;
  Click click = Click::Idle;
  // The click's moving target, or null for a still point; both stay in the scene as long as
  // this component (pooled rocks and the flyer are never destroyed).
  const engine::GameObject* target = nullptr;
  // Where the camera looks for the click (updated while the target is hittable).
  engine::Vec3 goal{0.0f};
  // The rotation the turn or the return started from, and seconds since then.
  engine::Quat from{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quat aimed{1.0f, 0.0f, 0.0f, 0.0f};
  float elapsed = 0.0f;
};

}  // namespace woolisaurs
