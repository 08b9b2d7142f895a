// The page's camera tracker, a program of its own run as a Worker (the page's side is
// engine::web::TrackingWorker). It holds one tracker of the printed target, made on the
// first picture and again whenever the pictures' size or lens change, and answers each
// picture with what the tracker made of it.

#include <emscripten.h>

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/camera/target_image.h"
#include "engine/ar/image_target_tracker.h"
#include "engine/ar/tracking_message.h"

namespace {

using woolisaurs::desktop::kPrintedTargetSize;

// As the desktop's: the target described from a picture drawn at twice the tracker's 800
// pixels across and shrunk, its fine detail smoothed as a camera would see it.
constexpr float kDescribePixelsPerMetre = 1600.0f / kPrintedTargetSize.x;

struct Tracking {
  std::optional<engine::ImageTargetTracker> tracker;
  int width = 0;
  int height = 0;
  engine::CameraIntrinsics intrinsics;
};

Tracking& State() {
  static Tracking state;
  return state;
}

bool SameLens(const engine::CameraIntrinsics& a, const engine::CameraIntrinsics& b) {
  return a.fx == b.fx && a.fy == b.fy && a.cx == b.cx && a.cy == b.cy;
}

engine::TrackReply Track(std::span<const std::uint8_t> message) {
  engine::TrackReply reply;
  const std::optional<engine::TrackRequest> request = engine::DecodeTrackRequest(message);
  if (!request) {
    reply.problem = "the tracking Worker was sent a malformed picture";
    return reply;
  }
  Tracking& s = State();
  try {
    if (!s.tracker || s.width != request->frame.width || s.height != request->frame.height ||
        !SameLens(s.intrinsics, request->intrinsics)) {
      s.tracker.reset();
      s.tracker.emplace(woolisaurs::desktop::PrintedTargetImage(kDescribePixelsPerMetre), kPrintedTargetSize,
                        request->intrinsics);
      s.width = request->frame.width;
      s.height = request->frame.height;
      s.intrinsics = request->intrinsics;
    }
    reply.result = s.tracker->Process(request->frame, request->seconds);
  } catch (const std::exception& e) {
    s.tracker.reset();
    reply.problem = std::string("the camera tracker failed: ").append(e.what());
  }
  return reply;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void wool_track(char* data, int size) {
  std::vector<std::uint8_t> reply =
      engine::EncodeTrackReply(Track({reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)}));
  emscripten_worker_respond(reinterpret_cast<char*>(reply.data()), static_cast<int>(reply.size()));
}

int main() { return 0; }
