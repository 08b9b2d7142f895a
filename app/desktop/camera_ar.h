#pragma once
// CameraAr: the desktop's real AR. A webcam (V4L2) or a video file is read and tracked on
// a worker (the camera module's engine::CameraFeed); once per frame the latest result is taken: the
// camera's picture goes behind the scene, the scene camera goes to the measured pose with
// the field of view that lines it up with the picture, and the image target's found and
// lost reach the game's tracker as they change.
//
// When the source stops (it cannot be opened, a video cannot be decoded or ends), Update
// says so once; the front end then tells the player and goes on with the simulated table
// (or ends, with --exit-at-end).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/camera/camera_module.h"
#include "engine/ar/camera_feed.h"
#include "engine/platform/ar_tracker.h"

namespace engine {
class Camera;
class GlRenderer;
}  // namespace engine

namespace woolisaurs::desktop {

struct CameraArOptions {
  // "0", "/dev/video0" or a video file.
  std::string source;
  // The camera's horizontal field of view, degrees (a typical webcam's is about 60).
  float horizontalFov = 60.0f;
  // Scripted runs: a video plays against the game's own clock (see CameraTracking).
  bool lockstep = false;
};

class CameraAr {
 public:
  // Starts the worker at once; `tracker` must outlive this.
  CameraAr(const CameraModule& module, engine::ArTracker& tracker, CameraArOptions options);
  ~CameraAr();

  // Once per frame before it runs, `seconds` of the run's real (or, in lockstep, game)
  // time so far. False once the source has stopped; `stopMessage` then says why.
  bool Update(engine::Camera& camera, engine::GlRenderer& renderer, double seconds);
  // Gives the scene back to the simulated table: the picture off, the camera's field of
  // view as it was, and the target reported lost if it was found.
  void Release(engine::Camera& camera, engine::GlRenderer& renderer);

  // The window's focus: the AR service is reported paused and resumed with it.
  void SetFocused(bool focused);
  // One line for the console, once stopped: "the video 'x' ended" or the failure.
  const std::string& stopMessage() const { return stopMessage_; }
  // Whether it stopped at the end of a video rather than on a failure.
  bool endedNormally() const { return endedNormally_; }
  // The status overlay (Spanish): the source and whether the target is found.
  std::vector<std::string> StatusLines() const;
  const std::string& source() const { return options_.source; }

 private:
  engine::ArTracker& tracker_;
  CameraArOptions options_;
  std::unique_ptr<engine::CameraFeed> tracking_;
  std::uint64_t shownFrame_ = 0;
  bool started_ = false;
  bool reportedFound_ = false;
  bool focused_ = true;
  bool cameraTaken_ = false;
  // The focus mode last passed to the camera.
  std::optional<engine::FocusMode> focusSent_;
  float savedFov_ = 60.0f;
  float savedMinHorizontalFov_ = 0.0f;
  std::string stopMessage_;
  bool endedNormally_ = false;
};

}  // namespace woolisaurs::desktop
