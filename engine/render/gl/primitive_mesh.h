#pragma once
// Meshes on the CPU: the procedural primitives MeshRenderer names, and registered models
// flattened into one mesh each. No GL here, so the geometry is testable on its own.
//
// Invariants of every mesh built here:
// - triangles wind so that cross(b - a, c - a) points out of the surface, which in the
//   left-handed world is clockwise on screen when seen from outside (glFrontFace(GL_CW));
// - normals are unit length, per vertex (smooth surfaces share them, flat faces and caps
//   have their own vertices);
// - sizes are those documented in mesh_renderer.h.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/model_library.h"

namespace engine::gl {

struct MeshVertex {
  Vec3 position{0.0f};  // object (or model) units
  Vec3 normal{0.0f, 1.0f, 0.0f};
  std::array<std::uint8_t, 4> color{255, 255, 255, 255};  // a part's own colour
  // 255: the vertex takes the drawing renderer's colour; 0: it keeps `color`.
  std::uint8_t tint = 255;
  std::array<std::uint8_t, 3> padding{};
};
static_assert(sizeof(MeshVertex) == 32, "the GPU layout expects 32-byte vertices");

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// How finely round primitives are cut. Distant things draw coarser: under a software
// rasteriser the triangle count, not the pixel count, is what a frame of many small
// props costs, and a prop 30 pixels across looks the same with a tenth of the triangles.
enum class MeshDetail { Low, Medium, High };

struct RoundCuts {
  int segments;         // around Y
  int sphereRings;      // pole to pole
  int capsuleCapRings;  // per hemisphere
};
RoundCuts CutsFor(MeshDetail detail);

// The detail to draw a mesh at when it spans `pixelDiameter` pixels on screen.
MeshDetail DetailForPixels(float pixelDiameter);

// The primitive named `name` (see MeshRenderer), or nullopt for any other name.
std::optional<MeshData> BuildPrimitiveMesh(std::string_view name, MeshDetail detail = MeshDetail::High);
// The same, built once and kept for the life of the process; null for non-primitives.
const MeshData* PrimitiveMesh(std::string_view name, MeshDetail detail = MeshDetail::High);

// A model flattened into one mesh in model units: each part's primitive placed by its
// local matrix, with the part's colour baked into its vertices (or left to the renderer).
MeshData BuildModelMesh(const Model& model, MeshDetail detail = MeshDetail::High);

// Radius of the smallest sphere about the mesh's origin that holds every vertex.
float BoundingRadius(const MeshData& mesh);

}  // namespace engine::gl
