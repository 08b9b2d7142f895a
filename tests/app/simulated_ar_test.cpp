// The desktop's simulated AR: when the printed target counts as seen, and what the
// tracker is told as the device moves, the player forces it, or the window loses focus.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/simulated_ar.h"
#include "engine/core/game_object.h"
#include "engine/platform/ar_tracker.h"
#include "engine/render/camera.h"
#include "game/game_world.h"
#include "shell/button_3d.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using woolisaurs::desktop::DevicePose;
using woolisaurs::desktop::SimulatedAr;

class SimulatedArTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    camera = scene.CreateObject("ARCamera")->AddComponent<engine::Camera>();
    camera->SetScreenSize(1280, 720);
    camera->SetClipPlanes(0.01f, 50.0f);
    listening[0] = tracker.OnTargetFound([this] { told.push_back("found"); });
    listening[1] = tracker.OnTargetLost([this] { told.push_back("lost"); });
    listening[2] = tracker.OnServiceStarted([this] { told.push_back("started"); });
    listening[3] = tracker.OnServicePaused([this](bool paused) { told.push_back(paused ? "paused" : "resumed"); });
    scene.Load();
  }
  // Real frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ar.Update(*camera, testing_support::kFrame);
  }

  engine::ArTracker tracker;
  engine::ArTracker::Subscription listening[4];
  SimulatedAr ar{tracker, {0.3f, 0.2f}};
  engine::Camera* camera = nullptr;
  std::vector<std::string> told;
};

TEST_F(SimulatedArTest, TargetInViewIsFoundAfterSettlingAndLostWhenTheDeviceLooksAway) {
  Frames(1);
  EXPECT_EQ(told, std::vector<std::string>{"started"});
  EXPECT_TRUE(ar.Sees(*camera));
  Frames(13);  // a quarter of a second to lock on
  EXPECT_EQ(told, (std::vector<std::string>{"started"}));
  Frames(2);
  EXPECT_EQ(told, (std::vector<std::string>{"started", "found"}));

  ar.Zoom(0.1f);  // so close that the corners leave the screen
  Frames(20);
  EXPECT_EQ(told.back(), "lost");
}

TEST_F(SimulatedArTest, SeenOnlyFromAboveWithinTheViewAngle) {
  struct Case {
    float elevation;
    float distance;
    bool seen;
  };
  for (const Case c :
       {Case{37.0f, 0.52f, true}, Case{85.0f, 0.6f, true}, Case{15.0f, 1.0f, false}, Case{30.0f, 0.2f, false}}) {
    ar.SetPose(DevicePose{.yaw = 40.0f, .elevation = c.elevation, .distance = c.distance});
    Frames(1);
    EXPECT_EQ(ar.Sees(*camera), c.seen) << "elevation " << c.elevation << " distance " << c.distance;
  }
}

TEST_F(SimulatedArTest, ForcingActsAtOnceAndFocusPausesTheService) {
  ar.SetPose(DevicePose{.elevation = 10.0f});  // not seen
  Frames(30);
  ar.CycleMode();  // forced found
  Frames(1);
  EXPECT_EQ(told, (std::vector<std::string>{"started", "found"}));
  ar.CycleMode();  // forced lost
  Frames(1);
  EXPECT_EQ(told.back(), "lost");
  ar.CycleMode();  // automatic again
  ar.SetPose(DevicePose{});
  Frames(30);
  EXPECT_EQ(told.back(), "found");

  ar.SetFocused(false);
  Frames(30);
  EXPECT_EQ(told, (std::vector<std::string>{"started", "found", "lost", "found", "paused", "lost"}));
  ar.SetFocused(true);
  Frames(30);
  EXPECT_EQ(told.back(), "found");
  EXPECT_EQ(told[told.size() - 2], "resumed");
}

