#pragma once
// CameraFrame: one picture from a camera as the tracker takes it, borrowed from whoever
// captured it (an OpenCV capture, a browser page's video, a test's synthetic view). Rows
// run top-down, as cameras deliver them; nothing here knows where the pixels came from.

#include <cstddef>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

enum class PixelFormat { Gray8, Rgb8, Bgr8, Rgba8 };

// Bytes of one pixel of `format`.
constexpr int BytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::Gray8:
      return 1;
    case PixelFormat::Rgb8:
    case PixelFormat::Bgr8:
      return 3;
    case PixelFormat::Rgba8:
      return 4;
  }
  return 1;
}

struct CameraFrame {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Gray8;
  // The top row first; `stride` bytes from one row to the next (at least width * bytes).
  const std::uint8_t* pixels = nullptr;
  std::size_t stride = 0;

  bool empty() const { return width <= 0 || height <= 0 || pixels == nullptr; }
};

// A pinhole camera in pixels of the frames it delivers: focal lengths and principal point
// (x from the left, y from the top). No lens distortion: webcams' is small at the target's
// usual place near the middle of the picture.
struct CameraIntrinsics {
  float fx = 0.0f;
  float fy = 0.0f;
  float cx = 0.0f;
  float cy = 0.0f;

  // Square pixels, the principal point at the centre, `horizontalDegrees` across
  // `width` pixels. A typical webcam sees about 60 degrees across.
  static CameraIntrinsics FromHorizontalFov(int width, int height, float horizontalDegrees);
  // The same lens at another resolution (a camera that delivers a different size).
  CameraIntrinsics Scaled(float factor) const { return {fx * factor, fy * factor, cx * factor, cy * factor}; }
  bool valid() const { return fx > 0.0f && fy > 0.0f; }
};

// Where the camera is relative to the target, in the engine's axes: the target lies in the
// XZ plane with its centre at the origin and its printed face looking up (+Y); the top
// edge of the picture is at +Z, its right edge at +X. `rotation` turns the camera's own
// axes (+X right, +Y up, +Z forward, as engine::Camera) into those, so a Camera given
// this position and rotation sees the target where the real camera saw it.
struct TargetPose {
  Vec3 position{0.0f};
  Quat rotation = QuatIdentity();
};

// The vertical field of view in degrees that a scene camera needs so that the 3D scene
// matches `intrinsics`' picture shown over a `viewWidth` x `viewHeight` view, the picture
// scaled to fill the view (centred, the overflow cropped on one axis).
float FillViewVerticalFov(const CameraIntrinsics& intrinsics, int imageWidth, int imageHeight, int viewWidth,
                          int viewHeight);

}  // namespace engine
