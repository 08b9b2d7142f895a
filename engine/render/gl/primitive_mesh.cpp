#include "engine/render/gl/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/render/mesh_renderer.h"

namespace engine::gl {

namespace {

void AddVertex(MeshData& mesh, Vec3 position, Vec3 normal) {
  MeshVertex v;
  v.position = position;
  v.normal = glm::normalize(normal);
  mesh.vertices.push_back(v);
}

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat rectangle centred on `centre`, facing `normal`; `u` and `v` are half its sides
// with cross(u, v) along `normal`, so the fan below winds outwards.
void AddQuad(MeshData& mesh, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  AddVertex(mesh, centre - u - v, normal);
  AddVertex(mesh, centre + u - v, normal);
  AddVertex(mesh, centre + u + v, normal);
  AddVertex(mesh, centre - u + v, normal);
  AddTriangle(mesh, base, base + 1, base + 2);
  AddTriangle(mesh, base, base + 2, base + 3);
}

// One point of a surface of revolution: its distance from the Y axis, its height and
// its outward normal in the (radial, up) plane.
struct ProfilePoint {
  float radius;
  float y;
  float normalRadial;
  float normalUp;
};

// Turns a profile (listed from top to bottom) about Y. Going down the profile and
// around towards +Z from +X, the quad (a, c, b) + (c, d, b) winds outwards; triangles
// that would collapse at a pole (radius 0) are left out.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j <= segments; ++j) {
      // At a pole every column shares one point; its normal follows the column's
      // middle so shading around the apex of a cone stays smooth.
      const float turn = (static_cast<float>(j) + (p.radius == 0.0f ? 0.5f : 0.0f)) / static_cast<float>(segments) *
                         glm::two_pi<float>();
      const float c = std::cos(turn);
      const float s = std::sin(turn);
      AddVertex(mesh, {p.radius * c, p.y, p.radius * s}, {p.normalRadial * c, p.normalUp, p.normalRadial * s});
    }
  }
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = base + i * columns + j;
      const std::uint32_t b = a + columns;
      const std::uint32_t c = a + 1;
      const std::uint32_t d = b + 1;
      if (profile[i].radius > 0.0f) AddTriangle(mesh, a, c, b);
      if (profile[i + 1].radius > 0.0f) AddTriangle(mesh, c, d, b);
    }
  }
}

// A flat disc at height `y` facing up (+Y) or down.
void AddDisc(MeshData& mesh, float radius, float y, bool facingUp, int segments) {
  const Vec3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  AddVertex(mesh, {0.0f, y, 0.0f}, normal);
  for (int j = 0; j <= segments; ++j) {
    const float turn = static_cast<float>(j) / static_cast<float>(segments) * glm::two_pi<float>();
    AddVertex(mesh, {radius * std::cos(turn), y, radius * std::sin(turn)}, normal);
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    const std::uint32_t p = centre + 1 + j;
    if (facingUp) {
      AddTriangle(mesh, centre, p + 1, p);
    } else {
      AddTriangle(mesh, centre, p, p + 1);
    }
  }
}

// Points of a half circle of `radius` centred at height `centreY`, from polar angle
// `from` to `to` (0 is straight up), `rings` steps apart.
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from, float to, int rings) {
  for (int i = 0; i <= rings; ++i) {
    const float theta = from + (to - from) * static_cast<float>(i) / static_cast<float>(rings);
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    // A pole lies exactly on the axis, so the lathe drops its collapsed triangles.
    const float r = std::abs(s) < 1e-6f ? 0.0f : radius * s;
    profile.push_back({r, centreY + radius * c, s, c});
  }
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {h, 0, 0}, {0, h, 0}, {0, 0, h}, kRight);
  AddQuad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, -kRight);
  AddQuad(m, {0, h, 0}, {0, 0, h}, {h, 0, 0}, kUp);
  AddQuad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, -kUp);
  AddQuad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, kForward);
  AddQuad(m, {0, 0, -h}, {0, h, 0}, {h, 0, 0}, -kForward);
  return m;
}

MeshData Plane() {
  MeshData m;
  AddQuad(m, Vec3(0.0f), {0, 0, 5.0f}, {5.0f, 0, 0}, kUp);
  return m;
}

MeshData Sphere(const RoundCuts& cuts) {
  std::vector<ProfilePoint> profile;
  AppendArc(profile, 0.5f, 0.0f, 0.0f, glm::pi<float>(), cuts.sphereRings);
  MeshData m;
  AddLathe(m, profile, cuts.segments);
  return m;
}

MeshData Capsule(const RoundCuts& cuts) {
  // Radius 0.5, 2 high: hemispheres on a straight part from y = -0.5 to 0.5. The two
  // equator rings bound the straight part; the lathe fills it as one band.
  std::vector<ProfilePoint> profile;
  AppendArc(profile, 0.5f, 0.5f, 0.0f, glm::half_pi<float>(), cuts.capsuleCapRings);
  AppendArc(profile, 0.5f, -0.5f, glm::half_pi<float>(), glm::pi<float>(), cuts.capsuleCapRings);
  MeshData m;
  AddLathe(m, profile, cuts.segments);
  return m;
}

MeshData Cylinder(const RoundCuts& cuts) {
  MeshData m;
  AddLathe(m, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}}, cuts.segments);
  AddDisc(m, 0.5f, 1.0f, true, cuts.segments);
  AddDisc(m, 0.5f, -1.0f, false, cuts.segments);
  return m;
}