// What the window's status overlay and the console say follows what the tracker was told,
// not what the camera happens to see before it settles.
TEST_F(SimulatedArTest, StatusAndConsoleFollowTheModeAndTheReports) {
  std::vector<std::string> console;
  ar.SetConsole([&console](std::string_view line) { console.emplace_back(line); });
  Frames(1);
  EXPECT_EQ(ar.StatusLines(), (std::vector<std::string>{"Rastreo (T): automático", "Imagen: perdida"}));
  Frames(15);
  EXPECT_EQ(ar.StatusLines()[1], "Imagen: encontrada");
  ar.CycleMode();
  ar.CycleMode();  // always lost
  Frames(1);
  EXPECT_EQ(ar.StatusLines(), (std::vector<std::string>{"Rastreo (T): siempre perdida", "Imagen: perdida"}));
  ar.SetFocused(false);
  EXPECT_EQ(ar.StatusLines()[1], "Imagen: perdida (ventana sin foco)");
  EXPECT_EQ(console,
            (std::vector<std::string>{"simulated tracker: tracking found", "simulated tracker: mode always found",
                                      "simulated tracker: mode always lost", "simulated tracker: tracking lost"}));
}

}  // namespace

// From where a player first holds the device, the game's own camera takes in the whole
// printed target and every menu button, on a landscape screen and on a tall portrait one.
TEST(SimulatedArRestView, FramesTheDioramaOnEveryShapeOfScreen) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{900, 600}, std::pair{720, 1280},
                                     std::pair{1080, 2400}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    testing_support::TempDir data;
    woolisaurs::GameWorldOptions options;
    options.dataDir = data.Path();
    options.screenWidth = width;
    options.screenHeight = height;
    woolisaurs::GameWorld world(std::move(options));
    SimulatedAr ar(world.tracker(), {0.3f, 0.2f});
    engine::Camera& camera = *world.shell().camera;
    ar.Update(camera, testing_support::kFrame);
    EXPECT_TRUE(ar.Sees(camera));
    const engine::GameObject* menu = world.scene().Find("ImageTarget/Menu");
    ASSERT_NE(menu, nullptr);
    int buttons = 0;
    for (const woolisaurs::Button3D* button : menu->GetComponentsInChildren<woolisaurs::Button3D>(true)) {
      const engine::Vec3 p = camera.WorldToScreenPoint(button->transform()->position());
      EXPECT_GT(p.z, 0.0f);
      // A margin of a tenth of the short side: the button's cap and label are whole.
      const float margin = 0.1f * static_cast<float>(std::min(width, height));
      EXPECT_TRUE(p.x > margin && p.x < width - margin && p.y > margin && p.y < height - margin)
          << button->gameObject()->Path() << " at " << p.x << "," << p.y;
      ++buttons;
    }
    EXPECT_EQ(buttons, 4);
  }
}

namespace {

// The close-up brings what is drawn closer while the tracker still judges the device pose:
// the corners of the target leave the screen and the target stays found.
TEST_F(SimulatedArTest, CloseUpMovesTheViewNotTheTrackersJudgement) {
  Frames(16);
  ASSERT_EQ(told.back(), "found");
  const engine::Vec3 rest = camera->transform()->position();
  const engine::Vec3 lookAt{0.0f, 0.0f, 0.04f};
  ar.SetCloseUp(lookAt, 0.1f, 1.0f);
  Frames(30);
  EXPECT_EQ(told.back(), "found");
  EXPECT_FALSE(ar.Sees(*camera));  // the view itself no longer holds the whole target
  EXPECT_NEAR(glm::distance(camera->transform()->position(), lookAt), 0.1f, 1e-4f);
  // Along the device's own direction: walking round the table turns the close-up too.
  const engine::Vec3 along = glm::normalize(camera->transform()->position() - lookAt);
  EXPECT_NEAR(glm::dot(along, glm::normalize(ar.CameraPosition() - engine::Vec3(0.0f, 0.03f, 0.0f))), 1.0f, 1e-4f);
  ar.SetCloseUp(lookAt, 0.1f, 0.0f);
  Frames(1);
  EXPECT_NEAR(glm::distance(camera->transform()->position(), rest), 0.0f, 1e-5f);
}

}  // namespace
