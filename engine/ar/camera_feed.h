#pragma once
// CameraFeed: a camera's pictures and the tracker's results on them, as the frame loop
// reads them. No OpenCV here: the feed may come from a module loaded only when a camera is
// used (CameraTracking is the one behind it), and whoever holds a feed sees only this.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ar/camera_frame.h"
#include "engine/ar/image_target_tracker.h"
#include "engine/platform/image.h"

namespace engine {

class CameraFeed {
 public:
  enum class State { Opening, Running, Ended, Failed };
  struct Snapshot {
    State state = State::Opening;
    // Failed: why, in one line (the source's words).
    std::string problem;
    // Frames tracked so far; a new number means a new picture and result.
    std::uint64_t frames = 0;
    TrackResult result;
    // The latest frame as an engine picture (RGB, bottom row first), for drawing behind
    // the scene; null before the first.
    std::shared_ptr<const Image> picture;
    // The intrinsics the tracker uses, at the picture's size.
    CameraIntrinsics intrinsics;
    // A recording's time of the latest frame.
    double videoSeconds = 0.0;
  };

  CameraFeed() = default;
  CameraFeed(const CameraFeed&) = delete;
  CameraFeed& operator=(const CameraFeed&) = delete;
  // Stops the camera's work and waits for it.
  virtual ~CameraFeed() = default;

  // The latest published state; cheap (the picture is shared, not copied).
  virtual Snapshot Latest() const = 0;
  // Lockstep only (a camera goes at its own pace): lets a recording play up to `seconds`
  // of its time and waits until every frame up to then is tracked (or it ended, failed, or
  // a timeout passed).
  virtual void AdvanceTo(double seconds) = 0;
  // Asks the camera to focus continuously by itself (true) or to hold its focus, between
  // two frames.
  virtual void RequestAutoFocus(bool continuous) = 0;
  // What the player named ("/dev/video0", "demo.avi").
  virtual const std::string& sourceName() const = 0;
};

}  // namespace engine
