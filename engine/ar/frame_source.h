#pragma once
// FrameSource: where camera frames come from (a V4L2 camera, a video file, a test's
// sequence). Opened and read on the capture thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/camera_frame.h"

namespace engine {

// A frame that owns its pixels.
struct OwnedFrame {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Bgr8;
  std::vector<std::uint8_t> pixels;  // top row first, tightly packed
  // Seconds into a video (its own timestamps); live cameras leave 0.
  double seconds = 0.0;

  CameraFrame View() const {
    return {width, height, format, pixels.data(), static_cast<std::size_t>(width * BytesPerPixel(format))};
  }
};

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Opens the source; false with `problem` set to one line saying why.
  virtual bool Open(std::string& problem) = 0;
  // The next frame (blocks until a live camera delivers one). False at the end of a
  // video, with `problem` empty, or on a failure, with `problem` saying what failed.
  virtual bool Read(OwnedFrame& frame, std::string& problem) = 0;
  // True for a camera (frames come at its own pace); false for a recording, whose
  // frames carry their timestamps and are played at that pace.
  virtual bool live() const = 0;
  // What the player named, for messages ("/dev/video0", "demo.avi").
  virtual std::string name() const = 0;
  // Asks a camera to focus continuously by itself (true) or to hold its focus; a source
  // that cannot (a recording, a fixed-focus camera) ignores it.
  virtual void SetAutoFocus(bool /*continuous*/) {}
};

// An OpenCV capture (videoio): a camera index ("0"), a device ("/dev/video0", through
// V4L2) or a video file. Thread-compatible: use it from one thread.
std::unique_ptr<FrameSource> MakeVideoCapture(const std::string& what);

}  // namespace engine
