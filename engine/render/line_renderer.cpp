/*
 * Keeps a line's points and surface normals in two parallel lists and converts them to world space
 * for drawing. Each method that changes the number of points resizes both lists alike, because
 * IndexOk checks an index against the positions only and the normals are then read or written with
 * it.
 */
#include "engine/render/line_renderer.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
  positions_.assign(positions.begin(), positions.end());
  normals_.assign(positions.size(), kUp);
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    static bool warned = false;
    Log::WarnOnce(warned, "LineRenderer::SetPositionCount(" + std::to_string(count) + ") on '" + gameObject()->Path() +
                              "': negative count treated as 0");
    // Must precede the casts below: a negative int cast to size_t becomes a huge size.
    count = 0;
  }
  positions_.resize(static_cast<std::size_t>(count), Vec3(0.0f));
  normals_.resize(static_cast<std::size_t>(count), kUp);
}

bool LineRenderer::IndexOk(int index, const char* what) const {
  if (index >= 0 && index < positionCount()) return true;
  // One flag for all LineRenderers and all three accessors that check here, not one per object.
  static bool warned = false;
  Log::WarnOnce(warned, std::string("LineRenderer::") + what + "(" + std::to_string(index) + ") on '" +
                            gameObject()->Path() + "' outside 0.." + std::to_string(positionCount() - 1) +
                            "; call SetPositionCount first");
  return false;
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (IndexOk(index, "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPosition(int index, Vec3 position, Vec3 normal) {
  if (!IndexOk(index, "SetPosition")) return;
  positions_[static_cast<std::size_t>(index)] = position;
  normals_[static_cast<std::size_t>(index)] = normal;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return IndexOk(index, "GetPosition") ? positions_[static_cast<std::size_t>(index)] : Vec3(0.0f);
}

Vec3 LineRenderer::GetNormal(int index) const {
  return IndexOk(index, "GetNormal") ? normals_[static_cast<std::size_t>(index)] : kUp;
}

void LineRenderer::AddPosition(Vec3 position, Vec3 normal) {
  positions_.push_back(position);
  normals_.push_back(normal);
}

void LineRenderer::Reserve(int count) {
  if (count <= 0) return;
  positions_.reserve(static_cast<std::size_t>(count));
  normals_.reserve(static_cast<std::size_t>(count));
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace_) return positions_;
  const Mat4 toWorld = transform()->LocalToWorldMatrix();
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  // The w of 1 lets the matrix's translation move the point.
  for (const Vec3& p : positions_) out.push_back(Vec3(toWorld * Vec4(p, 1.0f)));
  return out;
}

void LineRenderer::WorldPoints(std::vector<Vec3>& positions, std::vector<Vec3>& normals) const {
  positions.assign(positions_.begin(), positions_.end());
  normals.assign(normals_.begin(), normals_.end());
  if (!useWorldSpace_) {
    const Mat4 toWorld = transform()->LocalToWorldMatrix();
    // An object scaled to nothing has no inverse; its strip has no width to lay anyway.
    const glm::mat3 linear(toWorld);
    // With x scaled by 2, the direction (1,-1,0) becomes (2,-1,0). The normal (1,1,0) becomes
    // (0.5,1,0), still perpendicular; the plain matrix would give (2,1,0), which is not. The
    // determinant grows with the cube of a uniform scale, so the plain matrix takes over at about
    // 0.0001 and below.
    const glm::mat3 normalToWorld =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    for (Vec3& p : positions) p = Vec3(toWorld * Vec4(p, 1.0f));
    for (Vec3& n : normals) n = normalToWorld * n;
  }
  // Runs for world-space lines too, since stored normals may have any length and
  // AppendSurfaceRibbon expects unit ones. The length test avoids dividing by zero.
  for (Vec3& n : normals) {
    const float length = glm::length(n);
    n = length > 1e-12f ? n / length : Vec3(0.0f);
  }
}

}  // namespace engine
