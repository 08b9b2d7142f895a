/*
 * Picks the text's world rotation; a billboard copies the camera's, so it stays parallel to the
 * view plane.
 */
#include "engine/render/text_label_3d.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace engine {

Quat TextLabel3D::DisplayRotation(const Camera* camera) const {
  if (billboard_ && camera) return camera->transform()->rotation();
  return transform()->rotation();
}

}  // namespace engine
