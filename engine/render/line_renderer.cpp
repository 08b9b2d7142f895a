/*
 * Edits a polyline's point list and converts it to world space for drawing. Reads and writes of
 * one point share an index check, so a bad index gives a warning instead of an access outside the
 * vector. The list has to be sized first, because setting a point does not grow it.
 */
#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    static bool warned = false;
    Log::WarnOnce(warned, "LineRenderer::SetPositionCount(" + std::to_string(count) + ") on '" + gameObject()->Path() +
                              "': negative count treated as 0");
    count = 0;
  }
  positions_.resize(static_cast<std::size_t>(count), Vec3(0.0f));
}

// The flag is static, so all line renderers and both accessors share one warning.
bool LineRenderer::IndexOk(int index, const char* what) const {
  if (index >= 0 && index < positionCount()) return true;
  static bool warned = false;
  Log::WarnOnce(warned, std::string("LineRenderer::") + what + "(" + std::to_string(index) + ") on '" +
                            gameObject()->Path() + "' outside 0.." + std::to_string(positionCount() - 1) +
                            "; call SetPositionCount first");
  return false;
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (IndexOk(index, "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return IndexOk(index, "GetPosition") ? positions_[static_cast<std::size_t>(index)] : Vec3(0.0f);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  const Mat4 toWorld = transform()->LocalToWorldMatrix();
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  // The w of 1 lets the matrix's translation act on the point; with 0 the line would ignore the
  // object's position.
  for (const Vec3& p : positions_) out.push_back(Vec3(toWorld * Vec4(p, 1.0f)));
  return out;
}

}  // namespace engine
