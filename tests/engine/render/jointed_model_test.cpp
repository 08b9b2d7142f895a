/*
 * Builds a small model of three nested joints into a scene and checks the game objects that come
 * out. Each joint becomes an object placed at its pivot under its parent joint, and a joint with
 * parts gets a renderer whose mesh name leads to its own model in the shared ModelLibrary. Turning
 * one object must then move the joints below it and leave those above alone.
 */
#include "engine/render/jointed_model.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"

namespace {

using engine::GameObject;
using engine::ModelPart;
using engine::Vec3;

// The library is static and outlives each test, so it is emptied on both sides to keep one test's
// models from being found by another.
class JointedModelTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ModelLibrary::Clear(); }
  void TearDown() override { engine::ModelLibrary::Clear(); }
  engine::Scene scene;
};

// A body, a neck turning at (0, 2, 1) and a jaw hinged at (0, 2, 2) below it; a ball at
// (0, 2.5, 3) on the jaw, written where it stands in the whole model.
engine::JointedModel Critter() {
  engine::JointedModel m("critter");
  m.AddJoint("Body", "", {0, 1, 0});
  m.AddJoint("Head", "Body", {0, 2, 1});
  m.AddJoint("Jaw", "Head", {0, 2, 2});
  m.Add("Body", ModelPart{.mesh = "box", .position = {0, 1, 0}, .scale = Vec3(2.0f)});
  m.Add("Jaw",
        ModelPart{.mesh = "sphere", .position = {0, 2.5f, 3}, .scale = Vec3(0.5f), .color = engine::Color::Black()});
  return m;
}

TEST_F(JointedModelTest, JointsNestAtTheirPivotsAndEachDrawsItsOwnParts) {
  GameObject* exhibit = scene.CreateObject("Exhibit");
  exhibit->transform()->SetPosition({10, 0, 0});
  GameObject* body = Critter().Build(scene, exhibit, engine::Color::FromBytes(90, 120, 60));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->parent(), exhibit);
  GameObject* head = body->Find("Head");
  ASSERT_NE(head, nullptr);
  GameObject* jaw = head->Find("Jaw");
  ASSERT_NE(jaw, nullptr);
  // Pivots are given in whole-model coordinates, so the local position is the difference: (0, 2,
  // 1) - (0, 1, 0).
  EXPECT_EQ(head->transform()->localPosition(), Vec3(0, 1, 1)) << "its pivot, from its parent's";
  EXPECT_EQ(jaw->transform()->position(), Vec3(10, 2, 2));

  EXPECT_EQ(head->GetComponent<engine::MeshRenderer>(), nullptr) << "a joint without parts draws nothing";
  auto* jawMesh = jaw->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(jawMesh, nullptr);
  EXPECT_EQ(jawMesh->mesh(), "critter.Jaw");
  EXPECT_EQ(body->GetComponent<engine::MeshRenderer>()->color(), engine::Color::FromBytes(90, 120, 60));
  const engine::Model* model = engine::ModelLibrary::Find("critter.Jaw");
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->parts.size(), 1u);
  // The stored part is relative to the jaw's pivot, (0, 0.5, 1), and the jaw's world position (10,
  // 2, 2) brings it back to its place, shifted by the exhibit's 10.
  EXPECT_EQ(jaw->transform()->TransformPoint(model->parts[0].position), Vec3(10, 2.5f, 3))
      << "at rest, each part stands where the whole model has it";
}

TEST_F(JointedModelTest, TurningAJointCarriesEverythingBelowIt) {
  GameObject* body = Critter().Build(scene, nullptr);
  GameObject* head = body->Find("Head");
  head->transform()->SetLocalEulerAngles({90, 0, 0});  // pitch the head down about the neck
  const Vec3 jaw = body->Find("Head/Jaw")->transform()->position();
  // The jaw sits (0, 0, 1) from the neck; a 90 degree pitch turns that into (0, -1, 0), and from
  // the neck at (0, 2, 1) it reaches (0, 1, 1).
  EXPECT_NEAR(jaw.x, 0.0f, 1e-5f);
  EXPECT_NEAR(jaw.y, 1.0f, 1e-5f) << "the jaw swings down about the neck, 1 below it";
  EXPECT_NEAR(jaw.z, 1.0f, 1e-5f);
  EXPECT_EQ(body->transform()->position(), Vec3(0, 1, 0)) << "the body stays";
}

}  // namespace
