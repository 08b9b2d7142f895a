// The procedural primitives and flattened models: sizes as MeshRenderer documents them,
// closed surfaces, unit normals, and triangles that wind outwards (what back-face
// culling with clockwise front faces relies on).
#include "engine/render/gl/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace engine::gl {
namespace {

// Builds primitive and model meshes and checks their raw vertex and index arrays. BoundsOf,
// FaceNormal and IsClosed turn a mesh into an extent, a triangle direction and a closed-or-open
// verdict, and the kPrimitives table says what each shape should give at each detail level. The
// model tests flatten a few parts with BuildModelMesh and compare the result with the single-part
// meshes from PrimitiveMesh. Indices are read in threes throughout, so their count and range have
// to hold before the helpers walk them.
struct Bounds {
  // The box starts inside out, so the first vertex replaces both corners; a mesh without vertices
  // returns it that way.
  Vec3 min{1e9f};
  Vec3 max{-1e9f};
};

Bounds BoundsOf(const MeshData& mesh) {
  Bounds b;
  for (const MeshVertex& v : mesh.vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

// Takes the position of a triangle's first index, a multiple of 3, not the triangle's number. The
// cross product is not normalized: its length is twice the area, so zero means a degenerate
// triangle. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
Vec3 FaceNormal(const MeshData& m, std::size_t i) {
  const Vec3 a = m.vertices[m.indices[i]].position;
  const Vec3 b = m.vertices[m.indices[i + 1]].position;
  const Vec3 c = m.vertices[m.indices[i + 2]].position;
  return glm::cross(b - a, c - a);
}

// Every edge, compared by position, borders exactly two triangles: no holes, no flaps.
bool IsClosed(const MeshData& m) {
  // Corners that share a place but not a normal are separate vertices, so they are matched by
  // position, rounded to a ten-thousandth: 0.5 becomes 5000.
  auto key = [](Vec3 p) {
    return std::tuple{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<decltype(key(Vec3())), decltype(key(Vec3()))>, int> edges;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      auto a = key(m.vertices[m.indices[i + e]].position);
      // The modulo closes the triangle: for e = 2 the third corner pairs with the first.
      auto b = key(m.vertices[m.indices[i + (e + 1) % 3]].position);
      // Neighbouring triangles may walk a shared edge in opposite directions; ordering its ends
      // makes both count on one entry.
      if (b < a) std::swap(a, b);
      ++edges[{a, b}];
    }
  }
  for (const auto& [edge, count] : edges) {
    if (count != 2) return false;
  }
  return true;
}

// The expected corners of the bounding box, and whether the surface is closed, which also decides
// how the test finds the outward direction.
struct PrimitiveCase {
  const char* name;
  Vec3 min;
  Vec3 max;
  bool closed;
};

// The plane is the one open shape: its outer edges border a single triangle.
const PrimitiveCase kPrimitives[] = {
    {"box", Vec3(-0.5f), Vec3(0.5f), true},
    {"sphere", Vec3(-0.5f), Vec3(0.5f), true},
    {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {"cone", Vec3(-0.5f), Vec3(0.5f), true},
    {"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
};

TEST(PrimitiveMesh, EveryPrimitiveHasItsSizeAndAClosedOutwardSurface) {
  for (const PrimitiveCase& c : kPrimitives) {
    for (MeshDetail detail : {MeshDetail::Low, MeshDetail::Medium, MeshDetail::High}) {
      SCOPED_TRACE(std::string(c.name) + " detail " + std::to_string(static_cast<int>(detail)));
      const std::optional<MeshData> mesh = BuildPrimitiveMesh(c.name, detail);
      ASSERT_TRUE(mesh);
      // The loops below and IsClosed read i + 1 and i + 2 unchecked, so a leftover index would run
      // past the end.
      ASSERT_EQ(mesh->indices.size() % 3, 0u);
      const Bounds b = BoundsOf(*mesh);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.min[axis], c.min[axis], 1e-5f);
        EXPECT_NEAR(b.max[axis], c.max[axis], 1e-5f);
      }
      for (const MeshVertex& v : mesh->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      // Has to come before IsClosed and FaceNormal, which use the indices without a range check; a
      // failed ASSERT leaves the test here.
      for (std::uint32_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
      EXPECT_EQ(IsClosed(*mesh), c.closed);
      for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vec3 face = FaceNormal(*mesh, i);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        // Each face turns the way its vertices' normals do, and, the solids being
        // convex, away from their centre (the plane faces up).
        const Vec3 shading = mesh->vertices[mesh->indices[i]].normal + mesh->vertices[mesh->indices[i + 1]].normal +
                             mesh->vertices[mesh->indices[i + 2]].normal;
        ASSERT_GT(glm::dot(face, shading), 0.0f) << "triangle " << i / 3;
        const Vec3 centroid =
            (mesh->vertices[mesh->indices[i]].position + mesh->vertices[mesh->indices[i + 1]].position +
             mesh->vertices[mesh->indices[i + 2]].position) /
            3.0f;
        // The solids are centred on the origin, so a triangle's centroid doubles as its outward
        // direction. The plane's centroids lie within the plane, where the dot product would be
        // zero, hence kUp.
        const Vec3 outward = c.closed ? centroid : kUp;
        ASSERT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3;
      }
    }
  }
}

TEST(PrimitiveMesh, FlatShapesHaveFourCornersAFaceAndRoundOnesThinOutWhenSmall) {
  // Six faces of four corners make 24 vertices, as corners are not shared between faces; two
  // triangles a face make 6 * 2 * 3 = 36 indices.
  EXPECT_EQ(BuildPrimitiveMesh("box")->vertices.size(), 24u);
  EXPECT_EQ(BuildPrimitiveMesh("box")->indices.size(), 36u);
  EXPECT_EQ(BuildPrimitiveMesh("plane")->indices.size(), 6u);
  for (const char* round : {"sphere", "cylinder", "capsule", "cone"}) {
    const auto low = BuildPrimitiveMesh(round, MeshDetail::Low)->indices.size();
    const auto medium = BuildPrimitiveMesh(round, MeshDetail::Medium)->indices.size();
    const auto high = BuildPrimitiveMesh(round, MeshDetail::High)->indices.size();
    EXPECT_LT(low, medium) << round;
    EXPECT_LT(medium, high) << round;
  }
  EXPECT_FALSE(BuildPrimitiveMesh("trex"));
  // These samples only place the cut-offs somewhere between 10 and 100 and between 100 and 1000.
  EXPECT_EQ(DetailForPixels(10.0f), MeshDetail::Low);
  EXPECT_EQ(DetailForPixels(100.0f), MeshDetail::Medium);
  EXPECT_EQ(DetailForPixels(1000.0f), MeshDetail::High);
}

// Detail is chosen per part from its share of the model: a pebble on a slab gets the low
// sphere even when the model is drawn in full, and the slab-sized sphere keeps the detail.
TEST(PrimitiveMesh, SmallPartsOfAModelTakeLessDetail) {
  const Model model{.parts = {
                        ModelPart{.mesh = "sphere", .scale = {2.0f, 2.0f, 2.0f}},
                        ModelPart{.mesh = "sphere", .position = {0.0f, 1.0f, 0.0f}, .scale = Vec3(0.05f)},
                    }};
  const auto sphereIndices = [](MeshDetail d) { return PrimitiveMesh("sphere", d)->indices.size(); };
  // The second sphere is 0.05 / 2.0, or a fortieth, of the first one's size, so it stays at Low
  // while the first follows the requested level.
  EXPECT_EQ(BuildModelMesh(model, MeshDetail::High).indices.size(),
            sphereIndices(MeshDetail::High) + sphereIndices(MeshDetail::Low));
  EXPECT_EQ(BuildModelMesh(model, MeshDetail::Medium).indices.size(),
            sphereIndices(MeshDetail::Medium) + sphereIndices(MeshDetail::Low));
  EXPECT_EQ(BuildModelMesh(model, MeshDetail::Low).indices.size(), 2 * sphereIndices(MeshDetail::Low));
}

TEST(PrimitiveMesh, ModelPartsArePlacedColouredAndStayOutward) {
  const Model model{
      .parts = {
          ModelPart{.mesh = "box", .position = {2.0f, 0.0f, 0.0f}, .color = Color{1.0f, 0.0f, 0.0f, 0.5f}},
          // Mirrored along X: the surface must not turn inside out.
          ModelPart{.mesh = "sphere", .position = {-2.0f, 0.0f, 0.0f}, .scale = {-1.0f, 1.0f, 1.0f}},
      }};
  const MeshData mesh = BuildModelMesh(model, MeshDetail::Low);
  const MeshData& box = *PrimitiveMesh("box", MeshDetail::Low);
  const MeshData& sphere = *PrimitiveMesh("sphere", MeshDetail::Low);
  ASSERT_EQ(mesh.vertices.size(), box.vertices.size() + sphere.vertices.size());
  ASSERT_EQ(mesh.indices.size(), box.indices.size() + sphere.indices.size());

  // Parts are appended in model order, so the box's vertices come first and keep their own
  // numbering.
  for (std::size_t i = 0; i < box.vertices.size(); ++i) {
    const MeshVertex& v = mesh.vertices[i];
    EXPECT_NEAR(v.position.x, box.vertices[i].position.x + 2.0f, 1e-5f);
    EXPECT_EQ(v.tint, 0);
    // An alpha of 0.5 is 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(v.color, (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
  }
  for (std::size_t i = box.vertices.size(); i < mesh.vertices.size(); ++i) {
    EXPECT_EQ(mesh.vertices[i].tint, 255) << "a part without colour takes the renderer's";
    EXPECT_NEAR(glm::length(mesh.vertices[i].normal), 1.0f, 1e-4f);
  }
  // Starts where the box's indices end, so only the mirrored sphere's triangles are visited.
  for (std::size_t i = box.indices.size(); i < mesh.indices.size(); i += 3) {
    const Vec3 centroid = (mesh.vertices[mesh.indices[i]].position + mesh.vertices[mesh.indices[i + 1]].position +
                           mesh.vertices[mesh.indices[i + 2]].position) /
                          3.0f;
    // Outward is measured from the sphere's own centre at x = -2. Scaling by -1 on one axis
    // reverses the winding, so this fails unless the flattening turns the triangles back.
    ASSERT_GT(glm::dot(FaceNormal(mesh, i), centroid - Vec3(-2.0f, 0.0f, 0.0f)), 0.0f) << "triangle " << i / 3;
  }
  // The radius is taken from the model's origin. The farthest point is a box corner at (2.5, 0.5,
  // 0.5), about 2.598 away; the sphere reaches only 2.5.
  EXPECT_NEAR(BoundingRadius(mesh), glm::length(Vec3(2.5f, 0.5f, 0.5f)), 1e-4f);
}

}  // namespace
}  // namespace engine::gl
