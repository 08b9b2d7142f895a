// The camera module's one instance: OpenCV's capture and the image-target tracker, with
// the printed target as the tracker's picture.

#include "app/camera/camera_module.h"

#include "app/camera/target_image.h"
#include "engine/ar/camera_tracking.h"
#include "engine/ar/frame_source.h"

namespace woolisaurs::desktop {

namespace {

// The target is described at 800 pixels across (the tracker's default); drawn at twice
// that and shrunk, its fine detail is smoothed as a camera would see it.
constexpr float kDescribePixelsPerMetre = 1600.0f / kPrintedTargetSize.x;

class OpenCvCameraModule final : public CameraModule {
 public:
  std::unique_ptr<engine::CameraFeed> StartTracking(const std::string& source, float horizontalFov,
                                                    bool lockstep) const override {
    engine::CameraTrackingOptions options;
    options.lockstep = lockstep;
    return std::make_unique<engine::CameraTracking>(
        engine::MakeVideoCapture(source),
        [horizontalFov](int width, int height) {
          return engine::ImageTargetTracker(PrintedTargetImage(kDescribePixelsPerMetre), kPrintedTargetSize,
                                            engine::CameraIntrinsics::FromHorizontalFov(width, height, horizontalFov));
        },
        options);
  }

  engine::Image PrintedTarget(float pixelsPerMetre) const override { return PrintedTargetImage(pixelsPerMetre); }

  engine::TargetQuality RateTarget(const engine::Image& picture) const override { return engine::RateTarget(picture); }
};

}  // namespace

}  // namespace woolisaurs::desktop

extern "C" __attribute__((visibility("default"))) const woolisaurs::desktop::CameraModule* WoolisaursCameraModule(
    int version) {
  static const woolisaurs::desktop::OpenCvCameraModule instance;
  return version == woolisaurs::desktop::kCameraModuleVersion ? &instance : nullptr;
}
