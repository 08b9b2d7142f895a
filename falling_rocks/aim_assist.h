#pragma once
// AimAssist: what a front end or a script needs to aim Falling Rocks' shots, which always
// fly along the camera's view from the camera's position, in a straight line (they do not
// fall) at projectileSpeed.
//
// - The desktop turns the device camera towards the mouse pointer while the activity is
//   open (Active() is not null): PointerAim gives the camera's rotation from its rest
//   rotation and the pointer, so that the crosshair at the screen centre lands where the
//   pointer was seen from the rest view; a click anywhere then shoots there.
// - Scripts lead a moving target: LeadPoint is where to look so that a shot fired now
//   meets it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace woolisaurs {

class AimAssist : public engine::Component {
 public:
  // --- scene-configured ---
  // Metres per second a shot flies at: the projectile's launch impulse over its mass.
  float projectileSpeed = 1.5f;
  // Seconds from the touch to the shot's first physics step: the touch is read in one
  // frame and the shot first moves in the next one.
  float launchDelay = 0.025f;

  // The aim assist of the open Falling Rocks activity, or null when it is closed.
  static AimAssist* Active();

  void OnEnable() override;
  void OnDisable() override;

  // Where to look from `origin` so that a shot fired now meets a target now at `position`
  // with `velocity` (m/s) and constant `acceleration` (m/s², gravity for a falling rock).
  // A target the shot cannot catch gives its current position.
  engine::Vec3 LeadPoint(engine::Vec3 origin, engine::Vec3 position, engine::Vec3 velocity,
                         engine::Vec3 acceleration) const;

  // The camera rotation that looks through the pixel `pointer` (x from the left, y from the
  // bottom) of a `screen`-sized view with vertical field of view `fieldOfView` degrees,
  // seen from `rest`. Upright: it keeps the world's
  // up as up, so the pointer at the centre gives an upright `rest` back.
  static engine::Quat PointerAim(engine::Quat rest, engine::Vec2 pointer, engine::Vec2 screen, float fieldOfView);

 private:
  static inline AimAssist* active = nullptr;
};

}  // namespace woolisaurs
