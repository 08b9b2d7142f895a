/*
 * Matches a name exactly, case included, against the primitive names: "Box" is not one.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

bool MeshRenderer::IsPrimitive(std::string_view mesh) {
  for (std::string_view p : {kBox, kSphere, kCylinder, kCone, kCapsule, kPlane}) {
    if (p == mesh) return true;
  }
  return false;
}

}  // namespace engine
