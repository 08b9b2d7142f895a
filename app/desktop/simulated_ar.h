#pragma once
// SimulatedAr: the desktop's stand-in for a phone's AR tracking. The printed target lies on
// a table at the world origin; the player moves the device camera around it (orbit, tilt,
// distance), and the tracker reports the target found while it is seen well enough and
// lost when it is not. The AR service's started and paused notifications follow the
// window's focus. A key can force the target found or lost.
//
// "Seen well enough": every corner of the target is on screen and in front of the camera,
// and the camera looks at the target's face at most kMaxViewAngle degrees off its normal.
// A decision has to hold for kSettleSeconds of real time before it is reported, as a real
// tracker needs a few frames to lock on or to give up.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class ArTracker;
class Camera;
}  // namespace engine

namespace woolisaurs::desktop {

struct DevicePose {
  // Degrees around the target's vertical axis; 0 looks from -Z towards +Z.
  float yaw = 0.0f;
  // Degrees above the table, 5..85.
  float elevation = 37.0f;
  // Metres from the target's centre, 0.2..2.
  float distance = 0.38f;
};

class SimulatedAr {
 public:
  static constexpr float kMaxViewAngle = 70.0f;
  static constexpr float kSettleSeconds = 0.25f;
  enum class Mode { Automatic, ForcedFound, ForcedLost };

  // `targetSize`: the printed target's width (X) and depth (Z) in metres.
  SimulatedAr(engine::ArTracker& tracker, engine::Vec2 targetSize);

  // Moves the device: drag in degrees, zoom as a factor on the distance (0.9 = closer).
  void Orbit(float yawDegrees, float elevationDegrees);
  void Zoom(float factor);
  const DevicePose& pose() const { return pose_; }
  void SetPose(DevicePose pose);
  // Where the device camera is and where it looks (at the target's centre, a little above).
  engine::Vec3 CameraPosition() const;
  engine::Quat CameraRotation() const;

  // A closer framing the view blends into, `weight` 0 (the device pose alone) to 1: the
  // camera looks at `lookAt` from `distance` metres, along the device pose's own direction,
  // so walking around the table still turns the close-up. The tracker keeps judging the
  // device pose, as a phone's tracker keeps the target while the player leans in.
  void SetCloseUp(engine::Vec3 lookAt, float distance, float weight);

  // Cycles automatic → forced found → forced lost → automatic.
  void CycleMode();
  Mode mode() const { return mode_; }

  // Where the tracker's changes are told as one console line each: "simulated tracker:
  // tracking found" / "... tracking lost" and the mode `T` selected. None by default (a
  // scripted run keeps standard output for its trace).
  void SetConsole(std::function<void(std::string_view line)> console) { console_ = std::move(console); }
  // The small status overlay of the window (Spanish, as everything the player reads):
  // the mode and whether the target is found, as last reported to the tracker.
  std::vector<std::string> StatusLines() const;

  // The window gained or lost focus: the AR service is resumed or paused.
  void SetFocused(bool focused);

  // Whether `camera`, as it is now, sees the target well enough (ignores the mode).
  bool Sees(const engine::Camera& camera) const;
  // Once per frame: puts the camera at the device pose (unless `camera` is steered by
  // someone else: pass moveCamera false) and reports found/lost changes. The first call
  // also reports the service started. `realSeconds`: real time since the last call.
  void Update(engine::Camera& camera, float realSeconds, bool moveCamera = true);

 private:
  engine::ArTracker& tracker_;
  engine::Vec2 targetSize_;
  DevicePose pose_;
  Mode mode_ = Mode::Automatic;
  bool started_ = false;
  bool focused_ = true;
  engine::Vec3 closeUpLookAt_{0.0f};
  float closeUpDistance_ = 0.0f;
  float closeUpWeight_ = 0.0f;  // 0..1
  // What the tracker was last told, and how long the opposite has been seen.
  bool reportedFound_ = false;
  float disagreeSeconds_ = 0.0f;
  std::function<void(std::string_view)> console_;
};

}  // namespace woolisaurs::desktop
