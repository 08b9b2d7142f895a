// The AR presentation aids, each on a small scene of its own.

#include "shell/presentation_aids.h"
#include "engine/core/game_object.h"
#include "engine/platform/ar_tracker.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/game_world.h"
#include "shell/debug_manager.h"
#include "tests/support/scene_fixture.h"

namespace shell_test {
namespace {

using namespace woolisaurs;

// Each test builds a few objects in the fixture's scene, calls Load() to bring their components to
// life, and reads the result back from a renderer, tracker, transform or label. Where a component
// works from its start or frame update, Step() must run before the check. Several tests first put
// a wrong value in place, so that the expected one can only have come from the component. The last
// test needs no scene and checks the text formatting alone.
class Aids : public testing_support::SceneFixture {
 protected:
  // The debug label pointer is process-wide, so one left by an earlier test's scene must be
  // cleared before this scene is used.
  void SetUp() override { ResetProcessState(); }
};

TEST_F(Aids, MaskedDrawsEveryPartAfterTheMaskEachTimeItIsEnabled) {
  // extraLayers is assigned after the component is added but before Load(), so the queue must be
  // worked out later than AddComponent: 3002 for the first model, 3004 for the second.
  for (int extra : {0, 2}) {
    engine::GameObject* model = scene.CreateObject("Model" + std::to_string(extra));
    model->AddComponent<engine::MeshRenderer>("box");
    scene.CreateObject("Part", model)->AddComponent<engine::MeshRenderer>("sphere");
    model->AddComponent<Masked>()->extraLayers = extra;
  }
  scene.Load();
  for (int extra : {0, 2}) {
    engine::GameObject* model = scene.Find("Model" + std::to_string(extra));
    for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      EXPECT_EQ(r->renderQueue(), 3002 + extra);
      // Spoils the queue so that the check after re-enabling cannot pass on the value left from
      // loading.
      r->SetRenderQueue(2000);
    }
    // No Step() follows the toggle: the queue must be back as soon as SetActive(true) returns.
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_EQ(model->GetComponent<engine::MeshRenderer>()->renderQueue(), 3002 + extra);
  }
}

TEST_F(Aids, MaskedSkinnedSetsTheQueueOnceAtStart) {
  engine::GameObject* model = scene.CreateObject("Skinned");
  auto* r = model->AddComponent<engine::MeshRenderer>("capsule");
  model->AddComponent<MaskedSkinned>();
  scene.Load();
  Step();
  EXPECT_EQ(r->renderQueue(), 3002);
  r->SetRenderQueue(2000);
  model->SetActive(false);
  model->SetActive(true);
  // Gives a start that wrongly ran twice the chance to show itself; 2000 surviving proves it did
  // not.
  Step();
  EXPECT_EQ(r->renderQueue(), 2000);
}

TEST_F(Aids, CameraFocusReturnsToContinuousAutoAfterAPause) {
  // A local dies before the fixture's scene does, so the controller that points at it has to be
  // destroyed inside the test.
  engine::ArTracker tracker;
  engine::GameObject* focus = scene.CreateObject("Focus");
  focus->AddComponent<CameraFocusController>()->tracker = &tracker;
  scene.Load();
  // Lets the controller start listening; the report below would otherwise come too early for it.
  Step();
  tracker.SetCameraMode(engine::CameraMode::QualityOptimized);
  tracker.ReportServiceStarted();
  EXPECT_EQ(tracker.focusMode(), engine::FocusMode::ContinuousAuto);
  EXPECT_EQ(tracker.cameraMode(), engine::CameraMode::Default);

  tracker.SetFocusMode(engine::FocusMode::Normal);  // what the device does in the background
  tracker.ReportServicePaused(true);
  // Pausing alone must change nothing; only the resume restores the focus.
  EXPECT_EQ(tracker.focusMode(), engine::FocusMode::Normal);
  tracker.ReportServicePaused(false);
  EXPECT_EQ(tracker.focusMode(), engine::FocusMode::ContinuousAuto);
  scene.Destroy(focus);  // unsubscribes while the tracker still exists
  Step();
}

// A backend may report its start before the scene's first frame, when the controller is not
// listening yet (the desktop does); the controller must still set the modes.
TEST_F(Aids, CameraFocusSetsItsModesForAServiceStartedBeforeItListened) {
  engine::ArTracker tracker;
  tracker.SetCameraMode(engine::CameraMode::QualityOptimized);
  tracker.ReportServiceStarted();
  engine::GameObject* focus = scene.CreateObject("Focus");
  focus->AddComponent<CameraFocusController>()->tracker = &tracker;
  scene.Load();
  // No second start is reported, so the modes can only come from the controller looking at the
  // tracker's state itself.
  Step();
  EXPECT_EQ(tracker.focusMode(), engine::FocusMode::ContinuousAuto);
  EXPECT_EQ(tracker.cameraMode(), engine::CameraMode::Default);
  scene.Destroy(focus);
  Step();
}

TEST_F(Aids, LookCameraFacesTheCameraWithWorldUpKept) {
  engine::GameObject* cam = scene.CreateObject("Camera");
  // Height as well as sideways offset makes the sign tilt and turn, which gives the roll check
  // below something to catch.
  cam->transform()->SetPosition({3.0f, 2.0f, -4.0f});
  cam->AddComponent<engine::Camera>()->SetIsMain(true);
  engine::GameObject* sign = scene.CreateObject("Sign");
  sign->AddComponent<LookCamera>();
  scene.Load();
  Step(2);
  const engine::Vec3 toCamera = glm::normalize(cam->transform()->position() - sign->transform()->position());
  EXPECT_NEAR(glm::dot(sign->transform()->forward(), toCamera), 1.0f, 1e-4f);
  EXPECT_NEAR(sign->transform()->right().y, 0.0f, 1e-4f);  // no roll
}

TEST_F(Aids, DebugLabelShowsPositionsAndIsSilentWithoutOne) {
  DebugManager::SetTextValue("sin etiqueta");  // before any label started: nothing happens

  engine::GameObject* labelObject = scene.CreateObject("DebugLabel");
  auto* text = labelObject->AddComponent<engine::UiText>();
  labelObject->AddComponent<DebugManager>();
  engine::GameObject* parent = scene.CreateObject("Parent");
  parent->transform()->SetPosition({1.0f, 0.0f, 0.0f});
  engine::GameObject* dino = scene.CreateObject("Dino", parent);
  dino->transform()->SetLocalPosition({0.04f, 1.5f, -2.26f});
  dino->AddComponent<ShowPosition>();
  scene.Load();
  Step();
  EXPECT_EQ(text->text(), "Pos: (1.0, 1.5, -2.3) , local: (0.0, 1.5, -2.3)");

  // Both components write to the same label, so the first is silenced before the second is added.
  dino->GetComponent<ShowPosition>()->SetEnabled(false);
  dino->AddComponent<FreezedDinoPos>();
  Step(2);
  EXPECT_EQ(text->text(), "(1.0, 1.5, -2.3)");
}

// Small negative coordinates round to zero and print as 0.0, never -0.0; larger ones keep
// their sign.
TEST(PositionText, RoundsToOneDecimalWithoutANegativeZero) {
  // -0.049 lies just inside the half step of 0.05 and loses its sign, while -0.06 lies outside it
  // and becomes -0.1.
  const struct {
    engine::Vec3 position;
    const char* text;
  } cases[] = {
      {{-0.0f, -0.04f, -0.049f}, "(0.0, 0.0, 0.0)"},
      {{-0.06f, 0.04f, -2.26f}, "(-0.1, 0.0, -2.3)"},
      {{-1234.56f, 0.0f, 1.06f}, "(-1234.6, 0.0, 1.1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(PositionText(c.position), c.text);
}

}  // namespace
}  // namespace shell_test
