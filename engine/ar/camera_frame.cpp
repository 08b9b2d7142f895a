// The camera's geometry without OpenCV: front ends that only show the tracker's results
// use it without loading the tracker.

#include "engine/ar/camera_frame.h"

#include <algorithm>
#include <cmath>

namespace engine {

CameraIntrinsics CameraIntrinsics::FromHorizontalFov(int width, int height, float horizontalDegrees) {
  const float f = static_cast<float>(width) * 0.5f / std::tan(glm::radians(horizontalDegrees) * 0.5f);
  return {f, f, static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
}

float FillViewVerticalFov(const CameraIntrinsics& k, int imageWidth, int imageHeight, int viewWidth, int viewHeight) {
  if (imageWidth <= 0 || imageHeight <= 0 || viewWidth <= 0 || viewHeight <= 0 || !k.valid()) return 60.0f;
  const float scale = std::max(static_cast<float>(viewWidth) / static_cast<float>(imageWidth),
                               static_cast<float>(viewHeight) / static_cast<float>(imageHeight));
  const float visibleHalfHeight = static_cast<float>(viewHeight) / scale * 0.5f;
  return glm::degrees(2.0f * std::atan(visibleHalfHeight / k.fy));
}

}  // namespace engine
