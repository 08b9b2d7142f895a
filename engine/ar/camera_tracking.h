#pragma once
// CameraTracking: camera work off the frame thread. A worker thread opens the frame
// source, reads its frames, runs the tracker on each and publishes the latest result with
// the latest picture; the frame loop takes that whenever it likes (Latest), so a slow or
// stalled camera never slows the game.
//
// Recordings play at their own timestamps against a real clock, like a camera would give
// them; in lockstep (scripted runs, tests) they play against a clock the frame loop moves
// instead (AdvanceTo), so a run gives the same frames to the same game frames every time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/ar/camera_feed.h"
#include "engine/ar/frame_source.h"
#include "engine/ar/image_target_tracker.h"
#include "engine/platform/image.h"

namespace engine {

struct CameraTrackingOptions {
  // Recordings wait for AdvanceTo instead of a real clock.
  bool lockstep = false;
  // The longest AdvanceTo waits for the worker, real seconds: a stuck decoder must not
  // hang the game.
  double lockstepTimeoutSeconds = 5.0;
};

class CameraTracking final : public CameraFeed {
 public:
  // Makes the tracker once the source is open and its frame size known (on the worker:
  // describing the target takes a while).
  using TrackerFactory = std::function<ImageTargetTracker(int width, int height)>;

  // Starts the worker at once; it opens `source` first.
  CameraTracking(std::unique_ptr<FrameSource> source, TrackerFactory makeTracker, CameraTrackingOptions options = {});
  // Stops the worker and waits for it (at most one frame of a live camera).
  ~CameraTracking() override;
  CameraTracking(const CameraTracking&) = delete;
  CameraTracking& operator=(const CameraTracking&) = delete;

  Snapshot Latest() const override;
  // The timeout is CameraTrackingOptions::lockstepTimeoutSeconds.
  void AdvanceTo(double seconds) override;
  const std::string& sourceName() const override { return name_; }
  // Passes the game's focus request to the source (FrameSource::SetAutoFocus) on the
  // worker, between two frames.
  void RequestAutoFocus(bool continuous) override;

 private:
  void Run();
  // Lockstep: waits until the clock reaches `seconds`; false when stopping.
  bool WaitForClock(double seconds);

  std::unique_ptr<FrameSource> source_;
  TrackerFactory makeTracker_;
  CameraTrackingOptions options_;
  std::string name_;
  bool live_ = false;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Snapshot latest_;
  bool stop_ = false;
  // Lockstep: how far the frame loop lets the recording go, and the time of the frame the
  // worker holds back (negative: none).
  double allowed_ = 0.0;
  double heldAt_ = -1.0;
  // A focus request the worker has not passed on yet.
  std::optional<bool> autoFocus_;
  std::thread worker_;
};

}  // namespace engine
