#pragma once
// CameraModule: everything of the desktop game that needs OpenCV (reading a camera or a
// video, tracking the printed target in it, drawing and rating that target), behind one
// abstract class. OpenCV and the libraries it brings (video codecs, image formats) take
// longer to load than the rest of the program together, so the desktop build keeps them
// in a module of their own that is opened only when a run needs it (`--camera`,
// `--write-target`); a build without shared objects links the same code into the program.
// Both reach it through WoolisaursCameraModule, the module's one exported symbol.
//
// No OpenCV here: this header is all the program sees of the module.

#include <memory>
#include <string>

#include "engine/ar/camera_feed.h"
#include "engine/ar/image_target_tracker.h"
#include "engine/platform/image.h"

namespace woolisaurs::desktop {

// Changes whenever this class or what it passes changes: a module built from other
// sources answers null instead of being called with the wrong layout.
inline constexpr int kCameraModuleVersion = 1;

// The module's file name, looked for beside the program (see LoadCameraModule).
inline constexpr const char* kCameraModuleFile = "woolisaurs-camera.so";

class CameraModule {
 public:
  // Opens `source` ("0", "/dev/video0" or a video file) on a worker and tracks the
  // printed target in its frames, seen through a lens of `horizontalFov` degrees across.
  // `lockstep`: a video plays against AdvanceTo instead of a real clock. Never null; a
  // source that cannot be opened reports Failed through the feed.
  virtual std::unique_ptr<engine::CameraFeed> StartTracking(const std::string& source, float horizontalFov,
                                                            bool lockstep) const = 0;
  // The printable target at `pixelsPerMetre` of the card (see PrintedTargetImage).
  virtual engine::Image PrintedTarget(float pixelsPerMetre) const = 0;
  // How well `picture` serves the tracker as a target (engine::RateTarget).
  virtual engine::TargetQuality RateTarget(const engine::Image& picture) const = 0;

 protected:
  // The module owns its one instance, for the life of the process.
  ~CameraModule() = default;
};

}  // namespace woolisaurs::desktop

// The module's entry point: its instance, or null when `version` is not the
// kCameraModuleVersion it was built with.
extern "C" const woolisaurs::desktop::CameraModule* WoolisaursCameraModule(int version);
// The entry point's name, for dlsym.
inline constexpr const char* kCameraModuleEntry = "WoolisaursCameraModule";
