// Line renderers, mesh renderers and world-space text labels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_label_3d.h"

namespace engine {
namespace {

// Each component may be off by 1e-5, because values that went through a rotation or a matrix carry
// rounding that exact equality would reject.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
  Scene scene;
  auto* line = scene.CreateObject("Stroke")->AddComponent<LineRenderer>();
  line->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  line->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  line->transform()->SetLocalScale(Vec3(2.0f));
  line->SetPositions({Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)});

  // The object has already been moved, turned and doubled in size, yet the point comes back
  // exactly as it was given.
  ExpectNear(line->WorldPositions()[1], {0.0f, 0.0f, 1.0f});  // world space by default
  line->SetUseWorldSpace(false);
  const std::vector<Vec3> world = line->WorldPositions();
  // The local origin has nothing to scale or turn, so it lands on the object's position.
  ExpectNear(world[0], {0.0f, 1.0f, 0.0f});
  // Scale comes first, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0)
  // and rises to (2, 1, 0).
  ExpectNear(world[1], {2.0f, 1.0f, 0.0f});  // yaw 90 turns +Z to +X
}

TEST(LineRenderer, PositionCountResizesAndBadIndicesAreHarmless) {
  Scene scene;
  auto* line = scene.CreateObject("Guide")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(2, {1.0f, 2.0f, 3.0f});
  // Index 3 is one past the last of three points. The write must neither land nor grow the line,
  // which the count of 3 confirms.
  line->SetPosition(3, {9.0f, 9.0f, 9.0f});
  EXPECT_EQ(line->positionCount(), 3);
  ExpectNear(line->GetPosition(2), {1.0f, 2.0f, 3.0f});
  // Reading outside the line gives the zero vector.
  ExpectNear(line->GetPosition(-1), Vec3(0.0f));
  line->SetPositionCount(1);
  EXPECT_EQ(line->positionCount(), 1);
  // A negative count is taken as zero and empties the line.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

// A stroke kept in a rock's frame: moving, turning or squashing the rock carries the points
// and keeps each normal normal to the surface it was painted on.
TEST(LineRenderer, LocalPointsAndNormalsFollowTheObject) {
  Scene scene;
  auto* line = scene.CreateObject("Rock")->AddComponent<LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetAlignment(LineAlignment::Surface);
  // On a slope of the rock's surface: the plane x + y = 1 (normal (1, 1, 0)).
  const Vec3 a{0.0f, 1.0f, 0.0f}, b{1.0f, 0.0f, 0.5f};
  // The normals go in with length sqrt(2); WorldPoints hands them back at unit length, even before
  // the object has moved.
  line->AddPosition(a, {1.0f, 1.0f, 0.0f});
  line->AddPosition(b, {1.0f, 1.0f, 0.0f});

  std::vector<Vec3> points, normals;
  line->WorldPoints(points, normals);
  ExpectNear(points[1], b);
  ExpectNear(normals[0], glm::normalize(Vec3(1.0f, 1.0f, 0.0f)));

  line->transform()->SetPosition({0.0f, 2.0f, 0.0f});
  line->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  // Only an uneven scale tells a normal from a direction. Scaled like a point, (1, 1, 0) becomes
  // (2, 1, 0), whose dot product with the scaled slope direction (2, -1, 0) is 3. Dividing by the
  // scale instead gives (0.5, 1, 0) and a dot product of 0.
  line->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
  // The same vectors are passed again still holding the first results, so the call has to replace
  // their contents; appended points would leave the old ones at index 0.
  line->WorldPoints(points, normals);
  const Mat4 m = line->transform()->LocalToWorldMatrix();
  ExpectNear(points[0], Vec3(m * Vec4(a, 1.0f)));
  ExpectNear(points[1], Vec3(m * Vec4(b, 1.0f)));
  // This check does not lean on the matrix: a has no x or z, so scale and yaw leave it alone and
  // only its height changes, 1 + 2 = 3.
  ExpectNear(points[0], {0.0f, 3.0f, 0.0f});
  // Still normal to the slope after the uneven scale: square to every direction in it.
  const Vec3 inSlope[] = {Vec3(m * Vec4(1.0f, -1.0f, 0.0f, 0.0f)), Vec3(m * Vec4(0.0f, 0.0f, 1.0f, 0.0f))};
  // The directions were transformed with w = 0, so the object's position has no part in them.
  for (const Vec3& d : inSlope) EXPECT_NEAR(glm::dot(normals[0], d), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(normals[1]), 1.0f, 1e-5f);
  EXPECT_EQ(line->positions()[0], a) << "kept in the rock's frame";
}

TEST(LineRenderer, EveryPointHasANormal) {
  Scene scene;
  auto* line = scene.CreateObject("Stroke")->AddComponent<LineRenderer>();
  line->AddPosition(Vec3(1.0f), {0.0f, 0.0f, -1.0f});
  // Growing from one point to three keeps the first normal and gives the new points kUp. Point 1
  // still has it at the end, since its SetPosition names no normal.
  line->SetPositionCount(3);
  line->SetPosition(1, Vec3(2.0f));
  line->SetPosition(2, Vec3(3.0f), {1.0f, 0.0f, 0.0f});
  line->SetPosition(0, Vec3(4.0f));
  ASSERT_EQ(line->normals().size(), 3u);
  ExpectNear(line->GetNormal(0), {0.0f, 0.0f, -1.0f});  // moving a point keeps its normal
  ExpectNear(line->GetNormal(1), kUp);
  ExpectNear(line->GetNormal(2), {1.0f, 0.0f, 0.0f});
  // Replacing all the positions also discards the normals set above, rather than keeping them by
  // index.
  line->SetPositions({Vec3(0.0f), Vec3(1.0f)});
  EXPECT_EQ(line->normals(), (std::vector<Vec3>{kUp, kUp}));
  line->SetPositionCount(0);
  EXPECT_TRUE(line->normals().empty());
}

// A painter's stroke: reserved once, then grown point by point, emptied and grown again,
// both ways a stroke is grown; its memory never moves.
TEST(LineRenderer, GrowingWithinTheReservedRoomAllocatesNothing) {
  Scene scene;
  auto* line = scene.CreateObject("Stroke")->AddComponent<LineRenderer>();
  line->Reserve(512);
  ASSERT_GE(line->capacity(), 512);
  // Both addresses are taken after Reserve and before the first point, so a reallocation at any
  // later step would show as a different address.
  const Vec3* points = line->positions().data();
  const Vec3* normals = line->normals().data();
  // The second round shows that emptying the line keeps its storage.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 256; ++i) line->AddPosition(Vec3(static_cast<float>(i), 0.0f, 0.0f), kUp);
    // The second half grows by count and then fills the new slot. The last step asks for exactly
    // 512 points, the full reserved room.
    for (int i = 256; i < 512; ++i) {
      line->SetPositionCount(i + 1);
      line->SetPosition(i, Vec3(static_cast<float>(i), 0.0f, 0.0f), kUp);
    }
    EXPECT_EQ(line->positionCount(), 512);
    line->SetPositionCount(0);  // the delete button
  }
  EXPECT_EQ(line->positions().data(), points);
  EXPECT_EQ(line->normals().data(), normals);
  EXPECT_GE(line->capacity(), 512);
}

