#pragma once
// The tracker's messages between two programs that share no memory: a browser page and the
// Worker that tracks its camera (the page has no threads, and one detection takes several
// frames' time). A request is one camera picture with the lens and the time it was taken;
// a reply is what the tracker made of it, or why it could not track at all.
//
// Both ends are builds of this code on the same machine, so numbers go in the machine's own
// byte order; a message still carries a tag and its exact length, and anything that does
// not match is refused rather than read past its end.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ar/camera_frame.h"
#include "engine/ar/image_target_tracker.h"

namespace engine {

struct TrackRequest {
  // Borrows the message's pixels.
  CameraFrame frame;
  CameraIntrinsics intrinsics;
  double seconds = 0.0;
};

// Writes `frame` (its rows packed, whatever its stride), the lens and the time into `out`,
// reusing its storage.
void EncodeTrackRequest(const CameraFrame& frame, const CameraIntrinsics& intrinsics, double seconds,
                        std::vector<std::uint8_t>& out);
// Nullopt unless `message` is a whole request with a picture of a known format.
std::optional<TrackRequest> DecodeTrackRequest(std::span<const std::uint8_t> message);

struct TrackReply {
  // Set when the tracker could not be made or run; `result` is then meaningless.
  std::string problem;
  TrackResult result;
};

std::vector<std::uint8_t> EncodeTrackReply(const TrackReply& reply);
// Nullopt unless `message` is a whole reply.
std::optional<TrackReply> DecodeTrackReply(std::span<const std::uint8_t> message);

}  // namespace engine
