#pragma once
// TrackingWorker: the camera's image-target tracker in a Worker of the page (a second
// program, built to run as a Worker, that answers engine/ar/tracking_message.h requests).
// The page has no threads and a detection takes several frames' time: tracked on the main
// thread, it held back the frames it ran in. Here the frame hands a picture over and goes
// on; the reply arrives between two frames, and one picture is in the Worker at a time,
// so a slow tracker drops pictures instead of queueing them.
//
// The Worker is a plain Worker with its own memory (no SharedArrayBuffer), so the page
// needs no cross-origin isolation.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/camera_frame.h"
#include "engine/ar/tracking_message.h"

namespace engine::web {

class TrackingWorker {
 public:
  // Starts the Worker from `script` (a URL, relative to the page); it loads in the
  // background, and pictures sent meanwhile wait in the Worker's queue.
  explicit TrackingWorker(const std::string& script);
  // Stops the Worker, a picture in it or not.
  ~TrackingWorker();
  TrackingWorker(const TrackingWorker&) = delete;
  TrackingWorker& operator=(const TrackingWorker&) = delete;

  // Whether a picture would be taken now: none is being tracked and the Worker has not
  // failed.
  bool ready();
  // Hands `frame` over (copied); false when not ready.
  bool Track(const CameraFrame& frame, const CameraIntrinsics& intrinsics, double seconds);
  // The reply to the picture handed over last, once, after it has come. A Worker that
  // failed (could not load, stopped, or could not track) replies with its problem, once;
  // it then takes nothing more.
  std::optional<TrackReply> TakeReply();

 private:
  int id_ = -1;
  bool busy_ = false;
  std::string problem_;
  bool problemTold_ = false;
  std::vector<std::uint8_t> message_;
  std::vector<std::uint8_t> reply_ = std::vector<std::uint8_t>(256);
};

}  // namespace engine::web