TEST(MeshRenderer, VisibleOnlyWhenEnabledOnAnActiveObject) {
  Scene scene;
  GameObject* diorama = scene.CreateObject("Diorama");
  auto* rock = scene.CreateObject("Rock", diorama)->AddComponent<MeshRenderer>(std::string(MeshRenderer::kSphere));
  EXPECT_EQ(rock->renderQueue(), 2000);
  EXPECT_FALSE(rock->depthOnly());
  scene.Load();
  EXPECT_TRUE(rock->visible());
  rock->SetEnabled(false);
  EXPECT_FALSE(rock->visible());
  rock->SetEnabled(true);
  // The rock's own component was enabled again just before, so only the inactive parent can be
  // hiding it.
  diorama->SetActive(false);
  EXPECT_FALSE(rock->visible());
  EXPECT_TRUE(MeshRenderer::IsPrimitive(rock->mesh()));
  EXPECT_FALSE(MeshRenderer::IsPrimitive("trex"));
}

TEST(TextLabel3D, SharesTheScreenLabelsMarkup) {
  Scene scene;
  auto* label = scene.CreateObject("Name")->AddComponent<TextLabel3D>();
  label->SetText("<color=#00FF00>¡Rex</color>ito!");
  label->SetMaxVisibleCharacters(5);
  // Tags are not counted and the limit of 5 does not lower the total: "¡Rex" and "ito!" have four
  // characters each, with the two-byte "¡" counted once.
  EXPECT_EQ(label->VisibleCharacterCount(), 8);
  EXPECT_EQ(label->DisplayedText(), "¡Rexi");
  // The cut falls inside the second run: four characters fill the green one, leaving room for a
  // single "i".
  const std::vector<TextRun> runs = label->Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "¡Rex");
  EXPECT_EQ(runs[0].color, Color(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(runs[1].text, "i");
}

TEST(TextLabel3D, BillboardsTurnWithTheCamera) {
  Scene scene;
  auto* label = scene.CreateObject("Score")->AddComponent<TextLabel3D>();
  auto* camera = scene.CreateObject("Cam")->AddComponent<Camera>();
  camera->transform()->SetEulerAngles({15.0f, 200.0f, 0.0f});
  label->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
  // The label takes the camera's whole rotation, so its forward points the same way as the
  // camera's, not back at it, and its own 45 degree yaw is ignored.
  const Quat facing = label->DisplayRotation(camera);
  ExpectNear(facing * kForward, camera->transform()->forward());
  ExpectNear(facing * kUp, camera->transform()->up());
  label->SetBillboard(false);
  ExpectNear(label->DisplayRotation(camera) * kForward, label->transform()->forward());
  label->SetBillboard(true);
  // Billboarding is on again here, but with no camera to copy the label falls back to its own
  // rotation.
  ExpectNear(label->DisplayRotation(nullptr) * kForward, label->transform()->forward());
}

}  // namespace
}  // namespace engine