MeshData Cone(const RoundCuts& cuts) {
  // Base 1 across at y = -0.5, apex at y = 0.5: the slant normal is (height, radius).
  const Vec2 slant = glm::normalize(Vec2(1.0f, 0.5f));
  MeshData m;
  AddLathe(m, {{0.0f, 0.5f, slant.x, slant.y}, {0.5f, -0.5f, slant.x, slant.y}}, cuts.segments);
  AddDisc(m, 0.5f, -0.5f, false, cuts.segments);
  return m;
}

std::array<std::uint8_t, 4> ToBytes(Color c) {
  auto byte = [](float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

RoundCuts CutsFor(MeshDetail detail) {
  // Segments come in fours, so round shapes reach their full width along X and Z alike;
  // even ring counts put a ring on the sphere's equator.
  switch (detail) {
    case MeshDetail::Low:
      return {12, 6, 3};
    case MeshDetail::Medium:
      return {20, 10, 5};
    case MeshDetail::High:
      break;
  }
  return {32, 16, 8};
}

MeshDetail DetailForPixels(float pixelDiameter) {
  if (pixelDiameter < 48.0f) return MeshDetail::Low;
  if (pixelDiameter < 160.0f) return MeshDetail::Medium;
  return MeshDetail::High;
}

std::optional<MeshData> BuildPrimitiveMesh(std::string_view name, MeshDetail detail) {
  const RoundCuts cuts = CutsFor(detail);
  if (name == MeshRenderer::kBox) return Box();
  if (name == MeshRenderer::kSphere) return Sphere(cuts);
  if (name == MeshRenderer::kCylinder) return Cylinder(cuts);
  if (name == MeshRenderer::kCone) return Cone(cuts);
  if (name == MeshRenderer::kCapsule) return Capsule(cuts);
  if (name == MeshRenderer::kPlane) return Plane();
  return std::nullopt;
}

const MeshData* PrimitiveMesh(std::string_view name, MeshDetail detail) {
  static std::map<std::pair<std::string, MeshDetail>, std::unique_ptr<MeshData>> cache;
  const std::pair<std::string, MeshDetail> key{std::string(name), detail};
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  std::optional<MeshData> built = BuildPrimitiveMesh(name, detail);
  if (!built) return nullptr;
  return cache.emplace(key, std::make_unique<MeshData>(std::move(*built))).first->second.get();
}

float BoundingRadius(const MeshData& mesh) {
  float radius = 0.0f;
  for (const MeshVertex& v : mesh.vertices) radius = std::max(radius, glm::length(v.position));
  return radius;
}

namespace {

// A part's bounding sphere in model units: centre and radius (from the part's largest
// scale, so a squashed sphere is held by its widest axis).
struct PartBounds {
  Vec3 centre;
  float radius;
};
PartBounds BoundsOf(const ModelPart& part, const MeshData& primitive) {
  const float scale = std::max({std::abs(part.scale.x), std::abs(part.scale.y), std::abs(part.scale.z)});
  return {part.position, BoundingRadius(primitive) * scale};
}

// What a model drawn at `detail` spans on screen at least, in pixels (the bands of
// DetailForPixels), doubled so parts of a close model are not starved; Low stays Low.
float ModelPixelsAt(MeshDetail detail) {
  switch (detail) {
    case MeshDetail::Low:
      return 0.0f;
    case MeshDetail::Medium:
      return 2.0f * 48.0f;
    case MeshDetail::High:
      break;
  }
  return 2.0f * 160.0f;
}

}  // namespace

MeshData BuildModelMesh(const Model& model, MeshDetail detail) {
  // Detail is chosen per part from its share of the model's size: a pebble a twentieth of
  // its piece's width spans a twentieth of its pixels, and needs no 960-triangle sphere.
  float modelRadius = 0.0f;
  for (const ModelPart& part : model.parts) {
    if (const MeshData* high = PrimitiveMesh(part.mesh, MeshDetail::High)) {
      const PartBounds b = BoundsOf(part, *high);
      modelRadius = std::max(modelRadius, glm::length(b.centre) + b.radius);
    }
  }
  MeshData out;
  for (const ModelPart& part : model.parts) {
    const MeshData* high = PrimitiveMesh(part.mesh, MeshDetail::High);
    if (!high) continue;  // ModelLibrary only keeps primitive parts
    const float share = modelRadius > 0.0f ? BoundsOf(part, *high).radius / modelRadius : 1.0f;
    const MeshDetail partDetail = std::min(detail, DetailForPixels(share * ModelPixelsAt(detail)));
    const MeshData* source = PrimitiveMesh(part.mesh, partDetail);
    const Mat4 toModel = part.LocalMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toModel)));
    // A mirroring scale turns the surface inside out; swapping two corners of every
    // triangle keeps it winding outwards.
    const bool mirrored = glm::determinant(glm::mat3(toModel)) < 0.0f;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (MeshVertex v : source->vertices) {
      v.position = Vec3(toModel * Vec4(v.position, 1.0f));
      v.normal = glm::normalize(normalMatrix * v.normal);
      if (part.color) {
        v.color = ToBytes(*part.color);
        v.tint = 0;
      }
      out.vertices.push_back(v);
    }
    for (std::size_t i = 0; i < source->indices.size(); i += 3) {
      const std::uint32_t a = base + source->indices[i];
      const std::uint32_t b = base + source->indices[i + 1];
      const std::uint32_t c = base + source->indices[i + 2];
      if (mirrored) {
        out.indices.insert(out.indices.end(), {a, c, b});
      } else {
        out.indices.insert(out.indices.end(), {a, b, c});
      }
    }
  }
  return out;
}

}  // namespace engine::gl
