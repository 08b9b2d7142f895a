#pragma once
// SyntheticCamera: what a camera at a known pose would see of a flat target lying on a
// cluttered table, with the faults of a real one (blur, sensor noise, a hand in front),
// for tests, benchmarks and demos where there is no camera. The picture is made from the
// target picture alone, so it checks the tracker against the truth it was made from.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ar/camera_frame.h"
#include "engine/platform/image.h"

namespace engine {

struct SyntheticShot {
  // Gaussian blur of the whole picture, in pixels (0: sharp).
  float blurSigma = 0.0f;
  // Sensor noise, standard deviation in grey levels of 255.
  float noiseSigma = 0.0f;
  // A skin-coloured ellipse over the picture, in fractions of the frame (0..1): its
  // centre and half-sizes; a half-size of 0 means none.
  Vec2 occluderCentre{0.5f};
  Vec2 occluderHalfSize{0.0f};
  // Picture brightness factor (lighting).
  float gain = 1.0f;
};

class SyntheticCamera {
 public:
  // `target` and `size` as for ImageTargetTracker; frames of `width` x `height` pixels
  // seen through `intrinsics`. `seed` draws the table's clutter and the noise.
  SyntheticCamera(const Image& target, Vec2 size, CameraIntrinsics intrinsics, int width, int height,
                  std::uint32_t seed = 1);
  ~SyntheticCamera();
  SyntheticCamera(const SyntheticCamera&) = delete;
  SyntheticCamera& operator=(const SyntheticCamera&) = delete;

  // Draws the frame of a camera at `pose` (null: the table without the target, as if
  // it were taken away) and returns it: BGR, top row first, valid until the next call.
  CameraFrame Render(const TargetPose* pose, const SyntheticShot& shot = {});

  int width() const;
  int height() const;
  const CameraIntrinsics& intrinsics() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A camera at `position` looking at `lookAt`, with +Y as up as far as it can.
TargetPose LookAtPose(Vec3 position, Vec3 lookAt = Vec3(0.0f));

}  // namespace engine
