#pragma once
// AimAssist: what a front end or a script needs to aim Falling Rocks' shots, which always
// leave the camera's position along its view at projectileSpeed and then fall with the
// physics world's gravity (the activity's, a few millimetres over the table's distances).
//
// - The desktop turns the device camera towards the mouse pointer while the activity is
//   open (Active() is not null) and takes shots: FollowPointer gives the camera's rotation
//   from its rest rotation and the pointer, so that the crosshair at the screen centre
//   lands where the pointer was seen from the rest view; a click then shoots there (the
//   shot comes down about a degree below it over the table, well inside a rock's reach).
//   A pointer on the screen UI (a button, a pop-up) does not aim.
// - Scripts lead a moving target: LeadPoint is where to look so that a shot fired now
//   meets it, the shot's drop included.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace woolisaurs {

class FallingRocksManager;

class AimAssist : public engine::Component {
 public:
  // --- scene-configured: set from the content file, no tuned value here ---
  // The activity whose shots are aimed: the pointer aims only while it takes shots.
  const FallingRocksManager* manager = nullptr;
  // Metres per second a shot flies at: the projectile's launch impulse over its mass.
  float projectileSpeed = 0.0f;
  // Seconds from the touch to the shot's first physics step: the touch is read in one
  // frame and the shot first moves in the next one.
  float launchDelay = 0.025f;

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

  // The camera rotation that looks through the pixel `pointer` (x from the left, y from the
  // bottom) of a `screen`-sized view with vertical field of view `fieldOfView` degrees,
  // seen from `rest`. The turn adds no roll: it swings about the rest view's own up axis,
  // then tilts about its right axis, so what lies level in the rest view (the table, seen
  // from above) stays level; the pointer at the centre gives `rest` back.
  static engine::Quat PointerAim(engine::Quat rest, engine::Vec2 pointer, engine::Vec2 screen, float fieldOfView);

  // True if a desktop pointer at `pointer` should aim now: the activity takes shots (open,
  // not paused, no tutorial) and the pointer is not over the screen UI.
  bool PointerAims(engine::Vec2 pointer) const;
  // The camera's rotation for this frame's pointer: PointerAim while the pointer aims; the
  // last aim while it rests on the screen UI, so reaching for a button does not swing the
  // view back; `rest` while no shot can be taken.
  engine::Quat FollowPointer(engine::Quat rest, engine::Vec2 pointer, engine::Vec2 screen, float fieldOfView);

 private:
  static inline AimAssist* active = nullptr;
  // Where the pointer last aimed since shots could be taken; empty: no aim to hold.
  std::optional<engine::Vec2> aimedPointer;
};

}  // namespace woolisaurs
