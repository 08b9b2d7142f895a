/*
 * Checks the camera's mapping between world points, rays and screen pixels, its projection
 * matrices, its field of view on narrow screens, and which camera counts as the main one. The
 * geometry tests mostly go round a loop: a pixel becomes a ray, a point along that ray is
 * projected back, and the result must match the pixel. Screen coordinates start at the bottom left
 * with y growing upwards, and z holds depth along the view. Every test builds its own scene and
 * loads it before asking the camera for geometry.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace engine {
namespace {

// Compares each axis with EXPECT rather than ASSERT, so one failure still reports the other axes,
// labelled with the text in what.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

// A camera somewhere off the origin, turned on all three axes so that no axis mix-up
// goes unseen.
struct CameraFixture {
  // Must be declared before camera, whose initializer creates its object in this scene.
  Scene scene;
  Camera* camera = scene.CreateObject("ARCamera")->AddComponent<Camera>();

  CameraFixture() {
    camera->transform()->SetPosition({1.0f, 2.0f, -3.0f});
    camera->transform()->SetEulerAngles({20.0f, 35.0f, 10.0f});
    camera->SetScreenSize(1280, 720);
    scene.Load();
  }
};

TEST(Camera, CentrePixelLooksAlongForward) {
  CameraFixture f;
  const Ray ray = f.camera->ScreenPointToRay({640.0f, 360.0f});
  const Transform* t = f.camera->transform();
  ExpectNear(ray.direction, t->forward(), 1e-5f, "direction");
  // Rays start on the near plane, not at the camera's position, so the centre ray's origin lies
  // nearClipPlane() ahead along forward.
  ExpectNear(ray.origin, t->position() + t->forward() * f.camera->nearClipPlane(), 1e-5f, "origin");
}

TEST(Camera, RaysAndScreenPointsAreInverses) {
  CameraFixture f;
  // Two opposite corners, points off centre, the centre itself and a fractional pixel, since
  // pixels are not rounded to whole numbers.
  const Vec2 pixels[] = {{0, 0}, {1280, 720}, {100, 650}, {1100, 40}, {640, 360}, {321.5f, 123.25f}};
  for (float distance : {0.5f, 2.0f, 40.0f}) {
    for (Vec2 px : pixels) {
      const Ray ray = f.camera->ScreenPointToRay(px);
      const Vec3 seen = f.camera->WorldToScreenPoint(ray.GetPoint(distance));
      const std::string what = std::to_string(px.x) + "," + std::to_string(px.y);
      EXPECT_NEAR(seen.x, px.x, 1e-2f) << what;
      EXPECT_NEAR(seen.y, px.y, 1e-2f) << what;
      // The ray already starts on the near plane, so any positive distance along it ends up deeper
      // than that plane.
      EXPECT_GT(seen.z, f.camera->nearClipPlane()) << what;
    }
  }
}

TEST(Camera, ScreenAxesFollowTheCamera) {
  Scene scene;
  Camera* camera = scene.CreateObject("Cam")->AddComponent<Camera>();
  scene.Load();
  // At the origin looking along +Z: right of the view is right on screen, up is up, and
  // depth is the distance along the view.
  const Vec3 ahead = camera->WorldToScreenPoint({0.0f, 0.0f, 5.0f});
  const Vec3 right = camera->WorldToScreenPoint({1.0f, 0.0f, 5.0f});
  const Vec3 up = camera->WorldToScreenPoint({0.0f, 1.0f, 5.0f});
  // With no size set, the screen is 1280 by 720, so a point on the axis lands at its middle, 640
  // by 360, with its distance 5 as depth.
  ExpectNear(ahead, {640.0f, 360.0f, 5.0f}, 1e-3f, "ahead");
  EXPECT_GT(right.x, 640.0f);
  EXPECT_NEAR(right.y, 360.0f, 1e-3f);
  EXPECT_GT(up.y, 360.0f);
  EXPECT_NEAR(up.x, 640.0f, 1e-3f);
  // The top edge of the screen is half the vertical field of view above the axis.
  const float top = 5.0f * std::tan(glm::radians(30.0f));
  // The default view is 60 degrees high, so at depth 5 the top edge is 5 * tan(30), about 2.89 up,
  // and maps to y = 720.
  EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, top, 5.0f}).y, 720.0f, 1e-2f);
  EXPECT_LT(camera->WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f) << "behind the camera";
}

TEST(Camera, OpenGlMatricesProjectLikeTheScreenMapping) {
  CameraFixture f;
  const Mat4 glViewProjection = f.camera->GlViewProjection();
  const Mat4 ours = f.camera->ProjectionMatrix() * f.camera->ViewMatrix();
  for (Vec2 px : {Vec2(10, 20), Vec2(640, 360), Vec2(1200, 700)}) {
    for (float distance : {0.2f, 5.0f, 500.0f}) {
      const Vec3 world = f.camera->ScreenPointToRay(px).GetPoint(distance);
      const Vec4 clip = glViewProjection * Vec4(world, 1.0f);
      const Vec3 ndc = Vec3(clip) / clip.w;
      const std::string what = std::to_string(px.x) + "," + std::to_string(px.y);
      // Undoes the -1 to 1 range with half the screen size: pixel x = 10 has ndc.x of about
      // -0.984, and (-0.984 + 1) * 640 gives 10 again.
      EXPECT_NEAR((ndc.x + 1.0f) * 640.0f, px.x, 1e-2f) << what;
      EXPECT_NEAR((ndc.y + 1.0f) * 360.0f, px.y, 1e-2f) << what;
      EXPECT_GT(ndc.z, -1.0f) << what;
      EXPECT_LT(ndc.z, 1.0f) << what;
      const Vec4 ourClip = ours * Vec4(world, 1.0f);
      // Compared after dividing by w, because clip vectors that differ only by a scale describe
      // the same point.
      ExpectNear(Vec3(ourClip) / ourClip.w, ndc, 1e-4f, what + " ours");
    }
  }
  // Nearer points get smaller depth, as the depth test expects.
  const Ray ray = f.camera->ScreenPointToRay({640.0f, 360.0f});
  const Vec4 nearClip = glViewProjection * Vec4(ray.GetPoint(1.0f), 1.0f);
  const Vec4 farClip = glViewProjection * Vec4(ray.GetPoint(10.0f), 1.0f);
  EXPECT_LT(nearClip.z / nearClip.w, farClip.z / farClip.w);
}

TEST(Camera, AspectFollowsTheScreenUnlessSetOwn) {
  Scene scene;
  Camera* camera = scene.CreateObject("Cam")->AddComponent<Camera>();
  scene.Load();
  EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
  scene.screen().SetSize(1080, 1920);
  scene.screen().SetSize(0, 500);  // ignored
  // The zero width left the previous size whole; the 500 was not taken on its own either.
  EXPECT_EQ(camera->screenWidth(), 1080);
  EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
  // The centre pixel of the new screen still looks straight ahead.
  ExpectNear(camera->ScreenPointToRay({540.0f, 960.0f}).direction, kForward, 1e-5f, "portrait centre");
  // A size set on the camera itself takes precedence over the scene's screen, until a size of zero
  // by zero drops it and the 1080 by 1920 screen applies again.
  camera->SetScreenSize(800, 600);
  EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
  camera->SetScreenSize(0, 0);
  EXPECT_EQ(camera->screenHeight(), 1920);
}

// A landscape screen keeps the vertical field of view; one too narrow to see the minimum
// across widens vertically until it does, and the edge pixels' rays agree with it.
TEST(Camera, NarrowScreensWidenTheViewToTheMinimumAcross) {
  struct Case {
    int width, height;
    float minAcross;
    float vertical;  // degrees in effect
  };
  // Half the minimum, 32 degrees, is scaled through its tangent by height over width: atan(0.625 *
  // 1.778) is about 48, so the view becomes about 96 degrees high.
  const float portrait = glm::degrees(2.0f * std::atan(std::tan(glm::radians(32.0f)) * 1280.0f / 720.0f));
  // The wide screen already sees about 91 degrees across, so 60 stands; the square one sees only
  // 60 and widens to 64; a minimum of 0 turns widening off.
  for (const Case c : {Case{1280, 720, 64.0f, 60.0f}, Case{720, 720, 64.0f, 64.0f}, Case{720, 1280, 64.0f, portrait},
                       Case{720, 1280, 0.0f, 60.0f}}) {
    Scene scene;
    Camera* camera = scene.CreateObject("Cam")->AddComponent<Camera>();
    camera->SetMinHorizontalFieldOfView(c.minAcross);
    camera->SetScreenSize(c.width, c.height);
    scene.Load();
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    // fieldOfView() keeps the configured angle; only verticalFieldOfView() reports the widened
    // one.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f) << what;
    EXPECT_NEAR(camera->verticalFieldOfView(), c.vertical, 1e-3f) << what;
    const Vec3 top = camera->ScreenPointToRay({c.width * 0.5f, static_cast<float>(c.height)}).direction;
    // The camera is unturned, so atan2 of y and z gives half the view's height, hence the
    // doubling.
    EXPECT_NEAR(glm::degrees(std::atan2(top.y, top.z)) * 2.0f, c.vertical, 1e-2f) << what;
    const Vec3 side = camera->ScreenPointToRay({static_cast<float>(c.width), c.height * 0.5f}).direction;
    // For the case with no minimum, the floor of 1 degree still demands a view that opens
    // sideways.
    EXPECT_GE(glm::degrees(std::atan2(side.x, side.z)) * 2.0f, std::max(c.minAcross, 1.0f) - 1e-2f) << what;
  }
}

TEST(Camera, MainIsTheLatestEnabledMainCamera) {
  Scene scene;
  Camera* ar = scene.CreateObject("ARCamera")->AddComponent<Camera>();
  Camera* menu = scene.CreateObject("MenuCamera")->AddComponent<Camera>();
  Camera* minimap = scene.CreateObject("Minimap")->AddComponent<Camera>();
  ar->SetIsMain(true);
  menu->SetIsMain(true);
  EXPECT_EQ(Camera::main(), nullptr) << "nothing is enabled before the scene loads";
  scene.Load();
  EXPECT_EQ(Camera::main(), menu);
  menu->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), ar);
  ar->SetIsMain(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Minimap has been enabled since the load, so marking it main is enough.
  minimap->SetIsMain(true);
  EXPECT_EQ(Camera::main(), minimap);
  menu->gameObject()->SetActive(true);
  // Menu kept its main mark while inactive. It wins over minimap, which was created later, so
  // coming back into effect last is what counts, not creation order.
  EXPECT_EQ(Camera::main(), menu);
}

TEST(Camera, MainIsClearedWhenTheSceneGoes) {
  {
    Scene scene;
    scene.CreateObject("Cam")->AddComponent<Camera>()->SetIsMain(true);
    scene.Load();
    // Without this check the final one would also pass if no camera had ever become main.
    ASSERT_NE(Camera::main(), nullptr);
  }
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
