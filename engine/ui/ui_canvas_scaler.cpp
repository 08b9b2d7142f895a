#include "engine/ui/ui_canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UiCanvasScaler::ScaleFactor(Vec2 screen) const {
  const float refLong = std::max(referenceResolution_.x, referenceResolution_.y);
  const float refShort = std::min(referenceResolution_.x, referenceResolution_.y);
  const float screenLong = std::max(screen.x, screen.y);
  const float screenShort = std::min(screen.x, screen.y);
  if (!(refShort > 0.0f) || !(screenShort > 0.0f)) return 1.0f;
  const float match = std::clamp(matchShortSide_, 0.0f, 1.0f);
  // Blended in log space: halfway between x2 and x0.5 is x1, not x1.25.
  const float logLong = std::log2(screenLong / refLong);
  const float logShort = std::log2(screenShort / refShort);
  return std::exp2(logLong + (logShort - logLong) * match);
}

}  // namespace engine
