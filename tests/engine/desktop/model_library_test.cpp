// The registry of named models built from primitives.
#include "engine/render/model_library.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Exercises the registry of named models through its static calls: adding, replacing, looking up,
// removing and refusing. The registry is state shared by the whole process, so it is emptied
// before and after each test to keep one test's models out of the next. Changes are measured
// against a revision read earlier in the same test, not against a fixed number. The matrix test
// stands apart and works on a lone part without touching the registry.
class ModelLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ModelLibrary::Clear(); }
  void TearDown() override { ModelLibrary::Clear(); }
  static Model OnePart(const char* mesh, Vec3 position = Vec3(0.0f)) {
    return Model{.parts = {ModelPart{.mesh = mesh, .position = position}}};
  }
};

TEST_F(ModelLibraryTest, RegisterFindsAndReplacesAndEveryChangeMovesTheRevision) {
  const auto start = ModelLibrary::revision();
  ASSERT_TRUE(ModelLibrary::Register("trex", OnePart("capsule")));
  ASSERT_TRUE(ModelLibrary::Register("fern", OnePart("cone")));
  // Sorted by name, not by order of registration: trex went in first.
  EXPECT_EQ(ModelLibrary::Names(), (std::vector<std::string>{"fern", "trex"}));
  ASSERT_NE(ModelLibrary::Find("trex"), nullptr);
  EXPECT_EQ(ModelLibrary::Find("trex")->parts[0].mesh, "capsule");

  ASSERT_TRUE(ModelLibrary::Register("trex", OnePart("sphere", {0.0f, 1.0f, 0.0f})));
  EXPECT_EQ(ModelLibrary::Find("trex")->parts[0].mesh, "sphere");
  ModelLibrary::Unregister("fern");
  ModelLibrary::Unregister("neverThere");
  EXPECT_EQ(ModelLibrary::Find("fern"), nullptr);
  // The four moves are two additions, one replacement and the removal of fern; removing a name
  // that was not registered does not count.
  EXPECT_EQ(ModelLibrary::revision(), start + 4);
}

TEST_F(ModelLibraryTest, RefusesNamesAndPartsItCannotDraw) {
  ASSERT_TRUE(ModelLibrary::Register("trex", OnePart("capsule")));
  const auto revision = ModelLibrary::revision();
  EXPECT_FALSE(ModelLibrary::Register("box", OnePart("sphere"))) << "a primitive's name";
  EXPECT_FALSE(ModelLibrary::Register("", OnePart("sphere")));
  EXPECT_FALSE(ModelLibrary::Register("herd", OnePart("trex"))) << "models do not nest";
  EXPECT_FALSE(ModelLibrary::Register("trex", OnePart("teapot")));
  EXPECT_EQ(ModelLibrary::Find("trex")->parts[0].mesh, "capsule") << "a refused model leaves the old one";
  EXPECT_EQ(ModelLibrary::revision(), revision);
}

TEST_F(ModelLibraryTest, PartMatrixScalesThenTurnsThenMoves) {
  const ModelPart part{.mesh = "box",
                       .position = {1.0f, 2.0f, 3.0f},
                       .rotation = EulerToQuat({0.0f, 90.0f, 0.0f}),
                       .scale = {2.0f, 1.0f, 1.0f}};
  // The w of 1 lets the move apply. Turning before scaling would give z = 2.5 instead of 2, as the
  // stretch is along X only.
  const Vec3 p = Vec3(part.LocalMatrix() * Vec4(0.5f, 0.0f, 0.0f, 1.0f));
  // (0.5, 0, 0) scaled to (1, 0, 0), yawed 90 degrees to (0, 0, -1), then moved.
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
